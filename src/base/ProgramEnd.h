#pragma once

namespace base {

// Thrown to end the program in an orderly way: no later step of the running sequence runs.
// The application object catches it at the top and leaves the event loop.
class ProgramEnd {};

// Whether an orderly end was requested (code that resumes after a nested modal loop checks it).
bool endRequested();
void setEndRequested();

} // namespace base

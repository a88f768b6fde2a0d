#pragma once

namespace messages {

// The icons of the message dialog Mensaje (its `icon` argument) and of system message boxes.
enum class MessageIcon { Error = 0, Warning = 1, Information = 2, Question = 3 };

} // namespace messages

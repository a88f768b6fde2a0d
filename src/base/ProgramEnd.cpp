/*
 * A process-wide flag, atomic so that any thread may set or read it.
 */
#include "base/ProgramEnd.h"

#include <atomic>

namespace base {
namespace {
std::atomic<bool> gEnd{false};
} // namespace

bool endRequested() {
    return gEnd;
}
void setEndRequested() {
    gEnd = true;
}

} // namespace base

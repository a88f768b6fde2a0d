#pragma once

#include <chrono>

// Restarting the test's Firebird server in the middle of a test.
//
// A restart cuts every attachment of every client on that server, other test groups' included:
// a test group that calls restartServer() must be marked RUN_SERIAL in CTest, in its own
// CMakeLists.txt:
//     set_tests_properties(<group> PROPERTIES RUN_SERIAL TRUE)
// and should restart no more often than its tests need.
namespace zvtest {

// True when a TCP connection to port 3050 of host() succeeds on any of its addresses.
bool serverAnswers();

// Restarts the local server through scripts/firebird-server.sh restart (the package's init
// script, through sudo when not root) and returns once it answers on host():3050 again. Throws
// std::runtime_error when it did not stop or did not answer again within `timeout`.
void restartServer(std::chrono::seconds timeout = std::chrono::seconds(90));

} // namespace zvtest

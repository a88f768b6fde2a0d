// Program entry of the order station.
#include "app/ErrorHandler.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    return app::runProgram(a);
}

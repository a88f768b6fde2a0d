#include "app/ErrorHandler.h"

#include "app/AppError.h"
#include "ui/Modal.h"

namespace app {

void reportError(std::exception_ptr e) {
    ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"), errorText(e));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnd&) {
        setEndRequested();
        exit(0);
    } catch (...) {
        reportError(std::current_exception());
    }
    return false;
}

} // namespace app

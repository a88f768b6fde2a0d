#include "app/ErrorHandler.h"

#include "base/AppError.h"
#include "ui/Modal.h"

namespace app {

void reportError(std::exception_ptr e) {
    ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"), base::errorText(e));
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const base::ProgramEnd&) {
        base::setEndRequested();
        exit(0);
    } catch (...) {
        reportError(std::current_exception());
    }
    return false;
}

} // namespace app

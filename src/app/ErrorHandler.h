#pragma once

#include <QApplication>
#include <exception>

namespace app {

// Shows the text of an error the way the general error handler does: a system message box
// with the application title and the error icon. The program keeps running.
void reportError(std::exception_ptr e);

// The application object: every event handler runs inside notify(), so whatever a handler
// throws ends that handler only. base::ProgramEnd leaves the event loop in an orderly way.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app

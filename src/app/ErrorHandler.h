#pragma once

#include "base/AppError.h"
#include "base/ProgramEnd.h"

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// Shows the text of an error the way the general error handler does: a system message box
// with the application title and the error icon. The program keeps running.
// A lost connection is not shown as an error: `onLost` (the order screen's reconnection) takes it.
// Nothing is shown while the program is ending.
void reportError(std::exception_ptr e);
// The text reportError shows (base::errorText).
QString userText(std::exception_ptr e);
inline const QString& kErrorInterno = base::kErrorInterno;
void setConnectionLostHandler(std::function<void()> onLost);

// The application object: every event handler runs inside notify(), so whatever a handler
// throws ends that handler only. base::ProgramEnd leaves the event loop in an orderly way.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Taps and keys that reached the station while it could not take them (a call held the
    // interface's thread longer than kBloqueoMs) are dropped, not run late: a cashier who
    // tapped again on a frozen screen meant nothing by it.
    static constexpr qint64 kBloqueoMs = 300;
    qint64 descartadas() const { return descartadas_; }

private:
    qint64 ultimaActividad_ = 0; // ms, at the last entry to or exit from a handler
    qint64 descartarHasta_ = 0;  // input that arrives before this is dropped
    qint64 descartadas_ = 0;
};

} // namespace app

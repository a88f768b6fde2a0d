#pragma once

#include <QString>
#include <stdexcept>

namespace base {

// A failure of the station's own logic (not the server's) with a text for the user.
// The general error handler shows message() as it is.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Thrown to end the program in an orderly way: no later step of the running sequence runs.
// The application object catches it at the top and leaves the event loop.
class ProgramEnd {};

// Whether an orderly end was requested (code that resumes after a nested modal loop checks it).
bool endRequested();
void setEndRequested();

// The user-facing text of any exception. A server error starts with a Spanish sentence that
// says what failed, followed by the server's own text.
// An exception of the standard library is shown as kErrorInterno; its English text goes to the
// error output.
QString errorText(std::exception_ptr e);
inline const QString kErrorInterno =
    QStringLiteral("Ocurrió un error interno del programa y la operación no se completó.\n\n"
                   "Si se repite, avise a soporte técnico.");

} // namespace base

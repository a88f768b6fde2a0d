#pragma once

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

namespace base {

// The one root of the station's own failures above the data layer: a text for the user and,
// when another failure led to it, that cause (shown by nobody, kept for the log and for code
// that must tell a lost connection from a refusal). The general error handler shows message()
// as it is; the server's errors (db::Error) stay outside this root, worded by errorText().
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message.toStdString()), message_(message), cause_(std::move(cause)) {}
    const QString& message() const { return message_; }
    const std::exception_ptr& cause() const { return cause_; }

private:
    QString message_;
    std::exception_ptr cause_;
};

// The user-facing text of any exception. A server error starts with a Spanish sentence that
// says what failed, followed by the server's own text.
// An exception of the standard library is shown as kErrorInterno; its English text goes to the
// error output.
QString errorText(std::exception_ptr e);
inline const QString kErrorInterno =
    QStringLiteral("Ocurrió un error interno del programa y la operación no se completó.\n\n"
                   "Si se repite, avise a soporte técnico.");

} // namespace base

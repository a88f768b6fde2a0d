#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// The one error type of the data layer: the server's (or the layer's) message, the SQL code
// and the primary GDS code. Texts are user-facing: the general error handler shows them.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int sqlCode = 0, long gdsCode = 0, const QString& statement = {});

    const QString& message() const { return message_; }
    int sqlCode() const { return sqlCode_; }
    long gdsCode() const { return gdsCode_; }
    // The statement that failed, when the error came from one (empty otherwise).
    const QString& statement() const { return statement_; }

private:
    QString message_;
    int sqlCode_;
    long gdsCode_;
    QString statement_;
};

} // namespace db

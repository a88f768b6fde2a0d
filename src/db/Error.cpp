#include "db/Error.h"

namespace db {

Error::Error(const QString& message, int sqlCode, long gdsCode, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), gdsCode_(gdsCode),
      statement_(statement) {}

} // namespace db

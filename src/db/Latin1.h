#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Latin-1 bytes of a text, refusing any character Latin-1 cannot hold. `what` names the
// field or parameter in the error.
QByteArray toLatin1Checked(const QString& text, const QString& what);

} // namespace db

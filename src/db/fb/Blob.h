#pragma once

// Private to the data layer: blob contents, read and written whole.
#include "db/fb/Client.h"

#include <QByteArray>

namespace db::fb {

QByteArray readBlob(Status& st, Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id);
ISC_QUAD writeBlob(Status& st, Firebird::IAttachment* att, Firebird::ITransaction* tra,
                   const QByteArray& data);

} // namespace db::fb

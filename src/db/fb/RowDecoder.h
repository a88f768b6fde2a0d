#pragma once

// Private to the data layer: the output message of a statement decoded into QVariants.
#include "db/fb/Client.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace db::fb {

// Built once per prepared statement from its output metadata.
//   CHAR/VARCHAR and text blobs -> QString (CHAR without its trailing padding)
//   SMALLINT/INTEGER -> int, BIGINT -> qint64, scaled numerics -> db::Decimal, FLOAT/DOUBLE -> double
//   DATE -> QDate, TIME -> QTime, TIMESTAMP -> QDateTime, BOOLEAN -> bool
//   binary blobs and OCTETS texts -> QByteArray; NULL -> invalid QVariant
class RowDecoder {
public:
    RowDecoder() = default;
    RowDecoder(Status& st, Firebird::IMessageMetadata* meta);

    const QStringList& names() const { return names_; }
    unsigned messageLength() const { return length_; }

    // Blobs are read in tra.
    void decode(Status& st, const unsigned char* buf, Firebird::IAttachment* att, Firebird::ITransaction* tra,
                std::vector<QVariant>& row) const;

    struct Column {
        unsigned type, length, charset, offset, nullOffset;
        int scale, subType;
    };

private:
    QStringList names_;
    std::vector<Column> columns_;
    unsigned length_ = 0;
};

} // namespace db::fb

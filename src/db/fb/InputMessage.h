#pragma once

// Private to the data layer: the input message of a statement, shaped after the values given.
#include "db/fb/Client.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db::fb {

// How one parameter travels: its type, length, character set, scale and subtype.
struct Shape {
    unsigned type = 0;
    unsigned length = 0;
    unsigned charset = 0;
    int scale = 0;
    int subType = 0;
    bool operator==(const Shape&) const = default;
};

// A value goes in its own shape (the server converts it to the declared one), so that a
// double is reduced to the column's scale by the server and a text is checked by name; a
// db::Decimal goes as the declared numeric's scaled integer, rounded here half away from zero. NULL
// and blobs keep the declared shape. The metadata is rebuilt only when the shapes change,
// so that executing a statement again sends no new message format.
class InputMessage {
public:
    // Fills the message for the statement's declared inputs; names gives the parameter name of
    // each position, values the values by upper-cased name (absent: NULL). Blob values are
    // written in tra.
    void fill(Status& st, Firebird::IMessageMetadata* declared, const QStringList& names,
              const QHash<QString, QVariant>& values, Firebird::IAttachment* att,
              Firebird::ITransaction* tra);

    Firebird::IMessageMetadata* metadata() const { return meta_.get(); }
    unsigned char* buffer() { return buf_.data(); }
    void reset();

private:
    void rebuild(Status& st, Firebird::IMessageMetadata* declared, const std::vector<Shape>& shapes);

    Ref<Firebird::IMessageMetadata> meta_;
    std::vector<Shape> shapes_;
    std::vector<unsigned char> buf_;
};

} // namespace db::fb

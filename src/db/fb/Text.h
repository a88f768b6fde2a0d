#pragma once

// Private to the data layer: texts between QString and the connection's character sets.
#include "db/Latin1.h"

#include <QByteArray>
#include <QString>

namespace db::fb {

// Character set ids of the client library.
enum : unsigned { kCsNone = 0, kCsOctets = 1, kCsFss = 3, kCsUtf8 = 4, kCsLatin1 = 21 };

inline bool isUtf8(unsigned charset) {
    return charset == kCsUtf8 || charset == kCsFss;
}

inline QString decodeText(const char* p, unsigned len, unsigned charset) {
    return isUtf8(charset) ? QString::fromUtf8(p, qsizetype(len)) : QString::fromLatin1(p, qsizetype(len));
}

// `what` names the parameter when Latin-1 cannot hold the text.
inline QByteArray encodeText(const QString& s, unsigned charset, const QString& what) {
    return isUtf8(charset) ? s.toUtf8() : toLatin1Checked(s, what);
}

} // namespace db::fb

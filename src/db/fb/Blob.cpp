/*
 * Moves blob contents between memory and the server in 32 KiB segments. While a call can still
 * throw, each blob stays in its Owned, which cancels it; ended() gives it up only after a close
 * that succeeded.
 */
#include "db/fb/Blob.h"

namespace db::fb {

namespace {
constexpr qsizetype kSegment = 32768;
}

QByteArray readBlob(Status& st, Firebird::IAttachment* att, Firebird::ITransaction* tra, const ISC_QUAD& id) {
    Owned<Firebird::IBlob> blob(att->openBlob(&st, tra, const_cast<ISC_QUAD*>(&id), 0, nullptr));
    QByteArray out;
    char buf[kSegment];
    for (;;) {
        unsigned got = 0;
        // A partial segment also carries data; only RESULT_NO_DATA ends the loop.
        if (blob->getSegment(&st, sizeof buf, buf, &got) == Firebird::IStatus::RESULT_NO_DATA)
            break;
        out.append(buf, qsizetype(got));
    }
    blob->close(&st);
    ended(blob);
    return out;
}

ISC_QUAD writeBlob(Status& st, Firebird::IAttachment* att, Firebird::ITransaction* tra,
                   const QByteArray& data) {
    ISC_QUAD id{};
    Owned<Firebird::IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
    for (qsizetype pos = 0; pos < data.size();) {
        // 70000 bytes go as 32768, 32768 and 4464; empty data writes no segment.
        const unsigned chunk = unsigned(qMin(kSegment, data.size() - pos));
        blob->putSegment(&st, chunk, data.constData() + pos);
        pos += chunk;
    }
    blob->close(&st);
    ended(blob);
    return id;
}

} // namespace db::fb

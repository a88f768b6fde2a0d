/*
 * Builds the data layer's exception and answers which server status codes it carries. has checks
 * the primary GDS code, then the full list that setCodes stored, and both classifiers below are
 * built on has.
 */
#include "db/Error.h"

namespace db {

Error::Error(const QString& message, int sqlCode, long gdsCode, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), sqlCode_(sqlCode), gdsCode_(gdsCode),
      statement_(statement) {}

bool Error::has(long gds) const {
    if (gds == gdsCode_)
        return true;
    for (long c : codes_)
        if (c == gds)
            return true;
    return false;
}

bool Error::connectionLost() const {
    // Any of these codes counts, whether it comes first in the status or later.
    static constexpr long kCodes[] = {
        335544528L, // isc_shutdown
        335544648L, // isc_conn_lost
        335544721L, // isc_network_error
        335544726L, // isc_net_read_err
        335544727L, // isc_net_write_err
        335544741L, // isc_lost_db_connection
        335544856L, // isc_att_shutdown
        335544324L, // isc_bad_db_handle: the attachment was aborted on our side
    };
    for (long c : kCodes)
        if (has(c))
            return true;
    return false;
}

bool Error::lockTimedOut() const {
    return has(335544510L); // isc_lock_timeout
}

} // namespace db

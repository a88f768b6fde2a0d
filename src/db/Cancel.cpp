#include "db/Cancel.h"

#include "db/Database.h"
#include "db/fb/Access.h"

#include <ibase.h>

namespace db {

void cancelOperation(Database& db) noexcept {
    if (!db.connected())
        return;
    try {
        fb::QuietStatus st;
        fb::Access::attachment(db)->cancelOperation(&st, fb_cancel_raise);
    } catch (...) {
        // Not connected after all: nothing runs.
    }
}

bool cancelled(const Error& e) {
    return e.gdsCode() == isc_cancelled;
}

} // namespace db

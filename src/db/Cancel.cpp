#include "db/Cancel.h"

#include "db/Database.h"
#include "db/fb/Access.h"

#include <ibase.h>

namespace db {

// cancelOperation and abortConnection live in Database.cpp, beside the attachment they reach.

bool cancelled(const Error& e) {
    return e.gdsCode() == isc_cancelled;
}

} // namespace db

#pragma once

// Private to the data layer: the client handles behind the public classes.
#include "db/fb/Client.h"

namespace db {
class Database;
class Transaction;
} // namespace db

namespace db::fb {

struct Access {
    // Throws db::Error when the database is not connected.
    static Firebird::IAttachment* attachment(const Database& db);
    // Null when the transaction is not active.
    static Firebird::ITransaction* transaction(const Transaction& tr);
};

} // namespace db::fb

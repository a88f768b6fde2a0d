#pragma once

namespace db {

class Database;
class Error;

// Asks the server to stop the call now running on `db`'s attachment. Meant to be called from
// another thread while a statement runs there (never while open() or close() runs). The stopped
// call throws a db::Error for which cancelled() is true; the attachment and its transactions
// stay usable. A request that finds nothing running may stop the next call instead. Does
// nothing when `db` is not connected; never throws.
void cancelOperation(Database& db) noexcept;

// Cuts the connection on this side at once, from any thread: a call that waits on it (also one
// whose answer will never come, as when the network stopped answering) fails at once with an
// error for which Error::connectionLost() is true. The attachment is unusable afterwards; the
// owner lets go of it with Database::abandon(). Never throws.
void abortConnection(Database& db) noexcept;

// The error of a call stopped by cancelOperation.
bool cancelled(const Error& e);

} // namespace db

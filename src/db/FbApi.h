#pragma once

// Private to the data layer: access to the client library's master interfaces and the
// conversion of its status into db::Error.
#include "db/Error.h"

#include <firebird/Interface.h>
#include <QString>

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A throwing status wrapper that releases its status object.
class Status : public Firebird::ThrowStatusWrapper {
public:
    Status() : Firebird::ThrowStatusWrapper(master()->getStatus()) {}
    ~Status() { dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
};

// Same, never throwing; for destructors and cleanup.
class QuietStatus : public Firebird::CheckStatusWrapper {
public:
    QuietStatus() : Firebird::CheckStatusWrapper(master()->getStatus()) {}
    ~QuietStatus() { dispose(); }
    QuietStatus(const QuietStatus&) = delete;
    QuietStatus& operator=(const QuietStatus&) = delete;
};

// The server's message, SQL code and GDS code of a client failure.
[[noreturn]] void rethrow(const Firebird::FbException& e, const QString& statement = {});
Error toError(const Firebird::IStatus* st, const QString& statement = {});

} // namespace db::fb

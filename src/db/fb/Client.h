#pragma once

// Private to the data layer: the client library's entry points, owners of its interfaces and
// the status wrapper that turns a client failure into db::Error. No public header includes this.
#include "db/Error.h"

#include <QString>
#include <firebird/Interface.h>
#include <memory>

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Owners. Reference-counted interfaces are released, builders and statuses disposed.
struct Release {
    template <class T> void operator()(T* p) const noexcept { p->release(); }
};
struct Dispose {
    template <class T> void operator()(T* p) const noexcept { p->dispose(); }
};
template <class T> using Ref = std::unique_ptr<T, Release>;
template <class T> using Disposed = std::unique_ptr<T, Dispose>;

// Interfaces with work open on the server are ended quietly (detach, rollback, free, close,
// cancel) and released when that fails: an owner going out of scope never throws.
struct End {
    void operator()(Firebird::IAttachment* p) const noexcept;
    void operator()(Firebird::ITransaction* p) const noexcept;
    void operator()(Firebird::IStatement* p) const noexcept;
    void operator()(Firebird::IResultSet* p) const noexcept;
    void operator()(Firebird::IBlob* p) const noexcept;
};
template <class T> using Owned = std::unique_ptr<T, End>;

// A call that ends an interface (commit, detach, close...) releases it when it succeeds; on
// failure it throws first and the owner still holds it.
template <class T, class D> void ended(std::unique_ptr<T, D>& p) noexcept {
    (void)p.release();
}

// The server's message, SQL code and GDS code of a failed call.
Error toError(Firebird::IStatus* status, const QString& statement = {});

namespace detail {
// Holds the client's status object; a base so that it exists before the wrapper that uses it.
struct StatusHolder {
    Disposed<Firebird::IStatus> inner{master()->getStatus()};
};
} // namespace detail

// Status for calls whose failure is the caller's error: throws db::Error with the server's
// text (and the statement, when given) as soon as a call fails.
class Status final : private detail::StatusHolder, public Firebird::BaseStatusWrapper<Status> {
public:
    explicit Status(QString statement = {})
        : Firebird::BaseStatusWrapper<Status>(inner.get()), statement_(std::move(statement)) {}
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    static void checkException(Status* s) {
        if (s->dirty && (s->getState() & Firebird::IStatus::STATE_ERRORS))
            throw toError(s->status, s->statement_);
    }

private:
    QString statement_;
};

// Status that never throws; for destructors and owners. failed() tells whether a call failed.
class QuietStatus final : private detail::StatusHolder, public Firebird::CheckStatusWrapper {
public:
    QuietStatus() : Firebird::CheckStatusWrapper(inner.get()) {}
    QuietStatus(const QuietStatus&) = delete;
    QuietStatus& operator=(const QuietStatus&) = delete;
    bool failed() const { return getState() & Firebird::IStatus::STATE_ERRORS; }
};

} // namespace db::fb

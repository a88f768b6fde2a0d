#include "db/fb/Client.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider() {
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

namespace {
// Ends p with `end`; when that fails the interface is still ours and only released.
template <class T, class F> void endOrRelease(T* p, F end) noexcept {
    QuietStatus st;
    end(p, &st);
    if (st.failed())
        p->release();
}
} // namespace

void End::operator()(Firebird::IAttachment* p) const noexcept {
    endOrRelease(p, [](auto* a, QuietStatus* st) { a->detach(st); });
}
void End::operator()(Firebird::ITransaction* p) const noexcept {
    endOrRelease(p, [](auto* t, QuietStatus* st) { t->rollback(st); });
}
void End::operator()(Firebird::IStatement* p) const noexcept {
    endOrRelease(p, [](auto* s, QuietStatus* st) { s->free(st); });
}
void End::operator()(Firebird::IResultSet* p) const noexcept {
    endOrRelease(p, [](auto* r, QuietStatus* st) { r->close(st); });
}
void End::operator()(Firebird::IBlob* p) const noexcept {
    endOrRelease(p, [](auto* b, QuietStatus* st) { b->cancel(st); });
}

Error toError(Firebird::IStatus* status, const QString& statement) {
    char buf[2048];
    util()->formatStatus(buf, sizeof buf, status);
    const ISC_STATUS* v = status->getErrors();
    const int sqlCode = int(isc_sqlcode(v));
    const long gds = (v && v[0] == isc_arg_gds) ? long(v[1]) : 0;
    std::vector<long> codes;
    for (const ISC_STATUS* p = v; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(long(*p));
        // isc_arg_cstring carries a length and a pointer; every other argument one value.
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    // The server speaks Latin-1 on our connections; keep accents readable.
    Error e(QString::fromLatin1(buf).trimmed(), sqlCode, gds, statement);
    e.setCodes(std::move(codes));
    return e;
}

} // namespace db::fb

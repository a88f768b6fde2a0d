// Data layer against the bare client: a prepared select by key and an insert round trip,
// the same statements side by side in one run. Prints medians and the ratio.
//   bench_db HOST:/path/new.fdb [iterations]
#include "db/Database.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/BenchEnv.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>
#include <vector>

using Clock = std::chrono::steady_clock;

// Compares the data layer with the bare Firebird OO API on a freshly created database. ART is
// filled with 10,000 rows through the layer. A second, bare attachment then prepares the same
// select by key and insert. Each operation is timed call by call through measure, first as warm-up
// and then in five interleaved rounds, and the medians and the layer/bare ratios are printed. Both
// transactions are rolled back, the handles are freed, and the database is dropped. median sorts a
// copy and returns the element at size/2, or 0 for an empty vector.
static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Calls f(0)..f(n-1), timing each call on its own with steady_clock, and returns the n durations
// in microseconds in call order.
template <class F> static std::vector<double> measure(int n, F&& f) {
    std::vector<double> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        f(i);
        out.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return out;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_db HOST:/path/new.fdb [iterations]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // The iteration count is parsed with atoi and defaults to 3000.
    const int n = argc > 2 ? std::atoi(argv[2]) : 3000;
    const QString pass = bench::sysdbaPassword();

    db::Database d;
    bench::asSysdba(d, path);
    d.create();
    {
        db::Transaction t(d);
        t.start();
        // In dialect 3, NUMERIC(18,6) is stored as a 64-bit integer scaled by 10^6, which the bare
        // insert writes directly.
        db::ScriptRunner(d, t).run(QStringLiteral(
            "CREATE TABLE ART (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(60), PRECIO NUMERIC(18,6));"));
        t.commit();
        t.start();
        db::Query ins(d, t);
        ins.setSql(QStringLiteral("insert into ART (ID, NOMBRE, PRECIO) values (:ID, :NOMBRE, :PRECIO)"));
        // IDs 1..10000 exist, so every key the selects ask for (1 + i % 10000) matches exactly one
        // row.
        for (int i = 1; i <= 10000; ++i) {
            ins.setParam(QStringLiteral("ID"), i);
            ins.setParam(QStringLiteral("NOMBRE"), QStringLiteral("Artículo %1").arg(i));
            ins.setParam(QStringLiteral("PRECIO"), i * 1.25);
            ins.exec();
        }
        t.commit();
    }

    // --- bare client on a second attachment
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider* prov = master->getDispatcher();
    IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_password, pass.toLatin1().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
    // argv[1] is the same string as path, so both attachments open the database that was just
    // created.
    IAttachment* att = prov->attachDatabase(&st, argv[1], dpb->getBufferLength(&st), dpb->getBuffer(&st));
    dpb->dispose();
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
    ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);

    const char* selSql = "select ID, NOMBRE, PRECIO from ART where ID = ?";
    // A length of 0 tells prepare that the text is null-terminated; 3 is the SQL dialect.
    IStatement* sel = att->prepare(&st, tra, 0, selSql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* selIn = sel->getInputMetadata(&st);
    IMessageMetadata* selOut = sel->getOutputMetadata(&st);
    // Vectors are value-initialized, so both buffers start as zeros.
    std::vector<unsigned char> inBuf(selIn->getMessageLength(&st)), outBuf(selOut->getMessageLength(&st));
    const char* insSql = "insert into ART (ID, NOMBRE, PRECIO) values (?, ?, ?)";
    IStatement* ins = att->prepare(&st, tra, 0, insSql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* insIn = ins->getInputMetadata(&st);
    std::vector<unsigned char> insBuf(insIn->getMessageLength(&st));

    auto rawSelect = [&](int i) {
        // Cycles through keys 1..10000, matching the layer select's keys for the same i.
        const qint32 id = 1 + i % 10000;
        std::memcpy(inBuf.data() + selIn->getOffset(&st, 0), &id, 4);
        *reinterpret_cast<short*>(inBuf.data() + selIn->getNullOffset(&st, 0)) = 0;
        IResultSet* rs = sel->openCursor(&st, tra, selIn, inBuf.data(), selOut, 0);
        while (rs->fetchNext(&st, outBuf.data()) == IStatus::RESULT_OK) {
        }
        rs->close(&st);
    };
    auto rawInsert = [&](int i) {
        // Raw inserts start at 100000 and layer inserts at 200000. With n = 3000 the offsets reach
        // 4*3000 + 599 = 12599, so the raw keys run 100000..112599 and the layer keys
        // 200000..212599.
        const qint32 id = 100000 + i;
        std::memcpy(insBuf.data() + insIn->getOffset(&st, 0), &id, 4);
        *reinterpret_cast<short*>(insBuf.data() + insIn->getNullOffset(&st, 0)) = 0;
        char name[64];
        const int len = std::snprintf(name, sizeof name, "Nuevo %d", i);
        const unsigned short l = (unsigned short)len;
        // VARCHAR layout: a 2-byte length, then the bytes; "Nuevo 7" writes 7 and seven
        // characters.
        std::memcpy(insBuf.data() + insIn->getOffset(&st, 1), &l, 2);
        std::memcpy(insBuf.data() + insIn->getOffset(&st, 1) + 2, name, size_t(len));
        *reinterpret_cast<short*>(insBuf.data() + insIn->getNullOffset(&st, 1)) = 0;
        // Scaled by 10^6, so i = 2 stores 2500000, which reads as 2.5, the same value as the
        // layer's i * 1.25.
        const qint64 price = qint64(i) * 1250000; // NUMERIC(18,6)
        std::memcpy(insBuf.data() + insIn->getOffset(&st, 2), &price, 8);
        *reinterpret_cast<short*>(insBuf.data() + insIn->getNullOffset(&st, 2)) = 0;
        // No output message is passed, since the insert returns nothing.
        ins->execute(&st, tra, insIn, insBuf.data(), nullptr, nullptr);
    };

    // The layer statements run on the original attachment d in their own transaction lt, beside
    // the bare one.
    db::Transaction lt(d);
    lt.start();
    db::Query lsel(d, lt);
    lsel.setSql(QStringLiteral("select ID, NOMBRE, PRECIO from ART where ID = :ID"));
    db::Query lins(d, lt);
    lins.setSql(QStringLiteral("insert into ART (ID, NOMBRE, PRECIO) values (:ID, :NOMBRE, :PRECIO)"));
    // Summing PRECIO makes each layer select read its field; the exit code at the end depends on
    // the sum.
    double sink = 0;
    auto layerSelect = [&](int i) {
        lsel.setParam(QStringLiteral("ID"), 1 + i % 10000);
        lsel.open();
        for (; !lsel.eof(); lsel.next())
            sink += lsel.field(2).asDouble();
        lsel.close();
    };
    auto layerInsert = [&](int i) {
        lins.setParam(QStringLiteral("ID"), 200000 + i);
        lins.setParam(QStringLiteral("NOMBRE"), QStringLiteral("Nuevo %1").arg(i));
        lins.setParam(QStringLiteral("PRECIO"), i * 1.25);
        lins.exec();
    };

    // Warm both sides, then interleave rounds so that drift hits both alike.
    measure(200, rawSelect);
    measure(200, layerSelect);
    std::vector<double> rs, ls, ri, li;
    const int rounds = 5;
    // Each round runs n / rounds calls of each operation, using integer division: n = 3003 gives
    // 600 per round and 3000 in all.
    for (int r = 0; r < rounds; ++r) {
        auto a = measure(n / rounds, rawSelect);
        auto b = measure(n / rounds, layerSelect);
        // Offsetting by r * n keeps the insert keys distinct from round to round, because i stays
        // below n / rounds.
        auto c = measure(n / rounds, [&](int i) { rawInsert(r * n + i); });
        auto e = measure(n / rounds, [&](int i) { layerInsert(r * n + i); });
        rs.insert(rs.end(), a.begin(), a.end());
        ls.insert(ls.end(), b.begin(), b.end());
        ri.insert(ri.end(), c.begin(), c.end());
        li.insert(li.end(), e.begin(), e.end());
    }
    std::printf("%-26s %12s %12s %8s\n", "operation", "bare (us)", "layer (us)", "ratio");
    // A ratio above 1 means the layer took longer than the bare client.
    std::printf("%-26s %12.1f %12.1f %8.3f\n", "prepared select by key", median(rs), median(ls),
                median(ls) / median(rs));
    std::printf("%-26s %12.1f %12.1f %8.3f\n", "insert round trip", median(ri), median(li),
                median(li) / median(ri));

    // Rolling back both transactions undoes all measured inserts. The bare handles are freed and
    // the attachment is detached before d.drop().
    lt.rollback();
    tra->rollback(&st);
    sel->free(&st);
    ins->free(&st);
    selIn->release();
    selOut->release();
    insIn->release();
    att->detach(&st);
    d.drop();
    return sink < 0 ? 1 : 0;
}

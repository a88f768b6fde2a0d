#include "db/Cancel.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// A select that keeps the server busy for many seconds: a triple cross join of the metadata.
const QString kLarga = QStringLiteral("select count(*) from rdb$types a, rdb$types b, rdb$types c");

// A statement stopped from another thread fails as cancelled, and the attachment, its
// transaction and the same query go on working afterwards.
TEST(Cancel, StopsTheRunningStatementAndTheConnectionGoesOn) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("cancel"));
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(kLarga);
    q.prepare();

    std::atomic<bool> done{false};
    std::optional<db::Error> error;
    const auto t0 = std::chrono::steady_clock::now();
    std::thread worker([&] {
        try {
            q.open();
        } catch (const db::Error& e) {
            error = e;
        }
        done = true;
    });
    // Repeated: the first request may arrive before the statement runs.
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        db::cancelOperation(*d);
    }
    worker.join();
    ASSERT_TRUE(error.has_value()) << "the statement ran to its end";
    EXPECT_TRUE(db::cancelled(*error)) << qPrintable(error->message());
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));

    // Whatever request arrived after the stop may still stop one more call: a retry gets through.
    int n = -1;
    for (int i = 0; i < 2 && n < 0; ++i) {
        try {
            db::Query s(*d, t);
            s.setSql(QStringLiteral("select count(*) from rdb$database"));
            s.open();
            n = s.field(0).asInteger();
        } catch (const db::Error& e) {
            ASSERT_TRUE(db::cancelled(e)) << qPrintable(e.message());
        }
    }
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(t.active());
    t.commit();

    // Other errors are not taken for a stop.
    t.start();
    db::Query bad(*d, t);
    bad.setSql(QStringLiteral("select * from NO_EXISTE"));
    try {
        bad.open();
        ADD_FAILURE() << "no error";
    } catch (const db::Error& e) {
        EXPECT_FALSE(db::cancelled(e));
    }
}

} // namespace

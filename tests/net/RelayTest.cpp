// The fault tools against the real server: a relay that cuts, black-holes and refuses, and a
// restart of the server in the middle of a test.
#include "base/AppError.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ServerControl.h"
#include "support/TcpRelay.h"
#include "support/TestEnv.h"

#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One round trip on its own transaction.
int probe(db::Database& d) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("select count(*) from rdb$database"));
    q.open();
    return q.field(0).asInteger();
}

// Whether the station itself takes the error for a lost connection (its user-facing text). The
// code the client really gave goes to the test report as property `what`.
::testing::AssertionResult connectionLost(const char* what, const std::optional<db::Error>& e) {
    if (!e)
        return ::testing::AssertionFailure() << "no error";
    ::testing::Test::RecordProperty(what, std::to_string(e->gdsCode()));
    const QString text = base::errorText(std::make_exception_ptr(*e));
    if (text.startsWith(QStringLiteral("Se perdió la conexión")))
        return ::testing::AssertionSuccess() << "gds " << e->gdsCode();
    return ::testing::AssertionFailure() << "gds " << e->gdsCode() << ": " << qPrintable(e->message());
}

std::optional<db::Error> failureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const db::Error& e) {
        return e;
    }
    return std::nullopt;
}

class Relay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { folder_ = zvtest::freshDataFolder(QStringLiteral("net")); }
    static QString norte() { return folder_.localPath + zvtest::kCompanyNorte + QStringLiteral(".fdb"); }
    static zvtest::DataFolder folder_;
    zvtest::TcpRelay relay_;
};
zvtest::DataFolder Relay::folder_;

// The host/port connection string reaches the server through the relay; a cut tears the open
// attachment at its next call, and the relay goes on forwarding new ones.
TEST_F(Relay, CutLosesTheOpenAttachmentAndNewOnesWork) {
    auto d = zvtest::connect(relay_.dbPrefix(norte()));
    EXPECT_EQ(relay_.connections(), 1);
    EXPECT_EQ(probe(*d), 1);

    relay_.cut();
    EXPECT_EQ(relay_.connections(), 0);
    EXPECT_TRUE(connectionLost("gds_after_cut", failureOf([&] { probe(*d); })));

    auto again = zvtest::connect(relay_.dbPrefix(norte()));
    EXPECT_EQ(probe(*again), 1);
}

// While the server is "away" an attach fails at once; afterwards it works again.
TEST_F(Relay, RefusedAttachFailsUntilLifted) {
    relay_.refuse(true);
    const auto e = failureOf([&] { zvtest::connect(relay_.dbPrefix(norte())); });
    ASSERT_TRUE(e.has_value()) << "attached while the relay refused";
    RecordProperty("gds_attach_refused", std::to_string(e->gdsCode()));
    EXPECT_NE(e->gdsCode(), 0) << qPrintable(e->message());

    relay_.refuse(false);
    auto d = zvtest::connect(relay_.dbPrefix(norte()));
    EXPECT_EQ(probe(*d), 1);
}

// Runs `call` on this thread while the relay black-holes; a watchdog cuts once the relay has
// swallowed the call's request. The call must still be waiting then: nothing but the cut ends it.
struct Blocked {
    bool requestSwallowed = false;
    bool returnedBeforeCut = false;
    std::optional<db::Error> error;
};
Blocked blockedUntilCut(zvtest::TcpRelay& relay, const std::function<void()>& call) {
    Blocked b;
    std::atomic<bool> returned{false};
    const auto before = relay.droppedFromClients();
    std::thread watchdog([&] {
        b.requestSwallowed = relay.waitForDroppedFromClients(before + 1, 60s);
        b.returnedBeforeCut = returned;
        relay.cut();
    });
    b.error = failureOf(call);
    returned = true;
    watchdog.join();
    return b;
}

// A black hole leaves calls waiting, on an open attachment and on a new one, until the
// connection is cut; after restore() a new attachment works.
TEST_F(Relay, BlackHoleHoldsCallsUntilCut) {
    auto d = zvtest::connect(relay_.dbPrefix(norte()));
    db::Transaction t(*d);
    t.start();
    relay_.blackHole();

    const Blocked statement = blockedUntilCut(relay_, [&] {
        db::Query q(*d, t);
        q.setSql(QStringLiteral("select count(*) from rdb$database"));
        q.open();
    });
    EXPECT_TRUE(statement.requestSwallowed);
    EXPECT_FALSE(statement.returnedBeforeCut);
    EXPECT_TRUE(connectionLost("gds_statement_cut_in_black_hole", statement.error));

    const Blocked attach = blockedUntilCut(relay_, [&] { zvtest::connect(relay_.dbPrefix(norte())); });
    EXPECT_TRUE(attach.requestSwallowed);
    EXPECT_FALSE(attach.returnedBeforeCut);
    // An attach torn in its handshake is refused, not lost: the client never had a connection.
    ASSERT_TRUE(attach.error.has_value()) << "attached through the black hole";
    RecordProperty("gds_attach_cut_in_black_hole", std::to_string(attach.error->gdsCode()));
    EXPECT_NE(attach.error->gdsCode(), 0) << qPrintable(attach.error->message());

    relay_.restore();
    auto fresh = zvtest::connect(relay_.dbPrefix(norte()));
    EXPECT_EQ(probe(*fresh), 1);
}

// A server restart loses every open attachment, direct and relayed; new ones work at once.
TEST_F(Relay, ServerRestartLosesOpenAttachments) {
    auto direct = zvtest::connect(folder_.companyDb(zvtest::kCompanyNorte));
    auto relayed = zvtest::connect(relay_.dbPrefix(norte()));
    ASSERT_EQ(probe(*direct), 1);
    ASSERT_EQ(probe(*relayed), 1);

    zvtest::restartServer();

    EXPECT_TRUE(connectionLost("gds_after_restart", failureOf([&] { probe(*direct); })));
    EXPECT_TRUE(connectionLost("gds_relayed_after_restart", failureOf([&] { probe(*relayed); })));
    auto again = zvtest::connect(folder_.companyDb(zvtest::kCompanyNorte));
    EXPECT_EQ(probe(*again), 1);
    auto againRelayed = zvtest::connect(relay_.dbPrefix(norte()));
    EXPECT_EQ(probe(*againRelayed), 1);
}

// A station that attaches again while the network is still silent gives up by itself after its
// connect time-out instead of waiting for ever (it cannot be cut from outside before it has a
// connection).
TEST_F(Relay, AttachIntoABlackHoleGivesUpAtItsConnectTimeout) {
    relay_.blackHole();
    std::promise<void> done;
    std::future<void> gaveUpByItself = done.get_future();
    std::optional<db::Error> error;
    std::thread station([&] {
        db::Database d;
        d.setDatabaseName(relay_.dbPrefix(norte()));
        d.params() << QStringLiteral("user_name=SYSDBA")
                   << QStringLiteral("password=") + zvtest::sysdbaPassword()
                   << QStringLiteral("lc_ctype=ISO8859_1") << QStringLiteral("connect_timeout=2");
        error = failureOf([&] { d.open(); });
        done.set_value();
    });
    // The test's own guard: a station that never gives up is cut after a minute, and fails.
    const bool gaveUp = gaveUpByItself.wait_for(60s) == std::future_status::ready;
    if (!gaveUp)
        relay_.cut();
    station.join();
    EXPECT_TRUE(gaveUp) << "the attach waited until the network came back";
    ASSERT_TRUE(error.has_value()) << "attached through the black hole";
    EXPECT_NE(error->gdsCode(), 0) << qPrintable(error->message());
    relay_.restore();
}

} // namespace

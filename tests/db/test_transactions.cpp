/*
 * Tests transaction and connection behaviour against the server. Two transactions on one
 * connection each see their own snapshot, and generator increments survive a rollback. A
 * TransactionGuard rolls back unless its transaction is committed. Closing a connection ends its
 * open transactions, and connection failures carry the server's message. Each test builds its own
 * empty database through the zvtest helpers.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// The table name is concatenated into the SQL, so callers pass only fixed names.
int countRows(db::Database& d, db::Transaction& t, const QString& table) {
    db::Query q(d, t);
    q.setSql(QStringLiteral("select count(*) from ") + table);
    q.open();
    return q.field(0).asInteger();
}

TEST(Transactions, TwoOnOneConnectionSeeSnapshots) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("snap"));
    {
        db::Transaction ddl(*d);
        ddl.start();
        db::ScriptRunner(*d, ddl).run(QStringLiteral("create table S (ID integer);"));
        ddl.commit();
    }
    // Both transactions share one connection; the counts below depend on which one has committed
    // and when each started.
    db::Transaction main(*d), screen(*d);
    main.start();
    screen.start();
    EXPECT_EQ(countRows(*d, main, QStringLiteral("S")), 0); // main's snapshot taken now

    db::Query ins(*d, screen);
    ins.setSql(QStringLiteral("insert into S values (1)"));
    ins.exec();
    EXPECT_EQ(countRows(*d, screen, QStringLiteral("S")), 1);
    EXPECT_EQ(countRows(*d, main, QStringLiteral("S")), 0); // uncommitted elsewhere
    screen.commit();
    EXPECT_EQ(countRows(*d, main, QStringLiteral("S")), 0); // still its old snapshot
    main.commit();
    main.start();
    EXPECT_EQ(countRows(*d, main, QStringLiteral("S")), 1); // visible once restarted
}

TEST(Transactions, GeneratorValuesAreNotGivenBackByARollback) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("gen"));
    {
        db::Transaction ddl(*d);
        ddl.start();
        db::ScriptRunner(*d, ddl).run(
            QStringLiteral("CREATE GENERATOR G_PRUEBA; SET GENERATOR G_PRUEBA TO 1;"));
        ddl.commit();
    }
    // The generator was set to 1, so the first genId returns 2.
    const qint64 first = d->genId(QStringLiteral("G_PRUEBA"));
    EXPECT_EQ(first, 2);
    {
        db::Transaction t(*d);
        t.start();
        db::Query q(*d, t);
        q.setSql(QStringLiteral("select gen_id(G_PRUEBA, 1) from rdb$database"));
        q.open();
        EXPECT_EQ(q.field(0).asInt64(), 3);
        q.close();
        t.rollback();
    }
    // The select took 3 inside a transaction that was rolled back, yet the next value is 4: 3 is
    // not handed out again.
    EXPECT_EQ(d->genId(QStringLiteral("G_PRUEBA")), 4);
    // A generator name carrying extra SQL must be refused with db::Error.
    EXPECT_THROW(d->genId(QStringLiteral("G_PRUEBA; drop table x")), db::Error);
}

TEST(Transactions, GuardRollsBackUnlessCommittedAndInactiveUseIsRefused) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("guard"));
    db::Transaction t(*d);
    {
        // The guard starts t and rolls it back when it leaves scope. The CREATE TABLE survives, as
        // the count of G at the end shows, so the runner commits its DDL on its own.
        db::TransactionGuard g(t);
        db::ScriptRunner(*d, t).run(QStringLiteral("create table G (ID integer);"));
    }
    EXPECT_FALSE(t.active());
    db::Query q(*d, t);
    q.setSql(QStringLiteral("insert into G values (1)"));
    EXPECT_THROW(q.exec(), db::Error); // no transaction
    {
        db::TransactionGuard g(t);
        q.exec();
    } // rolled back
    t.start();
    // The insert made under the second guard was rolled back, so G is empty.
    EXPECT_EQ(countRows(*d, t, QStringLiteral("G")), 0);
}

TEST(Connection, CloseRollsBackWhatIsStillOpen) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("close"));
    {
        db::Transaction ddl(*d);
        ddl.start();
        db::ScriptRunner(*d, ddl).run(QStringLiteral("create table C (ID integer);"));
        ddl.commit();
    }
    const QString name = d->databaseName();
    // Two active transactions, one holding an uncommitted insert, are open when close is called.
    db::Transaction open1(*d), open2(*d);
    open1.start();
    open2.start();
    db::Query q(*d, open1);
    q.setSql(QStringLiteral("insert into C values (1)"));
    q.exec();
    q.close();
    d->close(); // the server refuses a detach with open transactions unless they are ended first
    EXPECT_FALSE(d->connected());
    EXPECT_FALSE(open1.active());
    EXPECT_FALSE(open2.active());

    auto again = zvtest::connect(name);
    db::Transaction t(*again);
    t.start();
    // The insert was never committed, so a fresh connection finds C empty.
    EXPECT_EQ(countRows(*again, t, QStringLiteral("C")), 0);
}

TEST(Connection, WrongPasswordAndMissingFileReportTheServersText) {
    db::Database d;
    // Opening a missing path must throw with the server's text and a nonzero gds code, and must
    // leave d disconnected.
    d.setDatabaseName(zvtest::host() + QStringLiteral(":/nonexistent/folder/X.fdb"));
    d.params() << QStringLiteral("user_name=SYSDBA")
               << QStringLiteral("password=") + zvtest::sysdbaPassword();
    try {
        d.open();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_NE(e.gdsCode(), 0);
    }
    EXPECT_FALSE(d.connected());
    auto good = zvtest::createEmptyDatabase(QStringLiteral("pw"));
    db::Database bad;
    bad.setDatabaseName(good->databaseName());
    // The file of a working database opened with a wrong password: the message must mention
    // password, in any case.
    bad.params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=not-the-password");
    try {
        bad.open();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("password"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
}

} // namespace

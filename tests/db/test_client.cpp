#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

void runDdl(db::Database& d, const QString& script) {
    db::Transaction ddl(d);
    ddl.start();
    db::ScriptRunner(d, ddl).run(script);
    ddl.commit();
}

int countRows(db::Database& d, db::Transaction& t, const QString& table) {
    db::Query q(d, t);
    q.setSql(QStringLiteral("select count(*) from ") + table);
    q.open();
    return q.field(0).asInteger();
}

void insertInto(db::Database& d, db::Transaction& t, int id) {
    db::Query q(d, t);
    q.setSql(QStringLiteral("insert into R (ID) values (:ID)"));
    q.setParam(QStringLiteral("ID"), id);
    q.exec();
}

TEST(Restart, StartsWhenIdleAndOtherwiseDropsWhatWasHeldForAFreshSnapshot) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("restart"));
    runDdl(*d, QStringLiteral("create table R (ID integer not null primary key);"));
    db::Transaction t(*d), other(*d);

    t.restart(); // not active yet: just starts
    ASSERT_TRUE(t.active());
    EXPECT_EQ(countRows(*d, t, QStringLiteral("R")), 0); // snapshot taken
    insertInto(*d, t, 1);                                // held, never committed

    other.start();
    insertInto(*d, other, 2);
    other.commit();
    EXPECT_EQ(countRows(*d, t, QStringLiteral("R")), 1); // still the old snapshot, with its own row

    t.restart();
    ASSERT_TRUE(t.active());
    // Row 1 went with the rollback; row 2, committed meanwhile, is seen by the new snapshot.
    db::Query q(*d, t);
    q.setSql(QStringLiteral("select list(ID) from R"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("2"));
    q.close();
    t.commit();
}

TEST(Restart, GuardStartsAgainAfterAFailureAndNotAfterACommit) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("guardrestart"));
    runDdl(*d, QStringLiteral("create table R (ID integer not null primary key);"));
    db::Transaction t(*d);
    t.start();
    try {
        db::TransactionGuard g(t, db::TransactionGuard::OnFailure::Restart);
        insertInto(*d, t, 1);
        insertInto(*d, t, 1); // duplicate key
        g.commit();
        FAIL() << "the duplicate was accepted";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlCode(), -803) << e.message().toStdString();
    }
    ASSERT_TRUE(t.active()); // ready for a second try
    EXPECT_EQ(countRows(*d, t, QStringLiteral("R")), 0);

    {
        db::TransactionGuard g(t, db::TransactionGuard::OnFailure::Restart);
        insertInto(*d, t, 1);
        g.commit();
    }
    EXPECT_FALSE(t.active()); // committed: the caller decides what comes next
    t.start();
    EXPECT_EQ(countRows(*d, t, QStringLiteral("R")), 1);
}

// Every client failure arrives as db::Error with the server's own text, its SQL code and the
// statement that failed; the query stays usable.
TEST(ServerErrors, CarryTheServersMessageCodeAndStatement) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("errors"));
    runDdl(*d, QStringLiteral("create table R (ID integer not null primary key);\n"
                              "create exception E_PRUEBA 'Mensaje del servidor: cañón';"));
    struct Case {
        const char* sql;
        int sqlCode;
        const char* text; // in the server's message
    };
    const Case cases[] = {
        {"select * from NO_EXISTE", -204, "NO_EXISTE"},                            // fails on prepare
        {"insert into R (ID) values (1)", -803, "violation of PRIMARY or UNIQUE"}, // fails on execute
        {"insert into R (ID) values ('uno')", -413, "conversion error"},
        {"execute block as begin exception E_PRUEBA; end", -836, "Mensaje del servidor: cañón"},
        {"select ID from R where ID = 1 / 0", -802, "divide"}, // fails on fetch
    };
    db::Transaction t(*d);
    t.start();
    insertInto(*d, t, 1);
    db::Query q(*d, t);
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        q.setSql(sql);
        try {
            q.open();
            FAIL() << "no error";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.sqlCode(), c.sqlCode) << e.message().toStdString();
            EXPECT_NE(e.gdsCode(), 0);
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.text), Qt::CaseInsensitive))
                << e.message().toStdString();
            EXPECT_EQ(e.statement(), sql);
        }
        EXPECT_FALSE(q.isOpen());
        EXPECT_FALSE(q.hasRow());
    }
    // Nothing of the failures stays behind: the same query and transaction go on.
    q.setSql(QStringLiteral("select count(*) from R"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
    q.close();
    t.commit();
}

// Attachments to this database, as the server's monitoring sees them (the watcher's included).
int attachments(db::Database& watcher) {
    db::Transaction t(watcher);
    t.start();
    db::Query q(watcher, t);
    q.setSql(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
    q.open();
    return q.field(0).asInteger();
}

TEST(Attach, AFailedAttachLeavesNothingOpenAndTheSameObjectCanOpenAfterwards) {
    auto watcher = zvtest::createEmptyDatabase(QStringLiteral("attach"));
    const QString name = watcher->databaseName();
    ASSERT_EQ(attachments(*watcher), 1);

    struct Case {
        QString param;   // added to the good parameters
        QString message; // in the error
    };
    const Case cases[] = {
        {QStringLiteral("password=not-the-password"), QStringLiteral("password")},
        {QStringLiteral("no_such_param=1"),
         QStringLiteral("Parámetro de conexión desconocido: no_such_param")},
        {QStringLiteral("user_name=Ñandú€"), QStringLiteral("€")}, // Latin-1 cannot hold it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.toStdString());
        db::Database d;
        d.setDatabaseName(name);
        d.params() << QStringLiteral("user_name=SYSDBA")
                   << QStringLiteral("password=") + zvtest::sysdbaPassword() << c.param;
        try {
            d.open();
            FAIL() << "opened";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(c.message, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_FALSE(d.connected());
        db::Transaction t(d);
        EXPECT_THROW(t.start(), db::Error);
        EXPECT_EQ(attachments(*watcher), 1);

        d.params().removeLast();
        d.open(); // nothing half-open stands in the way
        EXPECT_TRUE(d.connected());
        EXPECT_EQ(attachments(*watcher), 2);
        t.start(); // open work does not keep close() from detaching
        d.close();
        EXPECT_FALSE(t.active());
        EXPECT_EQ(attachments(*watcher), 1);
    }

    // Creating over an existing file fails the same clean way.
    db::Database again;
    again.setDatabaseName(name);
    again.params() << QStringLiteral("user_name=SYSDBA")
                   << QStringLiteral("password=") + zvtest::sysdbaPassword();
    EXPECT_THROW(again.create(), db::Error);
    EXPECT_FALSE(again.connected());
    EXPECT_EQ(attachments(*watcher), 1);
}

TEST(Attach, ForceWriteIsStoredInTheDatabase) {
    auto created = zvtest::createEmptyDatabase(QStringLiteral("forcewrite"));
    const QString name = created->databaseName();
    created->close();
    const auto forcedWrites = [&](const QString& extra) {
        db::Database d;
        d.setDatabaseName(name);
        d.params() << QStringLiteral("user_name=SYSDBA")
                   << QStringLiteral("password=") + zvtest::sysdbaPassword();
        if (!extra.isEmpty())
            d.params() << extra;
        d.open();
        db::Transaction t(d);
        t.start();
        db::Query q(d, t);
        q.setSql(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"));
        q.open();
        return q.field(0).asInteger();
    };
    EXPECT_EQ(forcedWrites(QStringLiteral("force_write=0")), 0);
    EXPECT_EQ(forcedWrites(QString()), 0); // kept by the database
    EXPECT_EQ(forcedWrites(QStringLiteral("force_write=1")), 1);
}

} // namespace

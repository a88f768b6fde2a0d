/*
 * Tests ScriptRunner. parse splits a script into statements on the current terminator, honouring
 * SET TERM, comments and quoted text, and marks each statement as DDL or not. run executes the
 * statements in order: DDL commits on its own while data statements stay in the caller's
 * transaction. The first failure stops the run with a db::Error that carries the failing
 * statement.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Checks the system table rdb$relations in its own new transaction, so it sees only committed
// tables.
bool relationExists(db::Database& d, const QString& name) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :n"));
    q.setParam(QStringLiteral("n"), name);
    q.open();
    return q.field(0).asInteger() == 1;
}

// SET SQL DIALECT and SET TERM yield no statement, which leaves five. Semicolons in the banner,
// the trailing comment, the string literal and the trigger body do not split statements.
TEST(ScriptParse, TerminatorsCommentsAndDialect) {
    const auto s = db::ScriptRunner::parse(QStringLiteral(R"(
/******************************
 * banner; with a semicolon
 ******************************/
SET SQL DIALECT 3;
CREATE TABLE A (X INTEGER); -- trailing comment; still fine
INSERT INTO A VALUES (';');
SET TERM ^ ;
/* comment before the trigger */
CREATE TRIGGER A_BI FOR A BEFORE INSERT AS
BEGIN
  NEW.X = 1; /* ; inside */
END^
SET TERM ; ^
GRANT ALL ON A TO PUBLIC;
SET GENERATOR G TO 1;
)"));
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(s[0].ddl);
    EXPECT_EQ(s[0].sql, QStringLiteral("CREATE TABLE A (X INTEGER)"));
    EXPECT_FALSE(s[1].ddl);
    EXPECT_EQ(s[1].sql, QStringLiteral("INSERT INTO A VALUES (';')"));
    EXPECT_TRUE(s[2].ddl);
    EXPECT_TRUE(s[2].sql.startsWith(QStringLiteral("CREATE TRIGGER A_BI")));
    EXPECT_TRUE(s[2].sql.endsWith(QStringLiteral("END")));
    EXPECT_TRUE(s[2].sql.contains(QStringLiteral("NEW.X = 1;")));
    EXPECT_EQ(s[2].line, 10);
    EXPECT_TRUE(s[3].ddl);
    EXPECT_TRUE(s[4].ddl);
}

TEST(ScriptRun, DdlCommitsEachStatementDataWaitsForTheCallerAndTheFirstFailureStops) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("script"));
    db::Transaction main(*d);
    main.start();
    db::ScriptRunner(*d, main).run(
        QStringLiteral("CREATE TABLE UNO (ID INTEGER NOT NULL PRIMARY KEY, NOTA VARCHAR(20));"));
    main.commit();
    main.start(); // data statements see what existed when their transaction started
    // A single runner is kept so executed() can be read after the failure.
    db::ScriptRunner r(*d, main);
    try {
        r.run(QStringLiteral(R"(
            SET TERM ^ ;
            CREATE PROCEDURE P_UNO (A INTEGER) RETURNS (B INTEGER) AS
            BEGIN
              B = :A * 2; -- a PSQL variable, not a parameter of ours
              SUSPEND;
            END^
            SET TERM ; ^
            INSERT INTO UNO VALUES (1, 'uno; dos');
            CREATE TABLE UNO (ID INTEGER);
            CREATE TABLE DOS (ID INTEGER);
        )"));
        FAIL() << "the repeated table was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.statement().startsWith(QStringLiteral("CREATE TABLE UNO (ID INTEGER)")))
            << e.statement().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNO"))) << e.message().toStdString();
    }
    // Two statements ran, the procedure and the insert; the repeated CREATE TABLE UNO failed and
    // CREATE TABLE DOS never ran.
    EXPECT_EQ(r.executed(), 2);
    EXPECT_FALSE(relationExists(*d, QStringLiteral("DOS"))); // after the failure: never run
    {
        db::Transaction other(*d); // the procedure was committed on its own
        other.start();
        db::Query p(*d, other);
        // P_UNO doubles its input, 21 x 2 = 42, read through a separate transaction.
        p.setSql(QStringLiteral("select B from P_UNO(21)"));
        p.open();
        EXPECT_EQ(p.field(0).asInteger(), 42);
    }

    // The insert is in the caller's transaction: visible there, gone after its rollback.
    db::Query q(*d, main);
    q.setSql(QStringLiteral("select NOTA from UNO"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("uno; dos"));
    q.close();
    main.rollback();
    main.start();
    q.open();
    EXPECT_TRUE(q.eof());
}

} // namespace

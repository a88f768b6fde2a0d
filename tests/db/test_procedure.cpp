/*
 * Exercises db::Procedure, which binds inputs and reads outputs by name from the procedure's
 * declaration in the database rather than by position. The same calls run against two declarations
 * whose parameters come in different orders; the second adds an unread output and a defaulted
 * trailing input, and both must give the same values. After clearParams, unset inputs go as NULL.
 * Undeclared names throw a db::Error naming both the procedure and the parameter, and a
 * declaration changed by another connection is picked up once this connection reopens.
 */
#include "db/Database.h"
#include "db/Error.h"
#include "db/Procedure.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Two declarations of one procedure: the names the caller uses, in different orders, the
// second with an output the caller never reads and a trailing input with a default.
const char* const kDeclarada = R"(
SET TERM ^ ;
CREATE PROCEDURE CALCULA (A INTEGER, B VARCHAR(10), C DATE)
RETURNS (R_TEXTO VARCHAR(60), R_SUMA INTEGER)
AS
BEGIN
  R_TEXTO = B || '/' || COALESCE(CAST(C AS VARCHAR(10)), 'sin fecha');
  R_SUMA = A + 1;
  SUSPEND;
END^
SET TERM ; ^
)";
// Same inputs and outputs in other orders, plus OTRA and EXTRA with default 'X', so the expected
// text gains a trailing X.
const char* const kOtroOrden = R"(
SET TERM ^ ;
CREATE PROCEDURE CALCULA (C DATE, B VARCHAR(10), A INTEGER, EXTRA CHAR(1) = 'X')
RETURNS (OTRA INTEGER, R_SUMA INTEGER, R_TEXTO VARCHAR(60))
AS
BEGIN
  R_TEXTO = B || '/' || COALESCE(CAST(C AS VARCHAR(10)), 'sin fecha') || EXTRA;
  R_SUMA = A + 1;
  OTRA = -1;
  SUSPEND;
END^
SET TERM ; ^
)";

// One parameterised case: a name used for the test label and the database file, the creation
// script, and the R_TEXTO expected.
struct Forma {
    const char* nombre;
    const char* script;
    const char* texto; // R_TEXTO for A=41, B='b', C=2026-12-14; the extra input's default shows
};

class ProcedureByName : public ::testing::TestWithParam<Forma> {};

TEST_P(ProcedureByName, InputsBoundAndOutputsReadByName) {
    // Each case gets its own empty database, named after the case, so the two declarations never
    // meet.
    auto d = zvtest::createEmptyDatabase(QStringLiteral("proc-%1").arg(QLatin1String(GetParam().nombre)));
    db::Transaction t(*d);
    t.start();
    db::ScriptRunner(*d, t).run(QString::fromLatin1(GetParam().script));
    // The runner may leave the transaction already ended, so it is committed only while still
    // active; the start that follows opens a fresh transaction that sees the new procedure.
    if (t.active())
        t.commit();
    t.start();

    // The procedure is named in lower case here and parameters in mixed case below, so matching
    // must ignore case; with A = 41 the procedure returns A + 1 = 42.
    db::Procedure p(*d, t, QStringLiteral("calcula"));
    p.setParam(QStringLiteral("c"), QDate(2026, 12, 14));
    p.setParam(QStringLiteral("A"), 41);
    p.setParam(QStringLiteral("B"), QStringLiteral("b"));
    p.exec();
    EXPECT_EQ(p.output(QStringLiteral("R_SUMA")).asInteger(), 42);
    EXPECT_EQ(p.output(QStringLiteral("r_texto")).asString(), QLatin1String(GetParam().texto));

    // Again on the same statement, with an input left unset: it goes as NULL.
    p.clearParams();
    // C is not set after clearParams, so it goes as NULL and COALESCE yields 'sin fecha'.
    // startsWith is used because the second declaration appends EXTRA's default.
    p.setParam(QStringLiteral("A"), 1);
    p.setParam(QStringLiteral("B"), QStringLiteral("z"));
    p.exec();
    EXPECT_EQ(p.output(QStringLiteral("R_SUMA")).asInteger(), 2);
    EXPECT_TRUE(p.output(QStringLiteral("R_TEXTO")).asString().startsWith(QLatin1String("z/sin fecha")));

    // What the database does not declare is named in the error, with the procedure.
    try {
        // setParam must throw for a name the declaration lacks; ADD_FAILURE records a failure
        // without leaving the test if it does not.
        p.setParam(QStringLiteral("V_NO_EXISTE"), 1);
        ADD_FAILURE() << "an undeclared input was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("CALCULA"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("V_NO_EXISTE"))) << e.message().toStdString();
    }
    try {
        (void)p.output(QStringLiteral("PRECIO"));
        ADD_FAILURE() << "an undeclared output was read";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("CALCULA"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("PRECIO"))) << e.message().toStdString();
    }
    t.commit();
}

INSTANTIATE_TEST_SUITE_P(Declarations, ProcedureByName,
                         ::testing::Values(Forma{"declarada", kDeclarada, "b/2026-12-14"},
                                           Forma{"otro_orden", kOtroOrden, "b/2026-12-14X"}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// For a procedure absent from the database, the error raised here at setParam must carry its name.
TEST(ProcedureByName, AMissingProcedureIsNamed) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("proc-missing"));
    db::Transaction t(*d);
    t.start();
    db::Procedure p(*d, t, QStringLiteral("NO_HAY"));
    try {
        p.setParam(QStringLiteral("X"), 1);
        ADD_FAILURE() << "a missing procedure was accepted";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("NO_HAY"))) << e.message().toStdString();
    }
}

// The declaration is read once per connection: a procedure declared anew is seen once the
// connection opens again.
TEST(ProcedureByName, DeclarationsAreReadAgainOnANewConnection) {
    // Order of steps: declare with kDeclarada and call the procedure once on d, so its declaration
    // is read. Then close d, replace the procedure through a separate connection, reopen d, and
    // expect the new declaration's outputs.
    auto d = zvtest::createEmptyDatabase(QStringLiteral("proc-reopen"));
    const QString name = d->databaseName();
    {
        // This transaction is never committed, yet the next block finds the procedure, so the
        // runner's DDL does not wait for this transaction to commit.
        db::Transaction t(*d);
        t.start();
        db::ScriptRunner(*d, t).run(QString::fromLatin1(kDeclarada));
    }
    {
        db::Transaction t(*d);
        t.start();
        db::Procedure p(*d, t, QStringLiteral("CALCULA"));
        p.setParam(QStringLiteral("A"), 1);
        p.exec();
        EXPECT_EQ(p.output(QStringLiteral("R_SUMA")).asInteger(), 2);
        t.commit();
    }
    d->close();
    {
        // The drop and re-create go through a separate connection while d is closed.
        auto other = zvtest::connect(name);
        db::Transaction t(*other);
        t.start();
        db::ScriptRunner(*other, t).run(QStringLiteral("DROP PROCEDURE CALCULA;\n") +
                                        QString::fromLatin1(kOtroOrden));
    }
    d->open();
    db::Transaction t(*d);
    t.start();
    // After reopening, OTRA is readable and R_TEXTO ends in EXTRA's default X, which shows the new
    // declaration was read; 5 + 1 gives 6.
    db::Procedure p(*d, t, QStringLiteral("CALCULA"));
    p.setParam(QStringLiteral("A"), 5);
    p.setParam(QStringLiteral("B"), QStringLiteral("q"));
    p.exec();
    EXPECT_EQ(p.output(QStringLiteral("R_SUMA")).asInteger(), 6);
    EXPECT_EQ(p.output(QStringLiteral("R_TEXTO")).asString(), QStringLiteral("q/sin fechaX"));
    EXPECT_EQ(p.output(QStringLiteral("OTRA")).asInteger(), -1);
    t.commit();
}

} // namespace

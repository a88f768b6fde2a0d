/*
 * Round-trips values through server table T, which has one column of each type used here: scaled
 * numerics, double, fixed and varying text, date, time, timestamp, boolean, text and binary blobs,
 * and bigint. The fixture creates the database and table once per suite; each test gets a freshly
 * started transaction that is never committed. Other tests cover server rounding to column scale,
 * Decimal parameters sent as scaled integers, NULLs for unset parameters, refusal of text outside
 * Latin-1, selectable and executable procedures, and server error codes. The last test covers a
 * plain file path opened through the embedded engine.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class Types : public ::testing::Test {
protected:
    // Runs once before the suite's tests. release hands the database to the static pointer, so it
    // lives until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        db_ = zvtest::createEmptyDatabase(QStringLiteral("types")).release();
        db::Transaction t(*db_);
        t.start();
        db::ScriptRunner(*db_, t).run(QStringLiteral(R"(
            CREATE TABLE T (
              ID INTEGER NOT NULL PRIMARY KEY,
              N2 NUMERIC(15,2), N5 NUMERIC(15,5), N6 NUMERIC(18,6), D DOUBLE PRECISION,
              C CHAR(10), V VARCHAR(60), DT DATE, TM TIME, TS TIMESTAMP, B BOOLEAN,
              TB BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, BI BIGINT);
        )"));
        t.commit();
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // The comma operator makes this one statement: build the transaction, then start it.
    void SetUp() override { tr_ = std::make_unique<db::Transaction>(*db_), tr_->start(); }

    static inline db::Database* db_ = nullptr;
    // Belongs to each test's fixture instance and goes with it; no test commits it.
    std::unique_ptr<db::Transaction> tr_;
};

TEST_F(Types, ValuesRoundTripThroughEveryColumnType) {
    // Every byte value 0 to 255, repeated 300 times, gives 76,800 bytes, enough to span several
    // blob segments.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    binary = binary.repeated(300); // several blob segments
    // 2000 copies of a line whose accented characters all lie inside Latin-1, so the text blob
    // must come back unchanged.
    const QString text = QString::fromUtf8("Café con leche, piñata, ÁÉÍÓÚ ü ¿qué? ").repeated(2000);
    // The 250 milliseconds check that fractions of a second survive the TIME and TIMESTAMP
    // columns.
    const QDateTime ts(QDate(2026, 12, 13), QTime(18, 5, 7, 250));

    db::Query ins(*db_, *tr_);
    ins.setSql(QStringLiteral("insert into T (ID, N2, N5, N6, D, C, V, DT, TM, TS, B, TB, BB, BI) values "
                              "(:id, :n2, :n5, :n6, :d, :c, :v, :dt, :tm, :ts, :b, :tb, :bb, :bi)"));
    ins.setParam(QStringLiteral("id"), 1);
    ins.setParam(QStringLiteral("n2"), 104.4);
    ins.setParam(QStringLiteral("n5"), 0.12345);
    ins.setParam(QStringLiteral("n6"), 123456.654321);
    ins.setParam(QStringLiteral("d"), 1.0 / 3.0);
    ins.setParam(QStringLiteral("c"), QStringLiteral("ñ"));
    ins.setParam(QStringLiteral("v"), QString::fromUtf8("Jamón serrano áéíóú"));
    ins.setParam(QStringLiteral("dt"), ts.date());
    ins.setParam(QStringLiteral("tm"), ts.time());
    ins.setParam(QStringLiteral("ts"), ts);
    ins.setParam(QStringLiteral("b"), true);
    ins.setParam(QStringLiteral("tb"), text);
    ins.setParam(QStringLiteral("bb"), binary);
    // 9007199254740993 is 2^53 + 1, which no double holds exactly, so an exact match shows the
    // value never went through a double.
    ins.setParam(QStringLiteral("bi"), Q_INT64_C(9007199254740993));
    ins.exec();
    EXPECT_EQ(ins.rowsAffected(), 1);

    db::Query q(*db_, *tr_);
    q.setSql(QStringLiteral("select * from T where ID = :id"));
    // The SQL names the parameter id and this call says ID; the match ignores case.
    q.setParam(QStringLiteral("ID"), 1);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("n2")).asDouble(), 104.40);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("N5")).asDouble(), 0.12345);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("N6")).asDouble(), 123456.654321);
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("D")).asDouble(), 1.0 / 3.0);
    EXPECT_EQ(q.field(QStringLiteral("C")).asString(), QStringLiteral("ñ")); // padding trimmed
    EXPECT_EQ(q.field(QStringLiteral("V")).asString(), QString::fromUtf8("Jamón serrano áéíóú"));
    EXPECT_EQ(q.field(QStringLiteral("DT")).asDate(), ts.date());
    EXPECT_EQ(q.field(QStringLiteral("TM")).asTime(), ts.time());
    EXPECT_EQ(q.field(QStringLiteral("TS")).asDateTime(), ts);
    EXPECT_TRUE(q.field(QStringLiteral("B")).asBoolean());
    EXPECT_EQ(q.field(QStringLiteral("TB")).asString(), text);
    EXPECT_EQ(q.field(QStringLiteral("BB")).asBytes(), binary);
    EXPECT_EQ(q.field(QStringLiteral("BI")).asInt64(), Q_INT64_C(9007199254740993));
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(Types, NumericsAreReducedToTheColumnScaleByTheServer) {
    db::Query ins(*db_, *tr_);
    ins.setSql(QStringLiteral("insert into T (ID, N2, N5, N6) values (:id, :v, :v, :v)"));
    ins.setParam(QStringLiteral("id"), 2);
    // Worked: 313.2049999999 gives N2 = 313.20, because the third decimal is 4; N5 = 313.20500,
    // because the sixth decimal 9 rounds the fifth up; N6 = 313.205000.
    ins.setParam(QStringLiteral("v"), 313.2049999999);
    ins.exec();
    db::Query q(*db_, *tr_);
    q.setSql(QStringLiteral("select N2, N5, N6 from T where ID = 2"));
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asDouble(), 313.20);
    EXPECT_DOUBLE_EQ(q.field(1).asDouble(), 313.20500);
    EXPECT_DOUBLE_EQ(q.field(2).asDouble(), 313.205);
}

// A decimal goes to the server as the column's own scaled integer, rounded here half away from
// zero, and comes back as the integer stored: no binary floating point on the way either side.
TEST_F(Types, DecimalsTravelAsTheColumnsScaledIntegers) {
    struct Caso {
        const char* valor;
        const char *n2, *n5, *n6; // as the server writes the stored values
    };
    // Worked: 1.005 and 0.125 at scale 2 sit on the half and go away from zero, to 1.01 and 0.13.
    // The eighteen-digit value gives .35 at scale 2 and .34568 at scale 5.
    const Caso casos[] = {
        {"1.005", "1.01", "1.00500", "1.005000"},
        {"2.675", "2.68", "2.67500", "2.675000"},
        {"-2.675", "-2.68", "-2.67500", "-2.675000"},
        {"0.125", "0.13", "0.12500", "0.125000"},
        {"313.2049999999", "313.20", "313.20500", "313.205000"},
        // Eighteen digits: more than a double holds.
        {"123456789012.345678", "123456789012.35", "123456789012.34568", "123456789012.345678"},
    };
    db::Query ins(*db_, *tr_);
    ins.setSql(QStringLiteral("insert into T (ID, N2, N5, N6) values (:id, :v, :v, :v)"));
    db::Query q(*db_, *tr_);
    // Each row is read both as Decimal (columns 0 to 2) and as the server's own text through a
    // varchar cast (columns 3 to 5), so the stored value and the read path are checked apart.
    q.setSql(QStringLiteral("select N2, N5, N6, cast(N2 as varchar(30)), cast(N5 as varchar(30)), "
                            "cast(N6 as varchar(30)) from T where ID = :id"));
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const db::Decimal v = db::Decimal::parse(QString::fromLatin1(c.valor)).value();
        // Ids start at 101; the same two statements are reused, with new parameters, on every
        // pass.
        ins.setParam(QStringLiteral("id"), ++id);
        ins.setParam(QStringLiteral("v"), v);
        ins.exec();
        q.setParam(QStringLiteral("id"), id);
        q.open();
        ASSERT_FALSE(q.eof());
        const char* esperados[] = {c.n2, c.n5, c.n6};
        for (int i = 0; i < 3; ++i) {
            const QString texto = QString::fromLatin1(esperados[i]);
            EXPECT_EQ(q.field(3 + i).asString(), texto) << "stored, column " << i;
            EXPECT_EQ(q.field(i).asDecimal().toString(), texto) << "read, column " << i;
        }
        // Closed so that q can open again with the next id.
        q.close();
    }
    // A parameter declared NUMERIC(15,2) takes that scale the same way.
    q.setSql(
        QStringLiteral("select cast(:a as numeric(15,2)) + cast(:b as numeric(15,2)) from rdb$database"));
    // Each parameter is rounded to the declared scale first: 1.005 becomes 1.01 and 2.675 becomes
    // 2.68, giving 3.69, whereas the exact sum 3.68 would give 3.68.
    q.setParam(QStringLiteral("a"), db::Decimal::parse(QStringLiteral("1.005")).value());
    q.setParam(QStringLiteral("b"), db::Decimal::parse(QStringLiteral("2.675")).value());
    q.open();
    EXPECT_EQ(q.field(0).asDecimal().toString(), QStringLiteral("3.69"));
}

TEST_F(Types, NullsAndUnsetParametersAreNull) {
    db::Query ins(*db_, *tr_);
    ins.setSql(QStringLiteral("insert into T (ID, V, N2, TB, DT) values (:id, :v, :n2, :tb, :dt)"));
    ins.setParam(QStringLiteral("id"), 3);
    // Three routes to NULL: setParamNull, an empty QVariant, and a parameter never set.
    ins.setParamNull(QStringLiteral("v"));
    ins.setParam(QStringLiteral("tb"), QVariant());
    ins.exec(); // :n2 and :dt never set
    db::Query q(*db_, *tr_);
    q.setSql(QStringLiteral("select V, N2, TB, DT from T where ID = 3"));
    q.open();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(q.field(i).isNull()) << i;
    // A NULL reads as 0.0 and as a null QString, so only isNull tells NULL apart from zero or
    // empty.
    EXPECT_EQ(q.field(QStringLiteral("N2")).asDouble(), 0.0);
    EXPECT_EQ(q.field(QStringLiteral("V")).asString(), QString());
}

TEST_F(Types, TextOutsideLatin1IsRefusedNamingTheParameterAndNothingIsStored) {
    db::Query ins(*db_, *tr_);
    ins.setSql(QStringLiteral("insert into T (ID, V) values (:id, :nombre_cliente)"));
    ins.setParam(QStringLiteral("id"), 4);
    // The euro sign lies outside Latin-1; the error must name the parameter in upper case and show
    // the character refused.
    ins.setParam(QStringLiteral("nombre_cliente"), QString::fromUtf8("Precio 10 €"));
    try {
        ins.exec();
        FAIL() << "accepted a character outside Latin-1";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NOMBRE_CLIENTE"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("€")));
    }
    // Blobs too.
    ins.setSql(QStringLiteral("insert into T (ID, TB) values (5, :nota)"));
    // A text blob parameter outside Latin-1 is refused too.
    ins.setParam(QStringLiteral("nota"), QString::fromUtf8("sin café ☕"));
    EXPECT_THROW(ins.exec(), db::Error);

    db::Query q(*db_, *tr_);
    // Neither id 4 nor id 5 reached the table.
    q.setSql(QStringLiteral("select count(*) from T where ID in (4, 5)"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);
}

TEST_F(Types, ProceduresSelectableAndExecutable) {
    {
        // The procedures are created and committed first; t starts afterwards, so its snapshot
        // sees them.
        db::Transaction ddl(*db_);
        ddl.start();
        db::ScriptRunner(*db_, ddl).run(QStringLiteral(R"(
            SET TERM ^ ;
            CREATE OR ALTER PROCEDURE P_SERIE (N INTEGER) RETURNS (I INTEGER, TXT VARCHAR(20)) AS
            BEGIN
              I = 1;
              WHILE (I <= N) DO BEGIN TXT = 'fila ' || I; SUSPEND; I = I + 1; END
            END^
            CREATE OR ALTER PROCEDURE P_SUMA (A NUMERIC(15,2), B NUMERIC(15,2)) RETURNS (S NUMERIC(15,2)) AS
            BEGIN S = A + B; END^
            SET TERM ; ^
        )"));
        ddl.commit();
    }
    db::Transaction t(*db_);
    t.start();
    db::Query q(*db_, t);
    // P_SERIE suspends once per loop pass, so it is read with select and iterated: n = 3 gives
    // three rows.
    q.setSql(QStringLiteral("select I, TXT from P_SERIE(:n)"));
    q.setParam(QStringLiteral("n"), 3);
    q.open();
    QStringList got;
    for (; !q.eof(); q.next())
        got << q.field(QStringLiteral("TXT")).asString();
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("fila 1"), QStringLiteral("fila 2"), QStringLiteral("fila 3")}));

    // EXECUTE PROCEDURE returns one row of outputs, checked with hasRow; 104.4 + 50.0 at scale 2
    // gives 154.40.
    q.setSql(QStringLiteral("EXECUTE PROCEDURE P_SUMA(:a, :b)"));
    q.setParam(QStringLiteral("a"), 104.4);
    q.setParam(QStringLiteral("b"), 50.0);
    q.exec();
    ASSERT_TRUE(q.hasRow());
    EXPECT_DOUBLE_EQ(q.field(QStringLiteral("S")).asDouble(), 154.40);
}

TEST_F(Types, FailingStatementCarriesTheServersTextAndSqlCode) {
    db::Query q(*db_, *tr_);
    q.setSql(QStringLiteral("select * from NO_EXISTE"));
    try {
        q.open();
        FAIL();
    } catch (const db::Error& e) {
        // An unknown table gives SQLCODE -204, with the server's text and the table name.
        EXPECT_EQ(e.sqlCode(), -204);
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_EXISTE"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Table unknown"))) << e.message().toStdString();
    }
    db::Query dup(*db_, *tr_);
    dup.setSql(QStringLiteral("insert into T (ID) values (:id)"));
    dup.setParam(QStringLiteral("id"), 99);
    dup.exec();
    try {
        // The same id a second time breaks the primary key: SQLCODE -803.
        dup.exec();
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive))
            << e.message().toStdString();
    }
}

TEST(Embedded, PlainPathUsesTheEmbeddedEngine) {
    // With no host prefix, the path opens through the embedded engine. The process id keeps
    // concurrent runs apart, and the file is removed first so create starts from nothing.
    const QString file = zvtest::testRoot() + QStringLiteral("/embedded-%1.fdb").arg(::getpid());
    QFile::remove(file);
    {
        db::Database d;
        d.setDatabaseName(file);
        // lc_ctype sets the connection's character set to ISO8859_1, the Latin-1 text the value
        // below uses.
        d.params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("lc_ctype=ISO8859_1");
        d.create();
        db::Transaction t(d);
        t.start();
        db::ScriptRunner(d, t).run(QStringLiteral("create table E (V VARCHAR(20));"));
        t.commit(); // the new table is seen by snapshots started after it
        t.start();
        db::Query q(d, t);
        q.setSql(QStringLiteral("insert into E values (:v)"));
        q.setParam(QStringLiteral("v"), QString::fromUtf8("añejo"));
        q.exec();
        t.commit();
        t.start();
        q.setSql(QStringLiteral("select V, rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL') P from E"));
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8("añejo"));
        EXPECT_TRUE(q.field(1).isNull()); // no network protocol: embedded
        q.close();
        t.commit();
        // drop deletes the database file, which the check after the block confirms.
        d.drop();
    }
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace

/*
 * Tests db::RowSet. It loads a query's rows into memory, holds edits, deletions and appended rows
 * as pending changes, and writes them through caller-supplied insert, update and delete statements
 * in applyUpdates. The changes stay pending until commitUpdates is called after the transaction
 * commits, so a failed commit leaves them ready to apply again; cancelUpdates restores the rows as
 * loaded. RowSetModel shows the same rows to Qt views, and refresh re-reads rows that others
 * changed while keeping the edits that do not collide. The helpers build table R and read it back
 * as id:name:active strings.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/Peek.h"
#include "support/TcpRelay.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads R in its own new transaction, so it shows committed rows only; a NULL ACTIVO comes out as
// an empty field, as in 4:cuatro:.
QStringList dump(db::Database& d) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("select ID, NOMBRE, ACTIVO from R order by ID"));
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringLiteral("%1:%2:%3")
                   .arg(q.field(0).asInteger())
                   .arg(q.field(1).asString(), q.field(2).asString());
    return out;
}

// Row indices are positions in the set loaded in ID order: index 0 is ID 1, index 1 is ID 2 and
// index 2 is ID 3.
TEST(RowSet, HeldEditsApplyWithOldValuesAndCancelRestores) {
    auto d = zvtest::createEmptyDatabase(QStringLiteral("rowset"));
    {
        db::Transaction t(*d);
        t.start();
        db::ScriptRunner(*d, t).run(QStringLiteral(
            "CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(30), ACTIVO CHAR(1));"));
        t.commit();
        t.start();
        db::ScriptRunner(*d, t).run(QStringLiteral(R"(
            INSERT INTO R VALUES (1, 'uno', 'S');
            INSERT INTO R VALUES (2, 'dos', 'N');
            INSERT INTO R VALUES (3, 'tres', 'S');
        )"));
        t.commit();
    }
    db::Transaction t(*d);
    t.start();
    db::Query sel(*d, t);
    sel.setSql(QStringLiteral("select * from R order by ID"));
    // load copies every row of the open query into memory; the model and the setValue calls below
    // all work on that copy.
    db::RowSet rs;
    rs.load(sel);
    ASSERT_EQ(rs.rowCount(), 3);

    db::RowSetModel model(rs);
    model.addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    const int chk =
        model.addColumn(QStringLiteral("ACTIVO"), QStringLiteral("Activo"), db::RowSetModel::Kind::Check);
    // Row 1 holds 'N' in ACTIVO, which the Check column shows as unchecked.
    EXPECT_EQ(model.data(model.index(1, chk), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    model.setData(model.index(1, chk), Qt::Checked, Qt::CheckStateRole);
    // The key itself changes: the update must find the row by its old value.
    rs.setValue(0, QStringLiteral("ID"), 10);
    // The model's deleteRow and appendRow act on the same row set; appendRow returns the new row's
    // index.
    model.deleteRow(2);
    const int n = model.appendRow();
    rs.setValue(n, QStringLiteral("ID"), 4);
    rs.setValue(n, QStringLiteral("NOMBRE"), QStringLiteral("cuatro"));
    rs.setValue(n, QStringLiteral("ACTIVO"), QStringLiteral("N"));
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(dump(*d), (QStringList{"1:uno:S", "2:dos:N", "3:tres:S"})); // nothing applied yet

    // cancelUpdates drops every held change: the deleted row returns, the appended row goes, and
    // ID and ACTIVO take back their loaded values.
    rs.cancelUpdates();
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.value(0, QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(rs.value(1, QStringLiteral("ACTIVO")).toString(), QStringLiteral("N"));

    rs.setValue(0, QStringLiteral("ID"), 10);
    rs.setValue(1, QStringLiteral("ACTIVO"), QStringLiteral("S"));
    rs.deleteRow(2);
    const int m = rs.appendRow();
    rs.setValue(m, QStringLiteral("ID"), 4);
    rs.setValue(m, QStringLiteral("NOMBRE"), QStringLiteral("cuatro"));
    // :OLD_ID binds the key as loaded, so the row whose ID moves from 1 to 10 is still found. The
    // appended row never sets ACTIVO, so it is inserted as NULL.
    rs.applyUpdates(
        t, QStringLiteral("insert into R (ID, NOMBRE, ACTIVO) values (:ID, :NOMBRE, :ACTIVO)"),
        QStringLiteral("update R set ID = :ID, NOMBRE = :NOMBRE, ACTIVO = :ACTIVO where ID = :OLD_ID"),
        QStringLiteral("delete from R where ID = :OLD_ID"));
    EXPECT_TRUE(rs.hasPendingChanges()) << "held until the transaction commits";
    t.commit();
    // commitUpdates is called only after t.commit succeeded; from then on nothing is pending.
    rs.commitUpdates();
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(dump(*d), (QStringList{"2:dos:S", "4:cuatro:", "10:uno:S"}));
}

// Statements shared by the tests below, using the same OLD_ID convention.
const QString kInsert = QStringLiteral("insert into R (ID, NOMBRE, ACTIVO) values (:ID, :NOMBRE, :ACTIVO)");
const QString kUpdate =
    QStringLiteral("update R set ID = :ID, NOMBRE = :NOMBRE, ACTIVO = :ACTIVO where ID = :OLD_ID");
const QString kDelete = QStringLiteral("delete from R where ID = :OLD_ID");

// A table R of `rows` ("id:name:S|N"), committed.
std::unique_ptr<db::Database> tableR(const QString& name, const QStringList& rows) {
    // Each row string splits on ':' into ID, NOMBRE and ACTIVO; the table is committed before the
    // inserts so their transaction can see it.
    auto d = zvtest::createEmptyDatabase(name);
    db::Transaction t(*d);
    t.start();
    db::ScriptRunner(*d, t).run(QStringLiteral(
        "CREATE TABLE R (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(30), ACTIVO CHAR(1));"));
    t.commit();
    t.start();
    db::Query q(*d, t);
    q.setSql(QStringLiteral("insert into R values (:ID, :NOMBRE, :ACTIVO)"));
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char(':'));
        q.setParam(QStringLiteral("ID"), f[0].toInt());
        q.setParam(QStringLiteral("NOMBRE"), f[1]);
        q.setParam(QStringLiteral("ACTIVO"), f[2]);
        q.exec();
    }
    t.commit();
    return d;
}

// Loads R in ID order, so row positions follow ascending IDs.
void loadR(db::Database& d, db::Transaction& t, db::RowSet& rs) {
    db::Query sel(d, t);
    sel.setSql(QStringLiteral("select * from R order by ID"));
    rs.load(sel);
}

// A save whose commit fails (here the connection is lost right before it) keeps every edit held:
// the next save, on a new connection, writes them all.
TEST(RowSet, EditsStayHeldUntilTheirTransactionCommits) {
    const QStringList rows = {"1:uno:S", "2:dos:N", "3:tres:S"};
    auto d = tableR(QStringLiteral("rowset-commit"), rows);
    // Keeps the part after the first colon, the file path, so the same database can be reached
    // through the relay's prefix.
    const QString file = d->databaseName().mid(d->databaseName().indexOf(QLatin1Char(':')) + 1);
    // The relay sits between the station connection and the server; cut drops it, so the commit
    // fails as it would on a lost network.
    zvtest::TcpRelay relay;
    auto station = zvtest::connect(relay.dbPrefix(file));
    db::RowSet rs;
    {
        db::Transaction t(*station);
        t.start();
        loadR(*station, t, rs);
        rs.setValue(0, QStringLiteral("NOMBRE"), QStringLiteral("UNO"));
        rs.deleteRow(1);
        const int n = rs.appendRow();
        rs.setValue(n, QStringLiteral("ID"), 4);
        rs.setValue(n, QStringLiteral("NOMBRE"), QStringLiteral("cuatro"));
        rs.setValue(n, QStringLiteral("ACTIVO"), QStringLiteral("S"));
        rs.applyUpdates(t, kInsert, kUpdate, kDelete);
        relay.cut();
        EXPECT_THROW(t.commit(), db::Error);
    }
    // The failed commit left the table unchanged and every edit still pending.
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(dump(*d), rows);

    // A fresh connection and transaction replay the same pending changes: the rename of 1, the
    // deletion of 2 and the insertion of 4.
    auto again = zvtest::connect(d->databaseName());
    db::Transaction t(*again);
    t.start();
    rs.applyUpdates(t, kInsert, kUpdate, kDelete);
    t.commit();
    rs.commitUpdates();
    EXPECT_FALSE(rs.hasPendingChanges());
    EXPECT_EQ(dump(*d), (QStringList{"1:UNO:S", "3:tres:S", "4:cuatro:S"}));
}

// Another transaction changed the rows after they were read: applying says so; refresh() reads
// them again and keeps each held edit that does not collide with that change; what the other
// stored stays.
TEST(RowSet, RefreshKeepsTheEditsThatDoNotCollide) {
    // The row set holds a change for each of rows 1 to 5 plus a new row 7. Another connection then
    // alters rows 1 to 4 and adds row 6.
    auto d = tableR(QStringLiteral("rowset-refresh"),
                    {"1:uno:S", "2:dos:S", "3:tres:S", "4:cuatro:S", "5:cinco:S"});
    db::Transaction t(*d);
    t.start();
    db::RowSet rs;
    loadR(*d, t, rs);
    rs.setValue(0, QStringLiteral("NOMBRE"), QStringLiteral("UNO"));  // other changes ACTIVO
    rs.setValue(1, QStringLiteral("NOMBRE"), QStringLiteral("DOS"));  // other renames it too
    rs.setValue(2, QStringLiteral("NOMBRE"), QStringLiteral("TRES")); // other deletes it
    rs.deleteRow(4);                                                  // "cinco": other leaves it
    rs.deleteRow(3);                                                  // "cuatro": other changes it
    const int n = rs.appendRow();
    rs.setValue(n, QStringLiteral("ID"), 7);
    rs.setValue(n, QStringLiteral("NOMBRE"), QStringLiteral("siete"));
    rs.setValue(n, QStringLiteral("ACTIVO"), QStringLiteral("S"));

    // The final dump shows these changes, so each is committed by the time applyUpdates and
    // refresh run.
    auto other = zvtest::connect(d->databaseName());
    zvtest::exec(*other, QStringLiteral("update R set ACTIVO = 'N' where ID = 1"));
    zvtest::exec(*other, QStringLiteral("update R set NOMBRE = 'dos!' where ID = 2"));
    zvtest::exec(*other, QStringLiteral("delete from R where ID = 3"));
    zvtest::exec(*other, QStringLiteral("update R set NOMBRE = 'CUATRO' where ID = 4"));
    zvtest::exec(*other, QStringLiteral("insert into R values (6, 'seis', 'N')"));

    // Applying over rows that changed since loading must fail with an error that changedByOther
    // recognises.
    try {
        rs.applyUpdates(t, kInsert, kUpdate, kDelete);
        ADD_FAILURE() << "the rows changed meanwhile were written over";
    } catch (const db::Error& e) {
        EXPECT_TRUE(db::changedByOther(e)) << e.message().toStdString();
    }
    // Rolling back undoes whatever the failed apply wrote, and the new transaction sees the other
    // connection's committed work.
    t.rollback();
    t.start();
    db::Query sel(*d, t);
    sel.setSql(QStringLiteral("select * from R order by ID"));
    // refresh matches rows by the ID column. The edits kept are the rename of 1 (combined with the
    // other's ACTIVO = 'N'), the deletion of 5 and the insertion of 7, as the final dump shows.
    const db::RowSet::Refresh r = rs.refresh(sel, QStringLiteral("ID"));
    EXPECT_EQ(r.changedByOthers, 5); // 1, 2, 3, 4 and the new 6
    EXPECT_EQ(r.editsGivenUp, 3);    // the name of 2, the edit of 3, the deletion of 4

    rs.applyUpdates(t, kInsert, kUpdate, kDelete);
    t.commit();
    rs.commitUpdates();
    EXPECT_EQ(dump(*d), (QStringList{"1:UNO:N", "2:dos!:S", "4:CUATRO:S", "6:seis:N", "7:siete:S"}));
}

} // namespace

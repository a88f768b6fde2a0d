#include "db/Query.h"
#include "db/RowSet.h"
#include "db/RowSetModel.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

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
    db::RowSet rs;
    rs.load(sel);
    ASSERT_EQ(rs.rowCount(), 3);

    db::RowSetModel model(rs);
    model.addColumn(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"));
    const int chk =
        model.addColumn(QStringLiteral("ACTIVO"), QStringLiteral("Activo"), db::RowSetModel::Kind::Check);
    EXPECT_EQ(model.data(model.index(1, chk), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    model.setData(model.index(1, chk), Qt::Checked, Qt::CheckStateRole);
    // The key itself changes: the update must find the row by its old value.
    rs.setValue(0, QStringLiteral("ID"), 10);
    model.deleteRow(2);
    const int n = model.appendRow();
    rs.setValue(n, QStringLiteral("ID"), 4);
    rs.setValue(n, QStringLiteral("NOMBRE"), QStringLiteral("cuatro"));
    rs.setValue(n, QStringLiteral("ACTIVO"), QStringLiteral("N"));
    EXPECT_TRUE(rs.hasPendingChanges());
    EXPECT_EQ(dump(*d), (QStringList{"1:uno:S", "2:dos:N", "3:tres:S"})); // nothing applied yet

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
    rs.applyUpdates(
        t, QStringLiteral("insert into R (ID, NOMBRE, ACTIVO) values (:ID, :NOMBRE, :ACTIVO)"),
        QStringLiteral("update R set ID = :ID, NOMBRE = :NOMBRE, ACTIVO = :ACTIVO where ID = :OLD_ID"),
        QStringLiteral("delete from R where ID = :OLD_ID"));
    EXPECT_FALSE(rs.hasPendingChanges());
    t.commit();
    EXPECT_EQ(dump(*d), (QStringList{"2:dos:S", "4:cuatro:", "10:uno:S"}));
}

} // namespace

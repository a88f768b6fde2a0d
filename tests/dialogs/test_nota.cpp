/*
 * Tests the note dialog, which edits a text-blob note on one row of a loaded row set. The suite
 * creates the LINEAS table once. Each test seeds the same two rows in a fresh transaction, loads
 * them into rows_, and rolls everything back in TearDown. Each test pushes a responder that drives
 * the modal dialog through its on-screen keyboard and Aceptar button, then calls CargaOrdenes or
 * CargaIntercambio. It checks the row set and, through stored(), what an update actually writes.
 */
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "dialogs/TfrmNota.h"
#include "support/Controles.h"
#include "support/TestEnv.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

// A line table with a text-blob note, as the working order's lines carry it.
class NoteDialog : public zvtest::ThemedTest {
protected:
    // Runs once for the suite. The table is committed here so that every per-test transaction sees
    // it, and db_ is released into a raw pointer that TearDownTestSuite deletes.
    static void SetUpTestSuite() {
        db_ = zvtest::createEmptyDatabase(QStringLiteral("dialogs_nota")).release();
        db::Transaction t(*db_);
        t.start();
        db::ScriptRunner(*db_, t).run(QStringLiteral(
            "CREATE TABLE LINEAS (ID INTEGER NOT NULL PRIMARY KEY, NOTAS BLOB SUB_TYPE TEXT);"));
        t.commit();
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        ThemedTest::SetUp();
        tr_ = std::make_unique<db::Transaction>(*db_);
        tr_->start();
        // Row 1 holds the 11-character note "sin cebolla" and row 2 a NULL note. The DELETE keeps
        // the table at exactly these two rows, which the assertion below relies on.
        db::ScriptRunner(*db_, *tr_).run(QStringLiteral(R"(
            DELETE FROM LINEAS;
            INSERT INTO LINEAS VALUES (1, 'sin cebolla');
            INSERT INTO LINEAS VALUES (2, NULL);
        )"));
        db::Query q(*db_, *tr_);
        q.setSql(QStringLiteral("select ID, NOTAS from LINEAS order by ID"));
        rows_.load(q);
        ASSERT_EQ(rows_.rowCount(), 2);
    }
    // Rolling back discards both the seeded rows and anything stored() wrote, so no test sees
    // another's edits.
    void TearDown() override {
        ThemedTest::TearDown();
        tr_->rollback();
    }
    // Stores the held edits as the order screen does, and reads the note back from the server.
    QVariant stored(int id) {
        // Only an update statement is given, so the held edits reach the server through it. The
        // read back uses the same uncommitted transaction, which is why it sees the change.
        rows_.applyUpdates(*tr_, QString(),
                           QStringLiteral("update LINEAS set NOTAS = :NOTAS where ID = :OLD_ID"), QString());
        db::Query q(*db_, *tr_);
        q.setSql(QStringLiteral("select NOTAS from LINEAS where ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        // A NULL column comes back as an invalid QVariant, so tests can tell a NULL note from an
        // empty or blank one.
        return q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asString());
    }
    // Finds a keyboard key by object name (special keys such as teclaBorrar) or by caption
    // (letters such as "a" or "Ñ"). A missing key fails the test and yields nullptr, which press
    // then skips.
    QPushButton* key(const QString& name) {
        for (QPushButton* b :
             zvtest::control<ui::FullKeyboard>(frm, "tAlfanumerico")->findChildren<QPushButton*>())
            if (b->objectName() == name || b->text() == name)
                return b;
        ADD_FAILURE() << "no key " << name.toStdString();
        return nullptr;
    }
    void press(const QString& name, int times = 1) {
        for (int i = 0; i < times; ++i)
            if (QPushButton* b = key(name))
                QTest::mouseClick(b, Qt::LeftButton);
    }

    static db::Database* db_;
    std::unique_ptr<db::Transaction> tr_;
    db::RowSet rows_;
    TfrmNota frm;
};
db::Database* NoteDialog::db_ = nullptr;

// Eleven presses of Borrar remove all 11 characters of "sin cebolla". The test checks that the
// emptied note becomes NULL both in the row set and on the server, not an empty string.
TEST_F(NoteDialog, EmptiedCompletelyIsStoredAsNull) {
    QString shown;
    ui::pushResponder([&](QDialog& d) {
        shown = zvtest::control<QPlainTextEdit>(frm, "dbNota")->toPlainText();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Nota del artículo"));
        press(QStringLiteral("teclaBorrar"), 11);
        QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
    });
    // The responder runs while the dialog is open inside this call, so shown holds the text as
    // loaded, before any key was pressed.
    frm.CargaOrdenes(rows_, 0);
    EXPECT_EQ(shown, QStringLiteral("sin cebolla"));
    EXPECT_FALSE(rows_.value(0, QStringLiteral("NOTAS")).isValid());
    EXPECT_FALSE(stored(1).isValid());
}

// Row index 1 is ID 2, whose note starts NULL. Three spaces must be stored as they are, neither
// trimmed nor turned into NULL.
TEST_F(NoteDialog, SpacesAreKeptAsTyped) {
    ui::pushResponder([&](QDialog& d) {
        press(QStringLiteral("teclaEspacio"), 3);
        d.close(); // there is no cancel: the close box keeps what was typed
    });
    frm.CargaIntercambio(rows_, 1);
    EXPECT_EQ(stored(2), QVariant(QStringLiteral("   ")));
}

TEST_F(NoteDialog, TypingEditsTheRowInPlace) {
    ui::pushResponder([&](QDialog&) {
        // The cursor goes to the end so the typed text is appended after "sin cebolla". Mayusculas
        // before Ñ gives "Ñ", and Acento before o gives "ó".
        zvtest::control<QPlainTextEdit>(frm, "dbNota")->moveCursor(QTextCursor::End);
        press(QStringLiteral("teclaEspacio"));
        for (const char* k : {"a", "j", "o"})
            press(QString::fromLatin1(k));
        press(QStringLiteral("teclaMayusculas"));
        press(QStringLiteral("Ñ"));
        press(QStringLiteral("teclaAcento"));
        press(QStringLiteral("o"));
        // Edited in place while the dialog is still open.
        EXPECT_EQ(rows_.value(0, QStringLiteral("NOTAS")).toString(), QStringLiteral("sin cebolla ajoÑó"));
        QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
    });
    frm.CargaOrdenes(rows_, 0);
    EXPECT_EQ(stored(1), QVariant(QStringLiteral("sin cebolla ajoÑó")));
}

// Covers both the row with a note and the NULL one. Accepting without typing must leave each row
// Unchanged and the set with nothing to store.
TEST_F(NoteDialog, OpeningAndClosingWithoutTypingChangesNothing) {
    for (int row : {0, 1}) {
        ui::pushResponder([&](QDialog&) {
            QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
        });
        frm.CargaOrdenes(rows_, row);
        EXPECT_EQ(rows_.state(row), db::RowSet::State::Unchanged) << row;
    }
    EXPECT_FALSE(rows_.hasPendingChanges());
}

} // namespace

/*
 * Drives the folder maintenance screen through its real controls and checks what reaches the
 * database, read through a connection of its own as another station would see it. Each test opens
 * the station's Screens on a fresh company copy, optionally after running SQL on it first.
 * Controls are looked up by object name, and a message dialog is answered by queuing its answer
 * with answerMessage before tapping the button that shows it. Grid edits are checked against
 * storedFolders both before and after "Guardar". Closing is checked to leave no active transaction
 * on the station's connection.
 */
#include "FoldersFixture.h"
#include "Gestos.h"

#include "support/Controles.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace fldtest;
using zvtest::control;

namespace {

// The fixture's three folders in storedFolders's "NAME|POSITION" form. storedFolders orders its
// rows by name, so this list is sorted too.
const QStringList kStored = {QStringLiteral("FD Comidas|2"), QStringLiteral("FD Desayunos|1"),
                             QStringLiteral("FD Tés|3")};
// The grid's first column for the same three folders. The tests expect the grid to show them in
// name order as well.
const QStringList kNames = {QStringLiteral("FD Comidas"), QStringLiteral("FD Desayunos"),
                            QStringLiteral("FD Tés")};

class FoldersScreen : public zvtest::ThemedTest {
protected:
    // `before` runs on the company before the station connects to it.
    void open(const QString& group, const QString& before = {}) {
        // Every call copies the company again under `group`, so each test starts from the
        // fixture's data. Anything written by an earlier open is gone.
        db = companyDb(company(group));
        // `before` runs through its own connection while the station is not yet connected, so the
        // screen's first read already sees that state.
        if (!before.isEmpty())
            exec(db, before);
        // The station connects only here, after `before` has been applied.
        s = std::make_unique<Screens>(db);
        s->folders.show();
        QApplication::processEvents();
    }
    void showTab(int index) {
        QTabBar* bar = control<QTabWidget>(f(), QStringLiteral("pgcFolders"))->tabBar();
        // Clicks the centre of the tab on its bar rather than setting the index, so the screen
        // reacts as it would to a user's tap. Tab 0 holds the folder grid and tab 1 the article
        // list with its folder chooser.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    QStringList folderChoices() {
        QStringList out;
        for (int i = 0; i < folderList()->count(); ++i)
            out << folderList()->itemText(i);
        return out;
    }
    TfrmFolders& f() { return s->folders; }
    QTableView* grid() { return control<QTableView>(f(), QStringLiteral("wdbFolder")); }
    QTableView* articles() { return control<QTableView>(f(), QStringLiteral("wdbArticulos")); }
    QComboBox* folderList() { return control<QComboBox>(f(), QStringLiteral("dbFolders")); }
    QPushButton* button(const char* name) { return control<QPushButton>(f(), QString::fromLatin1(name)); }
    // The screen and the dialog it opens left no transaction behind.
    void closeAndExpectNothingHeld() {
        tap(button("btnCerrar"));
        EXPECT_FALSE(f().isVisible());
        EXPECT_TRUE(s->ibBd->activeTransactions().empty());
    }

    QString db;
    std::unique_ptr<Screens> s;
};

// Renaming, repositioning, deleting and adding in the grid all stay in memory until "Guardar"
// writes them together.
TEST_F(FoldersScreen, FolderEditsTypedInTheGridAreHeldUntilSaved) {
    open(QStringLiteral("held"));
    ASSERT_EQ(shown(grid()), kNames);

    typeInto(grid(), rowOf(grid(), QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Cenas"));
    typeInto(grid(), rowOf(grid(), QStringLiteral("FD Desayunos")), 1, QStringLiteral("7"));
    // The row must be selected first, since "Eliminar" acts on the selected row.
    tapCell(grid(), rowOf(grid(), QStringLiteral("FD Tés")));
    tap(button("btnEliminarFldr"));
    tap(button("btnNuevoFldr"));
    // "Nuevo" opens an editor on the new row; typeInOpenEditor waits for that editor to appear.
    typeInOpenEditor(grid(), QStringLiteral("FD Postres"));

    // Still the stored three: none of the five gestures above has been written yet.
    EXPECT_EQ(storedFolders(db), kStored) << "written before Guardar";
    tap(button("btnGuardarFldr"));

    // The new folder was given no position, so storedFolders shows its NULL as "-".
    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Cenas|2"), QStringLiteral("FD Desayunos|7"),
                                              QStringLiteral("FD Postres|-")}));
    // The renamed folder keeps its id; the new one took the generator's latest value.
    EXPECT_EQ(
        column(db, QStringLiteral(
                       "SELECT ZORVAN_OVT_FOLDERS_ID FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE = 'FD Cenas'")),
        QVariantList{kComidas});
    // GEN_ID with a step of 0 reads the generator's current value without drawing a new one. It
    // must equal the new folder's id.
    EXPECT_EQ(
        column(db, QStringLiteral(
                       "SELECT ZORVAN_OVT_FOLDERS_ID FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE = 'FD Postres'")),
        column(db, QStringLiteral("SELECT GEN_ID(ZORVAN_OVT_ID, 0) FROM RDB$DATABASE")));
    // A deleted folder leaves its article rows behind.
    EXPECT_EQ(storedArticles(db, kTes), QList<int>{kTeVerde});
    // After saving, the grid re-sorts by name, so "FD Postres" ends up last.
    EXPECT_EQ(shown(grid()), (QStringList{QStringLiteral("FD Cenas"), QStringLiteral("FD Desayunos"),
                                          QStringLiteral("FD Postres")}));
}

// Leaving the grid's tab or closing the screen throws away edits that were never saved.
TEST_F(FoldersScreen, SwitchingTabsOrClosingDiscardsUnsavedEdits) {
    open(QStringLiteral("discard"));
    typeInto(grid(), rowOf(grid(), QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Otro"));
    tap(button("btnNuevoFldr"));
    typeInOpenEditor(grid(), QStringLiteral("FD Nuevo"));
    ASSERT_EQ(shown(grid()).size(), 4);

    showTab(1);
    // The chooser on tab 1 lists only stored names, so neither "FD Otro" nor "FD Nuevo" appears.
    EXPECT_EQ(folderChoices(), kNames);
    showTab(0);
    EXPECT_EQ(shown(grid()), kNames);
    // A save after coming back must find nothing pending and write nothing.
    tap(button("btnGuardarFldr"));
    EXPECT_EQ(storedFolders(db), kStored);

    typeInto(grid(), rowOf(grid(), QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Otro"));
    // Second round: an edit is pending when "Cerrar" is tapped, and showing the screen again reads
    // the stored rows.
    tap(button("btnCerrar"));
    ASSERT_FALSE(f().isVisible());
    EXPECT_TRUE(s->ibBd->activeTransactions().empty());
    f().show();
    QApplication::processEvents();
    EXPECT_EQ(shown(grid()), kNames);
    EXPECT_EQ(storedFolders(db), kStored);
}

// Another station saves folders while this one edits them: "Guardar" says so with a warning and
// the grid shows the folders as read again (what is kept of the edits is the editor's concern).
TEST_F(FoldersScreen, SaveAfterAnotherStationSavedShowsTheNoticeAndTheRowsReadAgain) {
    open(QStringLiteral("other"));
    typeInto(grid(), rowOf(grid(), QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Cenas"));
    // This update commits through its own connection. The station's save below therefore meets a
    // row that changed since the station read it.
    exec(db, QStringLiteral("UPDATE ZORVAN_OVT_FOLDERS SET NOMBRE = 'FD Comida corrida' WHERE "
                            "ZORVAN_OVT_FOLDERS_ID = 910302;"));

    QStringList seen;
    // The answer is queued before the tap, and the text of the message it answers is appended to
    // `seen`.
    answerMessage(QStringLiteral("Aceptar"), &seen);
    tap(button("btnGuardarFldr"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
        << seen.first().toStdString();
    QStringList enPantalla = shown(grid());
    // Sorted so the check does not depend on the order in which the grid shows the rows it read
    // again.
    enPantalla.sort();
    EXPECT_EQ(enPantalla, (QStringList{QStringLiteral("FD Comida corrida"), QStringLiteral("FD Desayunos"),
                                       QStringLiteral("FD Tés")}));
    closeAndExpectNothingHeld();
}

TEST_F(FoldersScreen, AddingTheErpLinesHoldsAFolderForEachLineWithoutOne) {
    open(QStringLiteral("lineas"));
    QStringList missing;
    // Line names that no folder has yet, ordered by name. A NULL folder name is excluded because
    // NOT IN against a NULL would match nothing.
    for (const QVariant& v :
         column(db, QStringLiteral("SELECT NOMBRE FROM LINEAS_ARTICULOS WHERE NOMBRE NOT IN "
                                   "(SELECT NOMBRE FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE IS NOT "
                                   "NULL) ORDER BY NOMBRE")))
        missing << v.toString();
    ASSERT_TRUE(missing.contains(QStringLiteral("FD Cafés")));
    // The line kLineaTes shares its name with the folder kTes, so it must not be offered again.
    ASSERT_FALSE(missing.contains(QStringLiteral("FD Tés"))) << "a folder has that name";

    QStringList seen;
    // Answering "No" to the confirmation must leave the grid exactly as it was.
    answerMessage(QStringLiteral("No"), &seen);
    tap(button("btnAgregaLinea"));
    EXPECT_EQ(seen, QStringList{QStringLiteral("¿Confirma agregar las lineas como folders?")});
    EXPECT_EQ(shown(grid()), kNames);

    seen.clear();
    answerMessage(QStringLiteral("Si"), &seen);
    answerMessage(QStringLiteral("Aceptar"), &seen);
    tap(button("btnAgregaLinea"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("¿Confirma agregar las lineas como folders?"),
                                 QStringLiteral("Se agregaron los datos, correctamente.")}));
    // The new folders are appended after the existing rows, in the name order of the query.
    EXPECT_EQ(shown(grid()), kNames + missing);
    for (int r = kNames.size(); r < shown(grid()).size(); ++r)
        EXPECT_EQ(grid()->model()->index(r, 1).data().toInt(), 1) << "row " << r;
    EXPECT_EQ(storedFolders(db), kStored) << "written before Guardar";

    tap(button("btnGuardarFldr"));
    // `want` is kStored plus the new rows. Both lists are sorted before comparing so the order in
    // which `want` was built does not matter.
    QStringList want = kStored;
    for (const QString& n : missing)
        want << n + QStringLiteral("|1");
    QStringList got = storedFolders(db);
    want.sort();
    got.sort();
    EXPECT_EQ(got, want);

    // Every line has its folder now: nothing more is added, and the notice still comes.
    seen.clear();
    // Third round: the question and the notice both still appear, but the grid gains no rows.
    answerMessage(QStringLiteral("Si"), &seen);
    answerMessage(QStringLiteral("Aceptar"), &seen);
    tap(button("btnAgregaLinea"));
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(shown(grid()).size(), want.size());
}

// Unlike grid edits, removing an article asks first and then writes at once, with no "Guardar".
TEST_F(FoldersScreen, RemovingAnArticleAsksAndWritesAtOnce) {
    open(QStringLiteral("quitar"));
    showTab(1);
    // The folder is chosen by its text in the chooser, which loads that folder's articles.
    folderList()->setCurrentIndex(folderList()->findText(QStringLiteral("FD Desayunos")));
    // The row of an article gone from the catalogue has no name, and sorts first.
    ASSERT_EQ(shown(articles()), (QStringList{QString(), QStringLiteral("FD Café americano")}));

    QStringList seen;
    // Row 1 is "FD Café americano"; row 0 is the nameless row of kArticuloPerdido.
    tapCell(articles(), 1);
    answerMessage(QStringLiteral("No"), &seen);
    tap(button("btnQuitar"));
    // Answering "No" keeps both article rows.
    EXPECT_EQ(storedArticles(db, kDesayunos), (QList<int>{kAmericano, kArticuloPerdido}));

    answerMessage(QStringLiteral("Si"), &seen);
    tap(button("btnQuitar"));
    EXPECT_EQ(storedArticles(db, kDesayunos), QList<int>{kArticuloPerdido});
    // The chooser stays on the same folder after a removal, and the list shows what is left in it.
    EXPECT_EQ(folderList()->currentText(), QStringLiteral("FD Desayunos"));
    EXPECT_EQ(shown(articles()), QStringList{QString()});

    // The row of an article missing from ARTICULOS can be removed the same way.
    tapCell(articles(), 0);
    answerMessage(QStringLiteral("Si"), &seen);
    tap(button("btnQuitar"));
    EXPECT_TRUE(storedArticles(db, kDesayunos).isEmpty());
    // All three removals asked the same question, including the one answered "No".
    EXPECT_EQ(seen, QStringList(3, QStringLiteral("¿Confirma eliminar el registro seleccionado?")));

    // Nothing left to remove: no question, nothing happens.
    tap(button("btnQuitar"));
    // Removals in one folder leave another folder's article rows untouched.
    EXPECT_EQ(storedArticles(db, kTes), QList<int>{kTeVerde});
    closeAndExpectNothingHeld();
}

// A company with no folders at all. They are deleted before the station connects.
TEST_F(FoldersScreen, ArticlesTabWithoutFoldersOffersNothing) {
    db = companyDb(company(QStringLiteral("sinfolders")));
    exec(db, QStringLiteral("DELETE FROM ZORVAN_OVT_FOLDERS;"));
    s = std::make_unique<Screens>(db);
    s->folders.show();
    showTab(1);
    EXPECT_EQ(folderList()->count(), 0);
    EXPECT_EQ(articles()->model()->rowCount(), 0);
    // With no folder chosen, neither "Agregar" nor "Quitar" may show any dialog.
    tap(button("btnAddArtFolder"));
    tap(button("btnQuitar"));
    EXPECT_TRUE(ui::shownModals().isEmpty()) << ui::shownModals().join(u',').toStdString();
}

} // namespace

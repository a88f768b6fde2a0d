#include "FoldersFixture.h"
#include "Gestos.h"

#include "db/Error.h"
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

namespace {

const QStringList kStored = {QStringLiteral("FD Comidas|2"), QStringLiteral("FD Desayunos|1"),
                             QStringLiteral("FD Tés|3")};
const QStringList kNames = {QStringLiteral("FD Comidas"), QStringLiteral("FD Desayunos"),
                            QStringLiteral("FD Tés")};

class FoldersScreen : public zvtest::ThemedTest {
protected:
    // `before` runs on the company before the station connects to it.
    void open(const QString& group, const QString& before = {}) {
        db = companyDb(company(group));
        if (!before.isEmpty())
            exec(db, before);
        s = std::make_unique<Screens>(db);
        s->folders.show();
        QApplication::processEvents();
    }
    void showTab(int index) {
        QTabBar* bar = s->folders.pgcFolders->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    QStringList folderChoices() const {
        QStringList out;
        for (int i = 0; i < s->folders.dbFolders->count(); ++i)
            out << s->folders.dbFolders->itemText(i);
        return out;
    }
    TfrmFolders& f() { return s->folders; }

    QString db;
    std::unique_ptr<Screens> s;
};

TEST_F(FoldersScreen, FolderEditsAreHeldUntilGuardar) {
    open(QStringLiteral("held"));
    ASSERT_EQ(shown(f().wdbFolder), kNames);

    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Comidas")), 0,
             QStringLiteral("FD Cenas"));
    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Desayunos")), 1, QStringLiteral("7"));
    tapCell(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Tés")));
    tap(f().btnEliminarFldr);
    tap(f().btnNuevoFldr);
    typeInOpenEditor(f().wdbFolder, QStringLiteral("FD Postres"));

    EXPECT_EQ(storedFolders(db), kStored) << "written before Guardar";
    tap(f().btnGuardarFldr);

    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Cenas|2"), QStringLiteral("FD Desayunos|7"),
                                              QStringLiteral("FD Postres|-")}));
    // The renamed folder keeps its id; the new one took the generator's latest value.
    EXPECT_EQ(
        column(db, QStringLiteral(
                       "SELECT ZORVAN_OVT_FOLDERS_ID FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE = 'FD Cenas'")),
        QVariantList{kComidas});
    EXPECT_EQ(
        column(db, QStringLiteral(
                       "SELECT ZORVAN_OVT_FOLDERS_ID FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE = 'FD Postres'")),
        column(db, QStringLiteral("SELECT GEN_ID(ZORVAN_OVT_ID, 0) FROM RDB$DATABASE")));
    // A deleted folder leaves its article rows behind.
    EXPECT_EQ(storedArticles(db, kTes), QList<int>{kTeVerde});
    EXPECT_EQ(shown(f().wdbFolder), (QStringList{QStringLiteral("FD Cenas"), QStringLiteral("FD Desayunos"),
                                                 QStringLiteral("FD Postres")}));
}

TEST_F(FoldersScreen, SwitchingTabsOrClosingDiscardsUnsavedEdits) {
    open(QStringLiteral("discard"));
    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Otro"));
    tap(f().btnNuevoFldr);
    typeInOpenEditor(f().wdbFolder, QStringLiteral("FD Nuevo"));
    ASSERT_EQ(shown(f().wdbFolder).size(), 4);

    showTab(1);
    EXPECT_EQ(folderChoices(), kNames);
    showTab(0);
    EXPECT_EQ(shown(f().wdbFolder), kNames);
    tap(f().btnGuardarFldr);
    EXPECT_EQ(storedFolders(db), kStored);

    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Comidas")), 0, QStringLiteral("FD Otro"));
    tap(f().btnCerrar);
    ASSERT_FALSE(f().isVisible());
    f().show();
    QApplication::processEvents();
    EXPECT_EQ(shown(f().wdbFolder), kNames);
    EXPECT_EQ(storedFolders(db), kStored);
}

// A save that fails half-way keeps every edit and, once the bad value is mended, writes each
// row once (not the rows that had already gone through a second time).
TEST_F(FoldersScreen, FailedGuardarKeepsTheEditsAndWritesThemOnceWhenMended) {
    open(QStringLiteral("mend"));
    tap(f().btnNuevoFldr);
    typeInOpenEditor(f().wdbFolder, QStringLiteral("FD Uno"));
    tap(f().btnNuevoFldr);
    typeInOpenEditor(f().wdbFolder, QStringLiteral("FD Café ☕"));

    EXPECT_THROW(f().btnGuardarFldrClick(), db::Error);
    EXPECT_EQ(storedFolders(db), kStored);
    ASSERT_GE(rowOf(f().wdbFolder, QStringLiteral("FD Uno")), 0);
    const int bad = rowOf(f().wdbFolder, QStringLiteral("FD Café ☕"));
    ASSERT_GE(bad, 0);

    typeInto(f().wdbFolder, bad, 0, QStringLiteral("FD Dos"));
    tap(f().btnGuardarFldr);
    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Comidas|2"),
                                              QStringLiteral("FD Desayunos|1"), QStringLiteral("FD Dos|-"),
                                              QStringLiteral("FD Tés|3"), QStringLiteral("FD Uno|-")}));
}

// Another station saves folders while this one edits them: "Guardar" says so and writes
// nothing; the rows are read again, the user's edits kept where the other station changed
// nothing of them; the next "Guardar" stores them beside what the other station did.
TEST_F(FoldersScreen, GuardarNeverWritesOverWhatAnotherStationSaved) {
    open(QStringLiteral("other"));
    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Comidas")), 0,
             QStringLiteral("FD Cenas"));
    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Desayunos")), 1, QStringLiteral("7"));
    tapCell(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Tés")));
    tap(f().btnEliminarFldr);

    exec(db, QStringLiteral(R"SQL(
UPDATE ZORVAN_OVT_FOLDERS SET NOMBRE = 'FD Almuerzos' WHERE ZORVAN_OVT_FOLDERS_ID = 910301;
UPDATE ZORVAN_OVT_FOLDERS SET NOMBRE = 'FD Comida corrida', POSICION = 5 WHERE ZORVAN_OVT_FOLDERS_ID = 910302;
UPDATE ZORVAN_OVT_FOLDERS SET POSICION = 9 WHERE ZORVAN_OVT_FOLDERS_ID = 910303;
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910399, 'FD Otra', 1);
)SQL"));
    const QStringList suyos = {QStringLiteral("FD Almuerzos|1"), QStringLiteral("FD Comida corrida|5"),
                               QStringLiteral("FD Otra|1"), QStringLiteral("FD Tés|9")};

    QStringList seen;
    answerMessage(QStringLiteral("Aceptar"), &seen);
    EXPECT_NO_THROW(f().btnGuardarFldrClick());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.first().startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
        << seen.first().toStdString();
    // The rename of a folder the other station renamed, and the deletion of one it changed.
    EXPECT_TRUE(
        seen.first().contains(QStringLiteral("2 cambios suyos quedaron con el valor de la otra estación")))
        << seen.first().toStdString();
    EXPECT_EQ(storedFolders(db), suyos);
    QStringList enPantalla = shown(f().wdbFolder);
    enPantalla.sort();
    EXPECT_EQ(enPantalla, (QStringList{QStringLiteral("FD Almuerzos"), QStringLiteral("FD Comida corrida"),
                                       QStringLiteral("FD Otra"), QStringLiteral("FD Tés")}));

    tap(f().btnGuardarFldr);
    EXPECT_EQ(storedFolders(db),
              (QStringList{QStringLiteral("FD Almuerzos|7"), QStringLiteral("FD Comida corrida|5"),
                           QStringLiteral("FD Otra|1"), QStringLiteral("FD Tés|9")}));
}

// A commit the ERP refuses (its own check as the transaction commits) keeps every edit held, so
// that "Guardar" once the ERP accepts stores them instead of closing as if saved.
TEST_F(FoldersScreen, RefusedCommitKeepsTheEditsForTheNextGuardar) {
    open(QStringLiteral("refused"), QStringLiteral(R"SQL(
CREATE EXCEPTION E_RECHAZO 'Rechazado por el ERP al confirmar';
CREATE SEQUENCE RECHAZAR_COMMIT;
SET TERM ^ ;
CREATE TRIGGER T_FOLDER_TOCADO FOR ZORVAN_OVT_FOLDERS AFTER INSERT OR UPDATE OR DELETE AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'TOCADO', '1');
END^
CREATE TRIGGER T_RECHAZO ON TRANSACTION COMMIT AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'TOCADO') = '1' AND GEN_ID(RECHAZAR_COMMIT, 0) > 0) THEN
    EXCEPTION E_RECHAZO;
END^
SET TERM ; ^
SET GENERATOR RECHAZAR_COMMIT TO 1;
)SQL"));
    typeInto(f().wdbFolder, rowOf(f().wdbFolder, QStringLiteral("FD Comidas")), 0,
             QStringLiteral("FD Cenas"));
    tap(f().btnNuevoFldr);
    typeInOpenEditor(f().wdbFolder, QStringLiteral("FD Postres"));

    try {
        f().btnGuardarFldrClick();
        ADD_FAILURE() << "the commit went through";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Rechazado por el ERP al confirmar")))
            << e.message().toStdString();
    }
    EXPECT_EQ(storedFolders(db), kStored);
    QStringList enPantalla = shown(f().wdbFolder);
    enPantalla.sort();
    EXPECT_EQ(enPantalla, (QStringList{QStringLiteral("FD Cenas"), QStringLiteral("FD Desayunos"),
                                       QStringLiteral("FD Postres"), QStringLiteral("FD Tés")}));

    // The ERP accepts again (a sequence: seen at once, whatever a transaction's snapshot).
    exec(db, QStringLiteral("SET GENERATOR RECHAZAR_COMMIT TO 0;"));
    tap(f().btnGuardarFldr);
    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Cenas|2"), QStringLiteral("FD Desayunos|1"),
                                              QStringLiteral("FD Postres|-"), QStringLiteral("FD Tés|3")}));
}

TEST_F(FoldersScreen, AgregarLineasMicrosipHoldsAFolderForEachLineWithoutOne) {
    open(QStringLiteral("lineas"));
    QStringList missing;
    for (const QVariant& v :
         column(db, QStringLiteral("SELECT NOMBRE FROM LINEAS_ARTICULOS WHERE NOMBRE NOT IN "
                                   "(SELECT NOMBRE FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE IS NOT "
                                   "NULL) ORDER BY NOMBRE")))
        missing << v.toString();
    ASSERT_TRUE(missing.contains(QStringLiteral("FD Cafés")));
    ASSERT_FALSE(missing.contains(QStringLiteral("FD Tés"))) << "a folder has that name";

    QStringList seen;
    answerMessage(QStringLiteral("No"), &seen);
    tap(f().btnAgregaLinea);
    EXPECT_EQ(seen, QStringList{QStringLiteral("¿Confirma agregar las lineas como folders?")});
    EXPECT_EQ(shown(f().wdbFolder), kNames);

    seen.clear();
    answerMessage(QStringLiteral("Si"), &seen);
    answerMessage(QStringLiteral("Aceptar"), &seen);
    tap(f().btnAgregaLinea);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("¿Confirma agregar las lineas como folders?"),
                                 QStringLiteral("Se agregaron los datos, correctamente.")}));
    EXPECT_EQ(shown(f().wdbFolder), kNames + missing);
    for (int r = kNames.size(); r < shown(f().wdbFolder).size(); ++r)
        EXPECT_EQ(f().wdbFolder->model()->index(r, 1).data().toInt(), 1) << "row " << r;
    EXPECT_EQ(storedFolders(db), kStored) << "written before Guardar";

    tap(f().btnGuardarFldr);
    QStringList want = kStored;
    for (const QString& n : missing)
        want << n + QStringLiteral("|1");
    QStringList got = storedFolders(db);
    want.sort();
    got.sort();
    EXPECT_EQ(got, want);

    // Every line has its folder now: nothing more is added, and the notice still comes.
    seen.clear();
    answerMessage(QStringLiteral("Si"), &seen);
    answerMessage(QStringLiteral("Aceptar"), &seen);
    tap(f().btnAgregaLinea);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(shown(f().wdbFolder).size(), want.size());
}

TEST_F(FoldersScreen, QuitarRemovesTheCurrentArticleAtOnce) {
    open(QStringLiteral("quitar"));
    showTab(1);
    f().dbFolders->setCurrentIndex(f().dbFolders->findText(QStringLiteral("FD Desayunos")));
    // The row of an article gone from the catalogue has no name, and sorts first.
    ASSERT_EQ(shown(f().wdbArticulos), (QStringList{QString(), QStringLiteral("FD Café americano")}));

    QStringList seen;
    tapCell(f().wdbArticulos, 1);
    answerMessage(QStringLiteral("No"), &seen);
    tap(f().btnQuitar);
    EXPECT_EQ(storedArticles(db, kDesayunos), (QList<int>{kAmericano, kArticuloPerdido}));

    answerMessage(QStringLiteral("Si"), &seen);
    tap(f().btnQuitar);
    EXPECT_EQ(storedArticles(db, kDesayunos), QList<int>{kArticuloPerdido});
    EXPECT_EQ(f().dbFolders->currentText(), QStringLiteral("FD Desayunos"));
    EXPECT_EQ(shown(f().wdbArticulos), QStringList{QString()});

    tapCell(f().wdbArticulos, 0);
    answerMessage(QStringLiteral("Si"), &seen);
    tap(f().btnQuitar);
    EXPECT_TRUE(storedArticles(db, kDesayunos).isEmpty());
    EXPECT_EQ(seen, QStringList(3, QStringLiteral("¿Confirma eliminar el registro seleccionado?")));

    // Nothing left to remove: no question, nothing happens.
    tap(f().btnQuitar);
    EXPECT_EQ(storedArticles(db, kTes), QList<int>{kTeVerde});
}

TEST_F(FoldersScreen, ArticlesTabWithoutFoldersOffersNothing) {
    db = companyDb(company(QStringLiteral("sinfolders")));
    exec(db, QStringLiteral("DELETE FROM ZORVAN_OVT_FOLDERS;"));
    s = std::make_unique<Screens>(db);
    s->folders.show();
    showTab(1);
    EXPECT_EQ(f().dbFolders->count(), 0);
    EXPECT_EQ(f().wdbArticulos->model()->rowCount(), 0);
    tap(f().btnAddArtFolder);
    tap(f().btnQuitar);
    EXPECT_TRUE(ui::shownModals().isEmpty()) << ui::shownModals().join(u',').toStdString();
}

} // namespace

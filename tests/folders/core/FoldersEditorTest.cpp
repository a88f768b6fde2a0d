// The folders editor without its screen: the held folder list, its save and what a save does when
// it fails or meets another station's work, and the articles of one folder.
#include "folders/core/EditorFolders.h"
#include "folders/screens/FoldersFixture.h"

#include "db/Database.h"
#include "db/Error.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace fldtest;
using folders::EditorFolders;

namespace {

const QStringList kStored = {QStringLiteral("FD Comidas|2"), QStringLiteral("FD Desayunos|1"),
                             QStringLiteral("FD Tés|3")};
const QString kNombre = QStringLiteral("NOMBRE");

QStringList sorted(QStringList v) {
    v.sort();
    return v;
}

// The editor on a station connection of its own, as the screen holds it.
class FoldersEditor : public ::testing::Test {
protected:
    // `before` runs on the company before the station connects to it.
    void open(const QString& group, const QString& before = {}) {
        db = companyDb(company(group));
        if (!before.isEmpty())
            exec(db, before);
        station = zvtest::connect(db);
        editor = std::make_unique<EditorFolders>(*station);
        editor->abrir();
    }
    int row(const QString& nombre) const {
        const db::RowSet& f = editor->folders();
        for (int r = 0; r < f.rowCount(); ++r)
            if (f.value(r, kNombre).toString() == nombre)
                return r;
        return -1;
    }
    // Types into the folder list as the grid does.
    void set(const QString& nombre, int column, const QVariant& v) {
        const int r = row(nombre);
        ASSERT_GE(r, 0) << nombre.toStdString();
        db::RowSetModel& m = editor->modelo();
        ASSERT_TRUE(m.setData(m.index(r, column), v));
    }
    // Names of the folder rows as the editor holds them, sorted.
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < editor->folders().rowCount(); ++r)
            out << editor->folders().value(r, kNombre).toString();
        return sorted(out);
    }
    QStringList articleNames() const {
        QStringList out;
        for (int r = 0; r < editor->articulos().rowCount(); ++r)
            out << editor->articulos().value(r, kNombre).toString();
        return out;
    }

    QString db;
    std::unique_ptr<db::Database> station;
    std::unique_ptr<EditorFolders> editor;
};

TEST_F(FoldersEditor, SaveWritesTheHeldEditsAndReadsTheFoldersAgain) {
    open(QStringLiteral("core-save"));
    QStringList missing;
    for (const QVariant& v :
         column(db, QStringLiteral("SELECT NOMBRE FROM LINEAS_ARTICULOS WHERE NOMBRE NOT IN "
                                   "(SELECT NOMBRE FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE IS NOT NULL)")))
        missing << v.toString();
    ASSERT_FALSE(missing.isEmpty());
    ASSERT_FALSE(editor->pendiente());

    set(QStringLiteral("FD Comidas"), EditorFolders::kColumnaNombre, QStringLiteral("FD Cenas"));
    set(QStringLiteral("FD Desayunos"), EditorFolders::kColumnaPosicion, 7);
    editor->eliminarFolder(row(QStringLiteral("FD Tés")));
    const int nuevo = editor->nuevoFolder(QStringLiteral("FD Postres"), 4);
    const QVariant id = editor->folders().value(nuevo, QStringLiteral("ZORVAN_OVT_FOLDERS_ID"));
    // "FD Tés" is only held as deleted: its line still has a folder.
    EXPECT_EQ(editor->agregarLineas(), missing.size());
    EXPECT_TRUE(editor->pendiente());
    EXPECT_EQ(storedFolders(db), kStored) << "written before guardar()";

    EXPECT_EQ(editor->guardar(), std::nullopt);
    QStringList want = {QStringLiteral("FD Cenas|2"), QStringLiteral("FD Desayunos|7"),
                        QStringLiteral("FD Postres|4")};
    for (const QString& n : missing)
        want << n + QStringLiteral("|1");
    EXPECT_EQ(sorted(storedFolders(db)), sorted(want));
    EXPECT_EQ(column(db, QStringLiteral("SELECT ZORVAN_OVT_FOLDERS_ID FROM ZORVAN_OVT_FOLDERS WHERE NOMBRE = "
                                        "'FD Postres'")),
              QVariantList{id});
    EXPECT_FALSE(editor->pendiente());
    EXPECT_EQ(names().size(), want.size()) << "read again";
    EXPECT_TRUE(editor->abierto());
}

TEST_F(FoldersEditor, DiscardGivesUpTheEditsAndEndsTheTransaction) {
    open(QStringLiteral("core-discard"));
    set(QStringLiteral("FD Comidas"), EditorFolders::kColumnaNombre, QStringLiteral("FD Otro"));
    editor->nuevoFolder(QStringLiteral("FD Nuevo"));

    editor->descartar();
    EXPECT_TRUE(station->activeTransactions().empty());
    EXPECT_FALSE(editor->abierto());
    EXPECT_EQ(editor->guardar(), std::nullopt);
    EXPECT_EQ(storedFolders(db), kStored) << "a closed editor writes nothing";

    editor->abrir();
    EXPECT_EQ(names(), sorted(QStringList{QStringLiteral("FD Comidas"), QStringLiteral("FD Desayunos"),
                                          QStringLiteral("FD Tés")}));
    EXPECT_FALSE(editor->pendiente());
}

// Another station saves folders while this one edits them: guardar() says so and writes
// nothing; the rows are read again, the edits kept where the other station changed nothing of
// them; the next guardar() stores them beside what the other station did.
TEST_F(FoldersEditor, SaveNeverWritesOverWhatAnotherStationSaved) {
    open(QStringLiteral("core-other"));
    set(QStringLiteral("FD Comidas"), EditorFolders::kColumnaNombre, QStringLiteral("FD Cenas"));
    set(QStringLiteral("FD Desayunos"), EditorFolders::kColumnaPosicion, 7);
    editor->eliminarFolder(row(QStringLiteral("FD Tés")));

    exec(db, QStringLiteral(R"SQL(
UPDATE ZORVAN_OVT_FOLDERS SET NOMBRE = 'FD Almuerzos' WHERE ZORVAN_OVT_FOLDERS_ID = 910301;
UPDATE ZORVAN_OVT_FOLDERS SET NOMBRE = 'FD Comida corrida', POSICION = 5 WHERE ZORVAN_OVT_FOLDERS_ID = 910302;
UPDATE ZORVAN_OVT_FOLDERS SET POSICION = 9 WHERE ZORVAN_OVT_FOLDERS_ID = 910303;
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910399, 'FD Otra', 1);
)SQL"));
    const QStringList suyos = {QStringLiteral("FD Almuerzos|1"), QStringLiteral("FD Comida corrida|5"),
                               QStringLiteral("FD Otra|1"), QStringLiteral("FD Tés|9")};

    std::optional<QString> aviso;
    EXPECT_NO_THROW(aviso = editor->guardar());
    ASSERT_TRUE(aviso.has_value());
    EXPECT_TRUE(aviso->startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
        << aviso->toStdString();
    // The rename of a folder the other station renamed, and the deletion of one it changed.
    EXPECT_TRUE(aviso->contains(QStringLiteral("2 cambios suyos quedaron con el valor de la otra estación")))
        << aviso->toStdString();
    EXPECT_EQ(storedFolders(db), suyos);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("FD Almuerzos"), QStringLiteral("FD Comida corrida"),
                                    QStringLiteral("FD Otra"), QStringLiteral("FD Tés")}));
    EXPECT_TRUE(editor->pendiente()) << "the position of FD Almuerzos is still held";

    EXPECT_EQ(editor->guardar(), std::nullopt);
    EXPECT_EQ(storedFolders(db),
              (QStringList{QStringLiteral("FD Almuerzos|7"), QStringLiteral("FD Comida corrida|5"),
                           QStringLiteral("FD Otra|1"), QStringLiteral("FD Tés|9")}));
}

// A save that fails half-way keeps every edit and, once the bad value is mended, writes each
// row once (not the rows that had already gone through a second time).
TEST_F(FoldersEditor, FailedSaveKeepsTheEditsAndWritesThemOnceWhenMended) {
    open(QStringLiteral("core-mend"));
    editor->nuevoFolder(QStringLiteral("FD Uno"));
    editor->nuevoFolder(QStringLiteral("FD Café ☕"));

    EXPECT_THROW(editor->guardar(), db::Error);
    EXPECT_EQ(storedFolders(db), kStored);
    ASSERT_GE(row(QStringLiteral("FD Uno")), 0);
    EXPECT_TRUE(editor->pendiente());

    set(QStringLiteral("FD Café ☕"), EditorFolders::kColumnaNombre, QStringLiteral("FD Dos"));
    EXPECT_EQ(editor->guardar(), std::nullopt);
    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Comidas|2"),
                                              QStringLiteral("FD Desayunos|1"), QStringLiteral("FD Dos|-"),
                                              QStringLiteral("FD Tés|3"), QStringLiteral("FD Uno|-")}));
}

// A commit the ERP refuses (its own check as the transaction commits) keeps every edit held, so
// that a save once the ERP accepts stores them instead of ending as if saved.
TEST_F(FoldersEditor, RefusedCommitKeepsTheEditsForTheNextSave) {
    open(QStringLiteral("core-refused"), QStringLiteral(R"SQL(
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
    set(QStringLiteral("FD Comidas"), EditorFolders::kColumnaNombre, QStringLiteral("FD Cenas"));
    editor->nuevoFolder(QStringLiteral("FD Postres"));

    try {
        editor->guardar();
        ADD_FAILURE() << "the commit went through";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Rechazado por el ERP al confirmar")))
            << e.message().toStdString();
    }
    EXPECT_EQ(storedFolders(db), kStored);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("FD Cenas"), QStringLiteral("FD Desayunos"),
                                    QStringLiteral("FD Postres"), QStringLiteral("FD Tés")}));

    // The ERP accepts again (a sequence: seen at once, whatever a transaction's snapshot).
    exec(db, QStringLiteral("SET GENERATOR RECHAZAR_COMMIT TO 0;"));
    EXPECT_EQ(editor->guardar(), std::nullopt);
    EXPECT_EQ(storedFolders(db), (QStringList{QStringLiteral("FD Cenas|2"), QStringLiteral("FD Desayunos|1"),
                                              QStringLiteral("FD Postres|-"), QStringLiteral("FD Tés|3")}));
}

TEST_F(FoldersEditor, ArticlesOfAFolderAreReadAnewAndRemovedAtOnce) {
    open(QStringLiteral("core-articles"));
    // Opening the articles gives up the folder edits held so far.
    set(QStringLiteral("FD Comidas"), EditorFolders::kColumnaNombre, QStringLiteral("FD Otro"));
    EXPECT_EQ(editor->abrirArticulos(kDesayunos), kDesayunos);
    EXPECT_EQ(row(QStringLiteral("FD Otro")), -1);
    EXPECT_FALSE(editor->pendiente());
    // The row of an article gone from the catalogue has no name, and sorts first.
    ASSERT_EQ(articleNames(), (QStringList{QString(), QStringLiteral("FD Café americano")}));
    EXPECT_TRUE(editor->quitable(0));
    EXPECT_FALSE(editor->quitable(2));

    editor->quitarArticulo(1);
    EXPECT_EQ(storedArticles(db, kDesayunos), QList<int>{kArticuloPerdido});
    EXPECT_EQ(editor->folderDeArticulos(), kDesayunos);
    EXPECT_EQ(articleNames(), QStringList{QString()});

    // A folder not listed, or none asked for: the first by name.
    for (int id : {0, 123}) {
        EXPECT_EQ(editor->abrirArticulos(id), kComidas) << id;
        EXPECT_TRUE(articleNames().isEmpty());
    }
    editor->leerArticulos(kTes);
    EXPECT_EQ(articleNames(), QStringList{QStringLiteral("FD Té verde")});
    editor->descartar();
    EXPECT_TRUE(station->activeTransactions().empty());
}

} // namespace

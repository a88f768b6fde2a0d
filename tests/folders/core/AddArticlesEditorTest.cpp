// The editor that adds articles to a folder, without its dialog: a choice is written whole or
// not at all.
#include "folders/core/AgregarArticulos.h"
#include "folders/screens/FoldersFixture.h"

#include "db/Database.h"
#include "db/Error.h"

#include <gtest/gtest.h>
#include <memory>

using namespace fldtest;
using folders::AgregarArticulos;

namespace {

int rowOf(const db::RowSet& lista, const QString& dato) {
    for (int r = 0; r < lista.rowCount(); ++r)
        if (lista.value(r, QStringLiteral("DATO")).toString() == dato)
            return r;
    return -1;
}

// An insert the ERP refuses half-way through a choice: "FD Té verde" goes in after "FD Concha"
// (list order), and fails while the sequence RECHAZAR is above 0.
const char* const kRechazo = R"SQL(
CREATE EXCEPTION E_RECHAZO 'Rechazado por el ERP';
CREATE SEQUENCE RECHAZAR;
SET TERM ^ ;
CREATE TRIGGER T_RECHAZO FOR ZORVAN_OVT_FOLDERS_DET BEFORE INSERT AS
BEGIN
  IF (NEW.ARTICULO_ID = 910103 AND GEN_ID(RECHAZAR, 0) > 0) THEN
    EXCEPTION E_RECHAZO;
END^
SET TERM ; ^
SET GENERATOR RECHAZAR TO 1;
)SQL";

TEST(AddArticlesEditor, AFailedAddKeepsNothingOfTheChoiceAndTheNextAddWritesItWhole) {
    const QString db = companyDb(company(QStringLiteral("core-add")));
    exec(db, QString::fromLatin1(kRechazo));
    const std::unique_ptr<db::Database> station = zvtest::connect(db);
    AgregarArticulos editor(*station);
    EXPECT_EQ(editor.abrir(kDesayunos), AgregarArticulos::Tipo::Grupo);
    editor.cargar(AgregarArticulos::Tipo::Articulo);
    const QList<int> held = {kAmericano, kArticuloPerdido};
    const auto choice = [&] {
        return QList<int>{rowOf(editor.lista(), QStringLiteral("FD Té verde")),
                          rowOf(editor.lista(), QStringLiteral("FD Concha"))};
    };
    ASSERT_FALSE(choice().contains(-1));

    exec(db,
         QStringLiteral("INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE) VALUES (910299, 'FD Recién llegado');"));
    ASSERT_EQ(rowOf(editor.lista(), QStringLiteral("FD Recién llegado")), -1);

    EXPECT_THROW(editor.agregar(choice()), db::Error);
    EXPECT_EQ(storedArticles(db, kDesayunos), held);
    // The list was read again in a new transaction (it shows what another station stored
    // meanwhile): both are still offered, and the dialog can go on.
    EXPECT_EQ(editor.tipo(), AgregarArticulos::Tipo::Articulo);
    EXPECT_GE(rowOf(editor.lista(), QStringLiteral("FD Recién llegado")), 0);
    ASSERT_FALSE(choice().contains(-1));
    EXPECT_TRUE(editor.abierto());

    exec(db, QStringLiteral("SET GENERATOR RECHAZAR TO 0;"));
    EXPECT_TRUE(editor.agregar(choice()).isEmpty()) << "articles are not counted";
    EXPECT_EQ(storedArticles(db, kDesayunos), (QList<int>{kAmericano, kTeVerde, kConcha, kArticuloPerdido}));

    editor.descartar();
    EXPECT_TRUE(station->activeTransactions().empty());
    EXPECT_EQ(editor.lista().rowCount(), 0);
}

} // namespace

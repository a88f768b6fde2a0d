#pragma once

#include "db/Database.h"
#include "dialogs/TfrmMensaje.h"
#include "folders/screens/TfrmFolderAddArt.h"
#include "folders/screens/TfrmFolders.h"
#include "support/Peek.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QVariant>
#include <memory>

// A copy of the demo company with the module installed and a small catalogue of its own
// (ids from 910000 on). Every call makes a new copy: the tests write into it.
namespace fldtest {

// Line groups, lines and their articles.
inline constexpr int kGrupoBebidas = 910001; // lines kLineaCafes, kLineaTes
inline constexpr int kGrupoPanes = 910002;   // lines kLineaPanDulce, kLineaSinArticulos
inline constexpr int kGrupoVacio = 910003;   // no lines
inline constexpr int kLineaCafes = 910011;
inline constexpr int kLineaTes = 910012;
inline constexpr int kLineaPanDulce = 910013;
inline constexpr int kLineaSinArticulos = 910014;
inline constexpr int kLineaSuelta = 910015; // in no group
inline constexpr int kAmericano = 910101;   // kLineaCafes
inline constexpr int kLatte = 910102;       // kLineaCafes
inline constexpr int kTeVerde = 910103;     // kLineaTes
inline constexpr int kConcha = 910104;      // kLineaPanDulce
inline constexpr int kDona = 910105;        // kLineaPanDulce
inline constexpr int kBolillo = 910106;     // kLineaPanDulce
inline constexpr int kSuelto = 910107;      // kLineaSuelta
// Articles without a line whose names start alike, for locating.
inline constexpr int kQzCafeUno = 910201;       // "QZCAFE UNO"
inline constexpr int kQzCama = 910202;          // "QZCAMA"
inline constexpr int kQzCafTres = 910203;       // "QzCaf tres"
inline constexpr int kQzCafetera = 910204;      // "qzcafetera"
inline constexpr int kArticuloPerdido = 919999; // in a folder, not in ARTICULOS

// Folders: "FD Desayunos" (position 1) holds kAmericano and kArticuloPerdido; "FD Comidas"
// (position 2) holds nothing; "FD Tés" (position 3), named like the line kLineaTes, holds kTeVerde.
inline constexpr int kDesayunos = 910301;
inline constexpr int kComidas = 910302;
inline constexpr int kTes = 910303;

zvtest::DataFolder company(const QString& group);
QString companyDb(const zvtest::DataFolder& f);

// Reads through a connection and transaction of their own: what another station sees.
using zvtest::column;
inline void exec(const QString& database, const QString& sql) {
    zvtest::runScript(database, sql);
}
// "NAME|POSITION" of every stored folder (NULL written as "-"), ordered by name.
QStringList storedFolders(const QString& database);
// ARTICULO_ID of every article row of a folder, sorted (repeats kept).
QList<int> storedArticles(const QString& database, int folderId);

// The station's connection and the folder screens built on it, as the program owns them.
struct Screens {
    std::unique_ptr<db::Database> ibBd;
    TfrmMensaje mensaje;
    TfrmFolderAddArt addArt;
    TfrmFolders folders;
    explicit Screens(const QString& database);
};

} // namespace fldtest

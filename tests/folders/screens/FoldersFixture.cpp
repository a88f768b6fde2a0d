/*
 * Seeds the catalogue and folders the folder tests share, and reads back what they stored. company
 * builds each group's company through Mundo with three line groups, five lines, eleven articles
 * and three folders. storedFolders and storedArticles query the database file directly, so results
 * do not depend on the screens' own connection. Screens wires one connection and a message object
 * into the add dialog, and the add dialog into the folders screen.
 */
#include "FoldersFixture.h"

#include "support/ModuleCompany.h"
#include "support/Mundo.h"

#include <algorithm>
#include <tuple>

namespace fldtest {

namespace {

// FD Vacío has no lines, FD Sin artículos has no articles, and FD Suelta has group 0. The four QZ
// names carry no line and differ in letter case, for the locate test.
void catalogo(zvtest::Mundo& w) {
    w.grupoLineas(QStringLiteral("FD Bebidas"), kGrupoBebidas);
    w.grupoLineas(QStringLiteral("FD Panes"), kGrupoPanes);
    w.grupoLineas(QStringLiteral("FD Vacío"), kGrupoVacio);
    w.linea(QStringLiteral("FD Cafés"), kGrupoBebidas, kLineaCafes);
    w.linea(QStringLiteral("FD Tés"), kGrupoBebidas, kLineaTes);
    w.linea(QStringLiteral("FD Pan dulce"), kGrupoPanes, kLineaPanDulce);
    w.linea(QStringLiteral("FD Sin artículos"), kGrupoPanes, kLineaSinArticulos);
    w.linea(QStringLiteral("FD Suelta"), 0, kLineaSuelta);
    for (const auto& [id, nombre, linea] :
         {std::tuple{kAmericano, "FD Café americano", kLineaCafes},
          std::tuple{kLatte, "FD Café latte", kLineaCafes}, std::tuple{kTeVerde, "FD Té verde", kLineaTes},
          std::tuple{kConcha, "FD Concha", kLineaPanDulce}, std::tuple{kDona, "FD Dona", kLineaPanDulce},
          std::tuple{kBolillo, "FD Bolillo", kLineaPanDulce}, std::tuple{kSuelto, "FD Suelto", kLineaSuelta},
          std::tuple{kQzCafeUno, "QZCAFE UNO", 0}, std::tuple{kQzCama, "QZCAMA", 0},
          std::tuple{kQzCafTres, "QzCaf tres", 0}, std::tuple{kQzCafetera, "qzcafetera", 0}})
        w.articulo({.nombre = QString::fromUtf8(nombre), .linea = linea, .id = id});
    // kArticuloPerdido is not among the articles created here, so the folder's row for it has no
    // catalogue name.
    w.folder({.nombre = QStringLiteral("FD Desayunos"),
              .posicion = 1,
              .articulos = {kAmericano, kArticuloPerdido},
              .id = kDesayunos});
    w.folder({.nombre = QStringLiteral("FD Comidas"), .posicion = 2, .id = kComidas});
    w.folder({.nombre = QStringLiteral("FD Tés"), .posicion = 3, .articulos = {kTeVerde}, .id = kTes});
}

} // namespace

zvtest::DataFolder company(const QString& group) {
    return zvtest::moduleCompany(group, {}, [](db::Database& d, db::Transaction& t) {
        zvtest::Mundo w(d, t);
        catalogo(w);
    });
}

QString companyDb(const zvtest::DataFolder& f) {
    return f.companyDb(zvtest::kCompanyDemo);
}

// One "NOMBRE|POSICION" string per folder, ordered by name, with <NULL> and - for missing values.
// A folder saved without a position reads "FD Dos|-".
QStringList storedFolders(const QString& database) {
    QStringList out;
    for (const QVariant& v : column(
             database,
             QStringLiteral(
                 "SELECT COALESCE(NOMBRE, '<NULL>') || '|' || COALESCE(CAST(POSICION AS VARCHAR(12)), '-') "
                 "FROM ZORVAN_OVT_FOLDERS ORDER BY NOMBRE")))
        out << v.toString();
    return out;
}

QList<int> storedArticles(const QString& database, int folderId) {
    QList<int> out;
    for (const QVariant& v :
         column(*zvtest::connect(database),
                QStringLiteral(
                    "SELECT ARTICULO_ID FROM ZORVAN_OVT_FOLDERS_DET WHERE ZORVAN_OVT_FOLDERS_ID = :F"),
                {{QStringLiteral("F"), folderId}}))
        out << v.toInt();
    // Sorted so that the order rows were inserted in does not matter.
    std::sort(out.begin(), out.end());
    return out;
}

// addArt takes ibBd and mensaje, and folders takes addArt, so these members must be initialised in
// this order.
Screens::Screens(const QString& database)
    : ibBd(zvtest::connect(database)), mensaje(), addArt(*ibBd, mensaje), folders(*ibBd, mensaje, addArt) {}

} // namespace fldtest

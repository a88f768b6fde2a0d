#include "FoldersFixture.h"

#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "schema/ValidarMetadatos.h"

#include <algorithm>
#include <stdexcept>

namespace fldtest {

namespace {

const char* const kCatalogue = R"SQL(
INSERT INTO GRUPOS_LINEAS (GRUPO_LINEA_ID, NOMBRE) VALUES (910001, 'FD Bebidas');
INSERT INTO GRUPOS_LINEAS (GRUPO_LINEA_ID, NOMBRE) VALUES (910002, 'FD Panes');
INSERT INTO GRUPOS_LINEAS (GRUPO_LINEA_ID, NOMBRE) VALUES (910003, 'FD Vacío');
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE, GRUPO_LINEA_ID) VALUES (910011, 'FD Cafés', 910001);
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE, GRUPO_LINEA_ID) VALUES (910012, 'FD Tés', 910001);
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE, GRUPO_LINEA_ID) VALUES (910013, 'FD Pan dulce', 910002);
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE, GRUPO_LINEA_ID) VALUES (910014, 'FD Sin artículos', 910002);
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE) VALUES (910015, 'FD Suelta');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910101, 'FD Café americano', 910011);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910102, 'FD Café latte', 910011);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910103, 'FD Té verde', 910012);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910104, 'FD Concha', 910013);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910105, 'FD Dona', 910013);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910106, 'FD Bolillo', 910013);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910107, 'FD Suelto', 910015);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE) VALUES (910201, 'QZCAFE UNO');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE) VALUES (910202, 'QZCAMA');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE) VALUES (910203, 'QzCaf tres');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE) VALUES (910204, 'qzcafetera');
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910301, 'FD Desayunos', 1);
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910302, 'FD Comidas', 2);
INSERT INTO ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) VALUES (910303, 'FD Tés', 3);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910301, 910101);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910301, 919999);
INSERT INTO ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID, ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID) VALUES (-1, 910303, 910103);
)SQL";

} // namespace

zvtest::DataFolder company(const QString& group) {
    zvtest::DataFolder f = zvtest::freshDataFolder(group);
    auto d = zvtest::connect(companyDb(f));
    db::Transaction t(*d);
    t.start();
    const auto r = schema::ValidarMetadatos(*d, t, QStringLiteral("SYSDBA"));
    if (r.outcome != schema::MetadataCheck::Outcome::Installed)
        throw std::runtime_error("the module was not installed");
    t.ensureStarted();
    db::ScriptRunner(*d, t).run(QString::fromUtf8(kCatalogue));
    t.commit();
    return f;
}

QString companyDb(const zvtest::DataFolder& f) {
    return f.companyDb(zvtest::kCompanyDemo);
}

QVariantList column(const QString& database, const QString& sql) {
    auto d = zvtest::connect(database);
    db::Transaction t(*d);
    t.start();
    db::Query q(*d, t);
    q.setSql(sql);
    QVariantList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).value();
    return out;
}

void exec(const QString& database, const QString& sql) {
    auto d = zvtest::connect(database);
    db::Transaction t(*d);
    t.start();
    db::ScriptRunner(*d, t).run(sql);
    t.commit();
}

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
         column(database, QStringLiteral("SELECT ARTICULO_ID FROM ZORVAN_OVT_FOLDERS_DET WHERE "
                                         "ZORVAN_OVT_FOLDERS_ID = %1")
                              .arg(folderId)))
        out << v.toInt();
    std::sort(out.begin(), out.end());
    return out;
}

Screens::Screens(const QString& database)
    : ibBd(zvtest::connect(database)), mensaje(), addArt(*ibBd, mensaje), folders(*ibBd, mensaje, addArt) {}

} // namespace fldtest

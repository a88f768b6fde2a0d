#include "kits/exchange/KitsFixture.h"

#include "db/Query.h"
#include "support/ModuleCompany.h"

#include <stdexcept>

namespace kittest {

namespace {

const char* const kCatalogo = R"SQL(
INSERT INTO LINEAS_ARTICULOS (LINEA_ARTICULO_ID, NOMBRE) VALUES (910001, 'KT Línea');
INSERT INTO ROLES_CLAVES_ARTICULOS (ROL_CLAVE_ART_ID, NOMBRE) VALUES (910001, 'KT Rol botón');
INSERT INTO ROLES_CLAVES_ARTICULOS (ROL_CLAVE_ART_ID, NOMBRE) VALUES (910002, 'KT Rol otro');

INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO, ES_ALMACENABLE) VALUES (910001, 'KT Paquete', 910001, 'S', 'N');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO, ES_ALMACENABLE) VALUES (910002, 'KT Paquete dos', 910001, 'S', 'N');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO, ES_ALMACENABLE) VALUES (910003, 'KT Paquete tres', 910001, 'S', 'N');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO, ES_ALMACENABLE) VALUES (910004, 'KT Paquete surtido', 910001, 'S', 'N');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID, ES_JUEGO, ES_ALMACENABLE) VALUES (910005, 'KT Paquete vacío', 910001, 'S', 'N');
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910011, 'KT Papas', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910012, 'KT Refresco', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910013, 'KT Hamburguesa', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910014, 'KT Servilleta', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910015, 'KT Postre', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910016, 'KT Dona', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910021, 'KT Agua mineral', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910022, 'KT Jugo de naranja', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910023, 'KT Ensalada', 910001);
INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (910030, 'KT Café suelto', 910001);

INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910001, 'KTPAQ', 910001, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910002, 'XB2', 910021, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910003, 'XA1', 910021, 910001);
INSERT INTO CLAVES_ARTICULOS (CLAVE_ARTICULO_ID, CLAVE_ARTICULO, ARTICULO_ID, ROL_CLAVE_ART_ID) VALUES (910004, 'YOTRO', 910022, 910002);

INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910001, 910001, 910011, 1);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910002, 910001, 910012, 2);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910003, 910002, 910012, 1);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910004, 910003, 910013, 1);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910005, 910003, 910014, 1);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910006, 910003, 910015, 1);
INSERT INTO JUEGOS_DET (JUEGO_DET_ID, ARTICULO_ID, COMPONENTE_ID, UNIDADES) VALUES (910007, 910004, 910016, 1);

INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES (910001, 910012, 910022);
INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES (910001, 910012, 910021);
INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES (910003, 910013, 910023);
INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) VALUES (910003, 910015, 910021);

/* Lines the database refuses: 7 units, or the key KTFALLA */
ALTER TABLE ZORVAN_OVT_TEMP_DET ADD CONSTRAINT KT_LINEA_RECHAZADA
  CHECK (UNIDADES <> 7 AND (CLAVE_ARTICULO IS NULL OR CLAVE_ARTICULO <> 'KTFALLA'));
)SQL";

// Thirty substitutes of D in K4, named so that their order by name is their order by id.
QString sustitutosD() {
    QString s;
    for (int i = 0; i < 30; ++i) {
        const int id = kPrimerSustitutoD + i;
        s += QStringLiteral(
                 "INSERT INTO ARTICULOS (ARTICULO_ID, NOMBRE, LINEA_ARTICULO_ID) VALUES (%1, 'KT Relleno "
                 "%2', 910001);\n")
                 .arg(id)
                 .arg(i, 2, 10, QLatin1Char('0'));
        s +=
            QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, INTERCAMBIO_ID) "
                           "VALUES (%1, %2, %3);\n")
                .arg(kKitMuchos)
                .arg(kD)
                .arg(id);
    }
    return s;
}

} // namespace

const zvtest::DataFolder& company() {
    static const zvtest::DataFolder f =
        zvtest::moduleCompany(QStringLiteral("kits"), QString::fromUtf8(kCatalogo) + sustitutosD());
    return f;
}

Conexion::Conexion() {
    db = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    tr = std::make_unique<db::Transaction>(*db);
    tr->start();
}

int lineaKit(Conexion& c, int kit, double unidades) {
    const int id = int(c.db->genId(QStringLiteral("ZORVAN_OVT_ID")));
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("insert into ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, "
                            "ARTICULO_ID, UNIDADES, PRECIO_UNITARIO, PRECIO_UNITARIO_IMPTO, PCTJE_DSCTO, "
                            "PRECIO_TOTAL_NETO, PCTJE_COMIS, ROL, POSICION) values (:ID, :ORDEN, :ARTICULO, "
                            ":UNIDADES, 100, 116, 0, 116, 0, 'J', 1)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("ORDEN"), id - 1);
    q.setParam(QStringLiteral("ARTICULO"), kit);
    q.setParam(QStringLiteral("UNIDADES"), unidades);
    q.exec();
    return id;
}

void ponRenglon(Conexion& c, int detalle, int componente, int articulo, double unidades,
                const QVariant& nota) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("insert into ZORVAN_OVT_TEMP_DET_INTERCABIOS (ART_INTERCAMBIO_ID, COMPONENTE_ID, "
                            "ZORVAN_OVT_TEMP_DET_ID, UNIDADES, NOTAS) values (:A, :C, :D, :U, :N)"));
    q.setParam(QStringLiteral("A"), articulo);
    q.setParam(QStringLiteral("C"), componente);
    q.setParam(QStringLiteral("D"), detalle);
    q.setParam(QStringLiteral("U"), unidades);
    q.setParam(QStringLiteral("N"), nota);
    q.exec();
}

Renglones renglones(Conexion& c, int detalle) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("select COMPONENTE_ID, ART_INTERCAMBIO_ID, UNIDADES from "
                            "ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D"));
    q.setParam(QStringLiteral("D"), detalle);
    Renglones r;
    for (q.open(); !q.eof(); q.next()) {
        const std::pair<int, int> k{q.field(0).asInteger(), q.field(1).asInteger()};
        if (r.count(k))
            throw std::runtime_error("two rows of one component and article");
        r[k] = q.field(2).asDouble();
    }
    return r;
}

QVariant nota(Conexion& c, int detalle, int componente, int articulo) {
    db::Query q(*c.db, *c.tr);
    q.setSql(
        QStringLiteral("select NOTAS from ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D "
                       "and COMPONENTE_ID = :C and ART_INTERCAMBIO_ID = :A"));
    q.setParam(QStringLiteral("D"), detalle);
    q.setParam(QStringLiteral("C"), componente);
    q.setParam(QStringLiteral("A"), articulo);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

int cuentaRenglones(Conexion& c, int detalle) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral(
        "select count(*) from ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D"));
    q.setParam(QStringLiteral("D"), detalle);
    q.open();
    return q.field(0).asInteger();
}

std::vector<int> componentes(Conexion& c, int kit) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("select COMPONENTE_ID from JUEGOS_DET where ARTICULO_ID = :K"));
    q.setParam(QStringLiteral("K"), kit);
    std::vector<int> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(q.field(0).asInteger());
    return r;
}

} // namespace kittest

/*
 * Builds a module company with a small kit catalogue once per process, and provides a connection
 * whose transaction is already started. The helpers write exchange rows of a line and read them
 * back through that same transaction. An extra check constraint is added to the company, so tests
 * can make a line's write fail on purpose.
 */
#include "kits/exchange/KitsFixture.h"

#include "db/Query.h"
#include "support/ModuleCompany.h"
#include "support/Mundo.h"

#include <stdexcept>

namespace kittest {

namespace {

// Lines the database refuses: 7 units, or the key KTFALLA.
const char* const kLineaRechazada = R"SQL(
ALTER TABLE ZORVAN_OVT_TEMP_DET ADD CONSTRAINT KT_LINEA_RECHAZADA
  CHECK (UNIDADES <> 7 AND (CLAVE_ARTICULO IS NULL OR CLAVE_ARTICULO <> 'KTFALLA'));
)SQL";

void catalogo(zvtest::Mundo& w) {
    // A single line holds every article, and two key roles are created whose ids are kRolBoton and
    // kRolOtro.
    const int linea = w.linea(QStringLiteral("KT Línea"));
    w.rolClaveArticulo(QStringLiteral("KT Rol botón"), kRolBoton);
    w.rolClaveArticulo(QStringLiteral("KT Rol otro"), kRolOtro);

    const auto articulo = [&](int id, const char* nombre, std::vector<zvtest::Clave> claves = {}) {
        w.articulo(
            {.nombre = QString::fromUtf8(nombre), .claves = std::move(claves), .linea = linea, .id = id});
    };
    articulo(kA, "KT Papas");
    articulo(kB, "KT Refresco");
    articulo(kC1, "KT Hamburguesa");
    articulo(kC2, "KT Servilleta");
    articulo(kC3, "KT Postre");
    articulo(kD, "KT Dona");
    // kX has two keys of the button role and kY one of the other role. The remaining articles have
    // none.
    articulo(kX, "KT Agua mineral", {{"XB2", kRolBoton}, {"XA1", kRolBoton}});
    articulo(kY, "KT Jugo de naranja", {{"YOTRO", kRolOtro}});
    articulo(kZ, "KT Ensalada");
    articulo(kNoJuego, "KT Café suelto");
    // Thirty substitutes of D in K4, named so that their order by name is their order by id.
    for (int i = 0; i < 30; ++i)
        w.articulo({.nombre = QStringLiteral("KT Relleno %1").arg(i, 2, 10, QLatin1Char('0')),
                    .linea = linea,
                    .id = kPrimerSustitutoD + i});

    const auto kit = [&](int id, const char* nombre, std::vector<zvtest::Componente> componentes,
                         std::vector<zvtest::Clave> claves = {}) {
        // Kits are marked as kits and not stockable. Each component pair is (component id, units),
        // for example kB counts 2 in kKit.
        w.articulo({.nombre = QString::fromUtf8(nombre),
                    .claves = std::move(claves),
                    .linea = linea,
                    .juego = true,
                    .almacenable = false,
                    .componentes = std::move(componentes),
                    .id = id});
    };
    kit(kKit, "KT Paquete", {{kA, 1}, {kB, 2}}, {{"KTPAQ", kRolBoton}});
    kit(kKit2, "KT Paquete dos", {{kB, 1}});
    kit(kKit3, "KT Paquete tres", {{kC1, 1}, {kC2, 1}, {kC3, 1}});
    kit(kKitMuchos, "KT Paquete surtido", {{kD, 1}});
    // A kit with no components at all.
    kit(kKitVacio, "KT Paquete vacío", {});

    // Each call offers the third article as a substitute for the second one inside the kit given
    // first.
    w.intercambio(kKit, kB, kY);
    w.intercambio(kKit, kB, kX);
    w.intercambio(kKit3, kC1, kZ);
    w.intercambio(kKit3, kC3, kX);
    for (int i = 0; i < 30; ++i)
        w.intercambio(kKitMuchos, kD, kPrimerSustitutoD + i);
}

} // namespace

const zvtest::DataFolder& company() {
    // The static is built on the first call only. Later calls, and every Conexion, share this one
    // copy.
    static const zvtest::DataFolder f = zvtest::moduleCompany(
        QStringLiteral("kits"), QString::fromUtf8(kLineaRechazada), [](db::Database& d, db::Transaction& t) {
            zvtest::Mundo w(d, t);
            catalogo(w);
        });
    return f;
}

Conexion::Conexion() {
    // Each Conexion opens its own connection to the demo company and starts a transaction, which
    // the helpers below use.
    db = zvtest::connect(company().companyDb(zvtest::kCompanyDemo));
    tr = std::make_unique<db::Transaction>(*db);
    tr->start();
}

int lineaKit(Conexion& c, int kit, double unidades) {
    // A line whose order has no header: the dialog reads the line alone.
    const int id = int(c.db->genId(QStringLiteral("ZORVAN_OVT_ID")));
    zvtest::Mundo w(*c.db, *c.tr);
    return w.lineaOrden(id - 1,
                        {.articulo = kit,
                         .unidades = unidades,
                         .precio = 100,
                         .precioImpto = 116,
                         .total = 116,
                         .rol = QStringLiteral("J"),
                         .id = id},
                        1);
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
    // The note is a QVariant, so a null QVariant can be passed for the NOTAS column.
    q.setParam(QStringLiteral("N"), nota);
    q.exec();
}

// Reads the line's exchange rows into a map keyed by (component, article) and holding the units.
Renglones renglones(Conexion& c, int detalle) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral("select COMPONENTE_ID, ART_INTERCAMBIO_ID, UNIDADES from "
                            "ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D"));
    q.setParam(QStringLiteral("D"), detalle);
    Renglones r;
    for (q.open(); !q.eof(); q.next()) {
        const std::pair<int, int> k{q.field(0).asInteger(), q.field(1).asInteger()};
        // A second row with the same key throws rather than overwriting the first, so a doubled
        // row cannot go unnoticed.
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
    // Returns a null QVariant when the line has no row for that component and article.
    return q.eof() ? QVariant() : q.field(0).value();
}

int cuentaRenglones(Conexion& c, int detalle) {
    db::Query q(*c.db, *c.tr);
    q.setSql(QStringLiteral(
        "select count(*) from ZORVAN_OVT_TEMP_DET_INTERCABIOS where ZORVAN_OVT_TEMP_DET_ID = :D"));
    q.setParam(QStringLiteral("D"), detalle);
    q.open();
    // count(*) always returns one row, so the field can be read without checking eof.
    return q.field(0).asInteger();
}

std::vector<int> componentes(Conexion& c, int kit) {
    db::Query q(*c.db, *c.tr);
    // There is no ORDER BY, so the components come back in whatever order the database returns
    // them.
    q.setSql(QStringLiteral("select COMPONENTE_ID from JUEGOS_DET where ARTICULO_ID = :K"));
    q.setParam(QStringLiteral("K"), kit);
    std::vector<int> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(q.field(0).asInteger());
    return r;
}

} // namespace kittest

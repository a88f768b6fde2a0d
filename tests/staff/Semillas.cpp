#include "staff/Semillas.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/Claves.h"

namespace stafftest {

void usuario(db::Database& d, int id, const QString& nombre, const QString& clave,
             const QStringList& banderas) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_USUARIOS (ZORVAN_OVT_US_ID, USUARIO, CONFIG, MOD_FORMAS, CONFIG_INTER, "
        "REIMPRIMIR, USUARIOS, FOLDERS, VENDEDORES) values (:ID, :USUARIO, :B0, :B1, :B2, :B3, :B4, :B5, "
        ":B6)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("USUARIO"), nombre);
    for (int i = 0; i < 7; ++i) {
        const QString b = banderas.value(i, QStringLiteral("-"));
        q.setParam(QStringLiteral("B%1").arg(i), b == QLatin1String("-") ? QVariant() : QVariant(b));
    }
    q.exec();
    if (!clave.isEmpty())
        schema::guardarClave(d, t, schema::TipoClave::Usuario, id, clave);
    t.commit();
}

void vendedor(db::Database& d, int id, const QString& nombre, std::optional<int> pin, const QString& activo) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral("insert into ZORVAN_OVT_VENDEDORES (ZORVAN_VED_ID, VENDEDOR, ACTIVO) values "
                            "(:ID, :VENDEDOR, :ACTIVO)"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("VENDEDOR"), nombre);
    q.setParam(QStringLiteral("ACTIVO"), activo);
    q.exec();
    if (pin)
        schema::guardarClave(d, t, schema::TipoClave::Vendedor, id, schema::textoPin(*pin));
    t.commit();
}

bool claveGuardada(db::Database& d, const QString& tipo, int id, const QString& texto) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "select SAL, ITERACIONES, CLAVE from ZORVAN_OVT_CLAVES where TIPO = :TIPO and ID = :ID"));
    q.setParam(QStringLiteral("TIPO"), tipo);
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.eof())
        return false;
    return schema::derivarClave(texto, q.field(QStringLiteral("SAL")).asString(),
                                q.field(QStringLiteral("ITERACIONES")).asInteger()) ==
           q.field(QStringLiteral("CLAVE")).asString();
}

} // namespace stafftest

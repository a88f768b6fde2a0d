/*
 * Builds a master company once per process, with the module installed and the test catalog of
 * kits, components and programmed exchanges, then hands each caller a fresh file copy of it so
 * that screens which commit never see another test's changes. programados reads the programmed
 * exchanges of the fixture's ids back as "kit,component,substitute" strings, the same form triple
 * builds, so tests compare sorted string lists.
 */
#include "kits/programming/ProgramacionFixture.h"

#include "support/ModuleCompany.h"
#include "support/Mundo.h"

#include <QDir>
#include <QFile>
#include <stdexcept>
#include <unistd.h>

namespace progtest {
namespace {

// Kits carry the juego flag, the stock kit is also almacenable, and the retired one has status
// "B". Keys use either the principal article role or the second role, which the search by name and
// by key tell apart.
void catalogo(zvtest::Mundo& w) {
    const int principal = w.rolPrincipalArticulo();
    const int otro = w.rolClaveArticulo(QStringLiteral("ZQ Rol otro"), 930001);
    const auto articulo = [&](int id, const char* nombre, bool juego, bool almacenable, const char* estatus,
                              std::vector<zvtest::Clave> claves) {
        w.articulo({.nombre = QString::fromUtf8(nombre),
                    .claves = std::move(claves),
                    .estatus = QLatin1String(estatus),
                    .juego = juego,
                    .almacenable = almacenable,
                    .id = id});
    };
    articulo(kK1, "ZQ Combo uno", true, false, "A", {{"ZQK1", principal}});
    articulo(kK2, "ZQ Combo dos", true, false, "A", {{"ZQK2", principal}});
    articulo(kK3, "ZQ Combo doble", true, false, "A", {});
    articulo(kKitBaja, "ZQ Combo retirado", true, false, "B", {});
    articulo(kKitAlmacenable, "ZQ Combo de almacén", true, true, "A", {});
    articulo(kC, "ZQ Refresco", false, true, "A", {{.texto = "ZQC", .rol = principal, .id = kClaveC}});
    articulo(kD, "ZQ Papas", false, true, "A", {});
    articulo(kX, "ZQ Qzagua", false, true, "A", {{"ZQX1", principal}, {"AZQX", otro}});
    articulo(kY, "ZQ Jugo", false, true, "A", {{"ZQY", principal}});
    articulo(kW, "ZQ Té", false, true, "A", {{"ZQW", otro}});
    articulo(kB, "ZQ Qzagua baja", false, true, "B", {{"ZQB", principal}});

    // A shop's ERP may list a component twice in one kit.
    w.permiteComponentesRepetidos();
    // Tests delete component rows by id: K3's first C is 930004.
    w.componente(kK1, {.articulo = kC, .unidades = 1, .clave = kClaveC, .id = 930001});
    w.componente(kK1, {.articulo = kD, .unidades = 1, .id = 930002});
    w.componente(kK2, {.articulo = kC, .unidades = 2, .clave = kClaveC, .id = 930003});
    // K3 lists C twice as two component rows with their own ids, which the repeated-components
    // permission above allows.
    w.componente(kK3, {.articulo = kC, .unidades = 1, .id = 930004});
    w.componente(kK3, {.articulo = kC, .unidades = 1, .id = 930005});
    w.componente(kK3, {.articulo = kD, .unidades = 1, .id = 930006});

    // The programmed exchanges start as K1's C to X and K3's D to X, so programados begins with
    // these two.
    w.intercambio(kK1, kC, kX);
    w.intercambio(kK3, kD, kX);
}

} // namespace

QString empresa() {
    // The master is built on the first call and reused for every later copy.
    static QString master;
    if (master.isEmpty())
        master = zvtest::moduleCompany(QStringLiteral("kits-programming"), {},
                                       [](db::Database& d, db::Transaction& t) {
                                           zvtest::Mundo w(d, t);
                                           catalogo(w);
                                       })
                     .companyFile(zvtest::kCompanyDemo);
    static int counter = 0;
    // Each copy gets its own directory from the process id and a call counter, so parallel test
    // processes and repeated calls in one process do not share a file.
    const QString dir =
        zvtest::testRoot() + QStringLiteral("/kits-programming-copia-%1-%2").arg(::getpid()).arg(++counter);
    // Clears a directory with the same name left by an earlier process.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    const QString file = dir + QStringLiteral("/DEMO.fdb");
    if (!QFile::copy(master, file))
        throw std::runtime_error("cannot copy the company");
    // The server runs as its own user: it must be able to write the copy.
    QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
    // Returned as host:path, the form that conecta opens.
    return zvtest::host() + QLatin1Char(':') + file;
}

std::unique_ptr<db::Database> conecta(const QString& database) {
    return zvtest::connect(database);
}

QString triple(int kit, int componente, int sustituto) {
    return QStringLiteral("%1,%2,%3").arg(kit).arg(componente).arg(sustituto);
}

QStringList programados(db::Database& d) {
    QStringList out;
    // The id range keeps exchanges of kits outside the fixture out of the result.
    for (const QVariant& v : zvtest::column(
             d, QStringLiteral("SELECT ARTICULO_ID || ',' || COMPONENTE_ID || ',' || INTERCAMBIO_ID "
                               "FROM ZORVAN_OVT_INTERCAMBIOS WHERE ARTICULO_ID BETWEEN 930000 AND "
                               "939999")))
        out << v.toString();
    // Sorted so the database's row order does not matter; repeated rows stay in the list.
    out.sort();
    return out;
}

} // namespace progtest

// devdb: creates the development ERP databases (system database and three companies).
#include "db/Error.h"
#include "devdb/CompanyBuilder.h"
#include "devdb/DbFiles.h"
#include "devdb/Options.h"
#include "devdb/SystemDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

using namespace devdb;

namespace {

// Three specs from one template: NORTE copies DEMO and SUR copies NORTE, each overriding its
// identity, firstId, counts and registers. Fields left alone carry over, so SUR keeps NORTE's zero
// articles and customers.
std::vector<CompanySpec> companies(const Options& o) {
    CompanySpec demo;
    demo.shortName = QStringLiteral("DEMO");
    demo.legalName = QStringLiteral("Café La Tertulia, S.A. de C.V.");
    demo.rfc = QStringLiteral("CTE150101AB1");
    demo.street = QStringLiteral("Av. Insurgentes Sur 1234, Col. Del Valle");
    demo.city = QStringLiteral("Ciudad de México");
    demo.zip = QStringLiteral("03100");
    demo.logo = QColor(0x6F, 0x3B, 0x22);
    demo.firstId = 100;
    demo.articles = o.articles;
    demo.customers = o.customers;
    // Whatever the option asks for, DEMO gets at least 30 sellers.
    demo.sellers = qMax(o.sellers, 30); // more than a page of the seller chooser
    demo.registers = {
        {QStringLiteral("Caja 1 Barra"), QStringLiteral("Almacén general"), QStringLiteral("Matriz"),
         QStringLiteral("A")},
        {QStringLiteral("Caja 2 Terraza"), QStringLiteral("Almacén terraza"), QStringLiteral("Terraza"),
         QStringLiteral("B")},
        {QStringLiteral("Caja 3 Para llevar"), QStringLiteral("Almacén general"), QStringLiteral("Matriz"),
         QString()},
    };

    CompanySpec norte = demo;
    norte.shortName = QStringLiteral("NORTE");
    norte.legalName = QStringLiteral("Café La Tertulia del Norte, S.A. de C.V.");
    norte.rfc = QStringLiteral("CTN180315KJ2");
    norte.street = QStringLiteral("Av. Constitución 455 Pte., Col. Centro");
    norte.city = QStringLiteral("Monterrey");
    norte.zip = QStringLiteral("64000");
    norte.logo = QColor(0x1F, 0x4E, 0x79);
    norte.firstId = 5000;
    // Only DEMO takes its article and customer counts from the options; NORTE, and SUR by copy,
    // ask for 0.
    norte.articles = norte.customers = 0;
    norte.sellers = 12;
    // NORTE is prepared for the station only when readyNorte is set; SUR turns it off explicitly.
    norte.station = o.readyNorte;
    norte.registers = {
        {QStringLiteral("Caja Norte 1"), QStringLiteral("Almacén Monterrey"), QStringLiteral("Monterrey"),
         QStringLiteral("N")},
        {QStringLiteral("Caja Norte 2"), QStringLiteral("Almacén Monterrey"), QStringLiteral("Monterrey"),
         QStringLiteral("NB")},
        {QStringLiteral("Caja Norte 3"), QStringLiteral("Almacén Monterrey"), QStringLiteral("Monterrey"),
         QStringLiteral("NC")},
    };

    CompanySpec sur = norte;
    sur.shortName = QStringLiteral("SUR");
    sur.legalName = QStringLiteral("Tertulia Sur Cafetería, S. de R.L. de C.V.");
    sur.rfc = QStringLiteral("TSC200601RT5");
    sur.street = QStringLiteral("Calle 60 No. 491, Col. Centro");
    sur.city = QStringLiteral("Mérida");
    sur.zip = QStringLiteral("97000");
    sur.logo = QColor(0x2E, 0x7D, 0x32);
    sur.firstId = 9000;
    sur.small = true;
    sur.sellers = 6;
    sur.station = false;
    sur.registers = {{QStringLiteral("Caja Sur"), QStringLiteral("Almacén Mérida"), QStringLiteral("Mérida"),
                      QStringLiteral("S")}};
    return {demo, norte, sur};
}

} // namespace

// Exit codes: 0 for help, for success or after dropping the users; 2 for a bad command line; 1 for
// any db::Error or standard exception.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const ParsedOptions parsed = parseOptions(app.arguments());
    if (parsed.help) {
        out << usage();
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        err << parsed.error << "\n" << usage();
        return 2;
    }
    const Options& o = parsed.options;
    try {
        // Dropping the users is a mode of its own: it returns before any folder or database is
        // made.
        if (o.dropErpUsers) {
            dropErpUsers(o);
            return 0;
        }
        QElapsedTimer total;
        total.start();
        makeSharedFolder(o.dir);
        const std::vector<CompanySpec> specs = companies(o);

        std::vector<CompanyEntry> entries;
        // Ids 1, 2 and 3 follow spec order (DEMO, NORTE, SUR), so each CompanyEntry matches its
        // spec by position.
        int id = 0;
        for (const CompanySpec& s : specs)
            entries.push_back({++id, s.shortName, s.legalName});
        QElapsedTimer t;
        t.start();
        // The system database is built before any company database.
        buildSystemDatabase(o, entries);
        out << o.databaseName(QStringLiteral("System/Config.fdb")) << "  (" << t.elapsed() << " ms)\n";
        out.flush();

        // Only the users from erpUsers are passed on; SYSDBA is not among them.
        QStringList roleUsers;
        for (const ErpUser& u : erpUsers())
            roleUsers << u.name;
        for (const CompanySpec& s : specs) {
            t.restart();
            const CompanyCounts n = buildCompany(o, s, roleUsers);
            out << o.databaseName(s.shortName + QStringLiteral(".fdb")) << "  " << n.articles
                << " artículos, " << n.customers << " clientes, " << n.sellers << " vendedores  ("
                << t.elapsed() << " ms)\n";
            // A station summary comes back only for a company that was prepared for the station;
            // it is printed together with the module login.
            if (n.station)
                out << "  " << s.shortName << " lista para tomar pedidos: terminales "
                    << n.station->terminals.join(QStringLiteral(", ")) << "; folders "
                    << n.station->folders.join(QStringLiteral(", ")) << "; " << n.station->exchanges
                    << " intercambios; usuario del módulo " << kModuleUser << " (clave " << kModulePassword
                    << "); " << n.station->sellers << " vendedores con clave\n";
            out.flush();
        }
        out << "Listo en " << total.elapsed() << " ms. Carpeta de datos: " << o.dir << "/\n";
        return 0;
    } catch (const db::Error& e) {
        err << "devdb: " << e.message() << "\n";
        // When the error carries a statement, it is printed cut to its first 2000 characters.
        if (!e.statement().isEmpty())
            err << e.statement().left(2000) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "devdb: " << e.what() << "\n";
        return 1;
    }
}

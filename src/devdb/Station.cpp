/*
 * Fills a company database that has passed the module's install check with the station setup a
 * first run would otherwise ask for: terminals, article folders, kit exchanges, a module user and
 * seller passwords. prepareStation runs the helpers in a fixed order on one transaction and
 * commits only after the last one, so a db::Error thrown by any helper leaves the commit
 * unreached. Each helper reads the company's own rows (registers, cashiers, the default price
 * list, article lines, kit components, sellers) and writes the module's tables from them. The
 * fixed kFolders and kExchanges plans drive what is written, and articleByKey resolves the plans'
 * article keys.
 */
#include "devdb/Station.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/Claves.h"
#include "schema/ValidarMetadatos.h"

#include <vector>

namespace devdb {

namespace {

// One folder of the station's folder grid: the name it shows and the lines it draws articles from,
// taken in the listed order.
struct FolderPlan {
    const char* name;
    std::vector<const char*> lines; // ERP article lines whose active articles it shows
};

// Six folders fit one row of the folder grid; none holds more than a page of 4 x 5.
const FolderPlan kFolders[] = {
    {"Cafés y tés", {"Cafés calientes", "Tés e infusiones", "Extras"}},
    {"Bebidas frías", {"Bebidas frías"}},
    {"Pan y postres", {"Panadería", "Postres"}},
    {"Desayunos", {"Desayunos", "Sándwiches y baguettes"}},
    {"Paquetes", {"Paquetes y combos"}},
    {"Tienda", {"Café en grano", "Abarrotes"}},
};

// One component of one kit and the articles a sale may take in its place; each substitute becomes
// a row of its own, so PAQ01 with CAF01 and two substitutes gives two rows.
struct ExchangePlan {
    const char* kit; // principal keys
    const char* component;
    std::vector<const char*> substitutes;
};

// Five entries with eight substitutes in all (2 + 1 + 2 + 2 + 1), so addExchanges returns 8 when
// every key resolves.
const ExchangePlan kExchanges[] = {
    {"PAQ01", "CAF01", {"CAF09", "TE01"}}, {"PAQ01", "FRI06", {"FRI04"}},
    {"PAQ02", "CAF01", {"CAF09", "TE01"}}, {"PAQ02", "PAN01", {"PAN02", "PAN06"}},
    {"PAQ03", "CAF05", {"CAF06"}},
};

// The plan literals carry accented text, so they are read as UTF-8.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Returns the first column of every row as text, in the query's own order; no rows give an empty
// list.
QStringList column(db::Database& d, db::Transaction& tr, const QString& sql) {
    db::Query q(d, tr);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}

// Resolves a key of the role given in the query to an article id; when no row matches it throws a
// db::Error naming the key, which stops the whole station setup before its commit. If several rows
// match, the first one read is used.
int articleByKey(db::Database& d, db::Transaction& tr, const QString& key) {
    db::Query q(d, tr);
    q.setSql(QStringLiteral(
        "select articulo_id from claves_articulos where clave_articulo = :clave and rol_clave_art_id = 17"));
    q.setParam(QStringLiteral("clave"), key);
    q.open();
    if (q.eof())
        throw db::Error(QStringLiteral("devdb: no hay artículo con la clave %1").arg(key));
    return q.field(0).asInteger();
}

// The first register's terminal prints to the PDF queue that scripts/demo.sh makes under this
// name; the others print nothing. Without that queue the station says its printer is missing.
const char* const kDemoPrinter = "ZorvanDemo";

// Creates one terminal per register, in name order, and returns the register names for the
// summary. Cashiers are dealt out in turn: with three registers and two cashiers, registers 0, 1
// and 2 get cashiers 0, 1 and 0.
QStringList addTerminals(db::Database& d, db::Transaction& tr) {
    // Names read back from the company, so that the terminal's joins by name match exactly.
    const QStringList registers = column(d, tr, QStringLiteral("select nombre from cajas order by nombre"));
    const QStringList cashiers = column(d, tr, QStringLiteral("select nombre from cajeros order by nombre"));
    const QStringList lists =
        column(d, tr, QStringLiteral("select nombre from precios_empresa where es_predet = 'S'"));
    // At least one register and one cashier are needed, and exactly one default price list; the i
    // % cashiers.size() below would divide by zero without cashiers.
    if (registers.isEmpty() || cashiers.isEmpty() || lists.size() != 1)
        throw db::Error(QStringLiteral("devdb: la empresa no tiene cajas, cajeros o lista de precios base"));
    db::Query q(d, tr);
    // The panel sizes 1 x 6 for folders and 4 x 5 for products match the limits kFolders keeps;
    // status 'L' and one copy are the same for every terminal.
    q.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID, CAJA, CAJERO, PRECIO_EMPRESA, "
        "PANEL_FLDR_FILA, PANEL_FLDR_COLUMNA, PANEL_PROD_FILA, PANEL_PROD_COLUMNA, IMPRESORA, ESTATUS, "
        "NUM_COPIAS) values (gen_id(ZORVAN_OVT_ID, 1), :CAJA, :CAJERO, :PRECIO_EMPRESA, 1, 6, 4, 5, "
        ":IMPRESORA, 'L', 1)"));
    for (int i = 0; i < registers.size(); ++i) {
        q.setParam(QStringLiteral("CAJA"), registers.at(i));
        q.setParam(QStringLiteral("CAJERO"), cashiers.at(i % cashiers.size()));
        q.setParam(QStringLiteral("PRECIO_EMPRESA"), lists.first());
        // Only the first register in name order prints; every other terminal gets NINGUNA.
        q.setParam(QStringLiteral("IMPRESORA"), i == 0 ? u(kDemoPrinter) : QStringLiteral("NINGUNA"));
        q.exec();
    }
    return registers;
}

// Creates the folders in plan order with positions 1 to 6 and fills each with the active articles
// of its lines: lines in plan order, articles by name within each line. Returns the folder names.
QStringList addFolders(db::Database& d, db::Transaction& tr) {
    db::Query folder(d, tr);
    folder.setSql(QStringLiteral("insert into ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID, NOMBRE, POSICION) "
                                 "values (:ID, :NOMBRE, :POSICION)"));
    db::Query articles(d, tr);
    articles.setSql(QStringLiteral(
        "select a.articulo_id from articulos a join lineas_articulos l on l.linea_articulo_id = "
        "a.linea_articulo_id where l.nombre = :linea and a.estatus = 'A' order by a.nombre"));
    // -1: the table's trigger draws the id, as the folders screen does.
    db::Query article(d, tr);
    article.setSql(
        QStringLiteral("INSERT INTO ZORVAN_OVT_FOLDERS_DET  (ZORVAN_OVT_FOLDERS_DET_ID, "
                       "ZORVAN_OVT_FOLDERS_ID, ARTICULO_ID)  VALUES (-1, :n_FolderId, :n_ArticuloId)"));
    QStringList names;
    int position = 0;
    for (const FolderPlan& f : kFolders) {
        // The folder's id is drawn here rather than by a trigger, because every detail row
        // inserted below must reference it.
        const int id = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
        folder.setParam(QStringLiteral("ID"), id);
        folder.setParam(QStringLiteral("NOMBRE"), u(f.name));
        folder.setParam(QStringLiteral("POSICION"), ++position);
        folder.exec();
        std::vector<int> ids;
        for (const char* line : f.lines) {
            articles.setParam(QStringLiteral("linea"), u(line));
            for (articles.open(); !articles.eof(); articles.next())
                ids.push_back(articles.field(0).asInteger());
            // Closed so that the same query can be reopened with the next line's parameter.
            articles.close();
        }
        // A folder must hold at least one article; otherwise this throws, with the folder row
        // already inserted but the commit never reached.
        if (ids.empty())
            throw db::Error(QStringLiteral("devdb: el folder %1 quedaría vacío").arg(u(f.name)));
        for (const int a : ids) {
            article.setParam(QStringLiteral("n_FolderId"), id);
            article.setParam(QStringLiteral("n_ArticuloId"), a);
            article.exec();
        }
        names << u(f.name);
    }
    return names;
}

// For each plan entry, checks in juegos_det that the component belongs to the kit, then writes one
// exchange row per substitute. Returns the number of rows written. A key with no article, or a
// component outside its kit, throws.
int addExchanges(db::Database& d, db::Transaction& tr) {
    db::Query inKit(d, tr);
    inKit.setSql(QStringLiteral(
        "select count(*) from juegos_det where articulo_id = :kit and componente_id = :componente"));
    db::Query insert(d, tr);
    insert.setSql(QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, COMPONENTE_ID, "
                                 "INTERCAMBIO_ID) VALUES (:ARTICULO_ID, :COMPONENTE_ID, :INTERCAMBIO_ID)"));
    int n = 0;
    for (const ExchangePlan& e : kExchanges) {
        const int kit = articleByKey(d, tr, u(e.kit));
        const int component = articleByKey(d, tr, u(e.component));
        inKit.setParam(QStringLiteral("kit"), kit);
        inKit.setParam(QStringLiteral("componente"), component);
        // count(*) always yields one row, so field(0) is read without an eof check.
        inKit.open();
        const bool found = inKit.field(0).asInteger() > 0;
        inKit.close();
        if (!found)
            throw db::Error(QStringLiteral("devdb: %1 no es componente de %2").arg(u(e.component), u(e.kit)));
        for (const char* s : e.substitutes) {
            insert.setParam(QStringLiteral("ARTICULO_ID"), kit);
            insert.setParam(QStringLiteral("COMPONENTE_ID"), component);
            // Substitute keys are resolved one at a time; a missing one throws after the earlier
            // rows of the same entry were inserted, before the commit is reached.
            insert.setParam(QStringLiteral("INTERCAMBIO_ID"), articleByKey(d, tr, u(s)));
            insert.exec();
            ++n;
        }
    }
    return n;
}

// The password goes in as the module keeps it: a salted key in ZORVAN_OVT_CLAVES.
void addModuleUser(db::Database& d, db::Transaction& tr) {
    // The same generator id keys the user row and the password stored for it through guardarClave.
    const int id = int(d.genId(QStringLiteral("ZORVAN_OVT_ID")));
    db::Query q(d, tr);
    // All seven permission columns are set to 'S' for this user.
    q.setSql(QStringLiteral(
        "insert into ZORVAN_OVT_USUARIOS (ZORVAN_OVT_US_ID, USUARIO, CONFIG, MOD_FORMAS, CONFIG_INTER, "
        "REIMPRIMIR, USUARIOS, FOLDERS, VENDEDORES) values (:ID, :USUARIO, 'S', 'S', 'S', 'S', 'S', 'S', "
        "'S')"));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("USUARIO"), u(kModuleUser));
    q.exec();
    schema::guardarClave(d, tr, schema::TipoClave::Usuario, id, u(kModulePassword));
}

// Takes the first kModuleSellers sellers by name, enters them in the module under their own
// vendedor_id and gives each a PIN in steps of kSellerPasswordStep: with four sellers, 1111, 2222,
// 3333 and 4444. A company with fewer sellers gets fewer entries; the return value counts the
// sellers that got a PIN.
int addSellers(db::Database& d, db::Transaction& tr) {
    db::Query sellers(d, tr);
    sellers.setSql(QStringLiteral("select vendedor_id, nombre from vendedores order by nombre"));
    struct Seller {
        int id;
        QString name;
    };
    std::vector<Seller> chosen;
    // Stops after kModuleSellers rows or at the end of the table, whichever comes first; the list
    // is read in full and closed before any insert.
    for (sellers.open(); !sellers.eof() && chosen.size() < size_t(kModuleSellers); sellers.next())
        chosen.push_back({sellers.field(0).asInteger(), sellers.field(1).asString()});
    sellers.close();
    // The seller's own id, as the sellers screen loads them.
    db::Query q(d, tr);
    q.setSql(QStringLiteral("insert into ZORVAN_OVT_VENDEDORES (ZORVAN_VED_ID, VENDEDOR, ACTIVO) "
                            "values (:ID, :VENDEDOR, 'S')"));
    int i = 0;
    for (const Seller& s : chosen) {
        q.setParam(QStringLiteral("ID"), s.id);
        q.setParam(QStringLiteral("VENDEDOR"), s.name);
        q.exec();
        // ++i both numbers the PIN and counts the sellers, so the first seller gets
        // textoPin(1111).
        schema::guardarClave(d, tr, schema::TipoClave::Vendedor, s.id,
                             schema::textoPin(++i * kSellerPasswordStep));
    }
    return i;
}

} // namespace

// Requires the metadata check to report the module as Installed, then adds terminals, folders,
// exchanges, the module user and sellers in that order, all in tr, and commits once at the end.
StationSummary prepareStation(db::Database& d, db::Transaction& tr) {
    tr.ensureStarted();
    // The check runs as SYSDBA; any outcome other than Installed throws before anything is
    // written.
    const schema::MetadataCheck installed = schema::ValidarMetadatos(d, tr, QStringLiteral("SYSDBA"));
    if (installed.outcome != schema::MetadataCheck::Outcome::Installed)
        throw db::Error(QStringLiteral("devdb: el módulo no se instaló en una base nueva"));
    StationSummary s;
    s.terminals = addTerminals(d, tr);
    s.folders = addFolders(d, tr);
    s.exchanges = addExchanges(d, tr);
    addModuleUser(d, tr);
    s.sellers = addSellers(d, tr);
    tr.commit();
    return s;
}

} // namespace devdb

/*
 * Builds one company database. buildCompany creates the file and runs the table script. writeDemo
 * then pushes the demo catalogue through a CatalogueWriter, and addScaleData adds to it. Only
 * after that are constraints, procedures and grants run. With spec.small, writeDemo keeps only the
 * demo entries flagged small, and it tracks the keys it wrote so that discounts and special prices
 * are added only for rows that exist. The writer hands out ids starting at spec.firstId, and the
 * catalogue generator is moved past the last one at the end.
 */
#include "devdb/CompanyBuilder.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/ScriptRunner.h"
#include "db/Transaction.h"
#include "devdb/CatalogueWriter.h"
#include "devdb/CompanySchema.h"
#include "devdb/DbFiles.h"
#include "devdb/DemoData.h"
#include "devdb/Logo.h"
#include "devdb/Options.h"
#include "devdb/ScaleData.h"

#include <QSet>
#include <cmath>

namespace devdb {

namespace {

// Null C strings mark absent optional fields in the demo tables and become a null QString; any
// other string is read as UTF-8, which the accented demo names need.
QString u(const char* s) {
    return s ? QString::fromUtf8(s) : QString();
}

// Other lists are the list price times a factor, rounded to half a peso as a shop would.
double listPrice(double price, double factor) {
    // Doubling, rounding and halving snaps to the nearest 0.5: 35 × 0.85 = 29.75, doubled 59.5,
    // rounded 60, halved 30.
    return std::round(price * factor * 2.0) / 2.0;
}

// The list price comes first, then one entry per extra list that applies. A list with no lines
// applies to every line; otherwise it applies only when the article's line is among its names.
// Kits pass the kit line, which no demo list names, so kits get only the lists without lines.
std::vector<std::pair<QString, double>> pricesFor(double price, const QString& line) {
    std::vector<std::pair<QString, double>> out{{u(demo::kListPrice), price}};
    for (const demo::PriceList& l : demo::extraPriceLists()) {
        bool applies = l.lines.empty();
        for (const char* name : l.lines)
            applies = applies || u(name) == line;
        if (applies)
            out.emplace_back(u(l.name), listPrice(price, l.factor));
    }
    return out;
}

// Linear search by key. The -1 result means no cap, so the caller leaves discountCap unset instead
// of writing a cap of 0.
double capOf(const char* key) {
    for (const demo::DiscountCap& c : demo::discountCaps())
        if (qstrcmp(c.articleKey, key) == 0)
            return c.percent;
    return -1;
}

// Rows are written after the rows they name: branches before their warehouses, groups before
// lines, lines and price lists before articles, warehouses before registers, and articles and
// customers before special prices. The returned counts cover articles (kits included), customers
// and sellers.
CompanyCounts writeDemo(CatalogueWriter& w, const CompanySpec& spec) {
    CompanyCounts n;
    w.addReferenceData();
    for (const demo::Place& p : demo::places())
        w.addPlace(u(p.city), u(p.state), u(p.stateAbbrev), u(p.country), u(p.countryAbbrev), p.isDefault);

    QSet<QString> warehouses;
    QHash<QString, int> branches;
    for (const CompanySpec::Register& r : spec.registers) {
        // The first branch met becomes the default one, because the map is still empty then. Each
        // branch and warehouse is added once, however many registers share it.
        if (!branches.contains(r.branch))
            branches.insert(r.branch, w.addBranch(r.branch, branches.isEmpty()));
        if (!warehouses.contains(r.warehouse)) {
            w.addWarehouse(r.warehouse, branches.value(r.branch));
            warehouses.insert(r.warehouse);
        }
    }

    w.addPriceList(u(demo::kListPrice), true);
    for (const demo::PriceList& l : demo::extraPriceLists())
        w.addPriceList(u(l.name), false);

    // Only the lines and groups the company's articles use.
    QSet<QString> usedLines{u(demo::kKitLine)};
    // Lines come only from the articles kept. The kit line was seeded above because kits are not
    // in articles().
    for (const demo::Article& a : demo::articles())
        if (a.small || !spec.small)
            usedLines.insert(u(a.line));
    // Each group is added once, in the order its first used line appears in lines(), and always
    // before any line that names it.
    QSet<QString> usedGroups;
    for (const demo::Line& l : demo::lines())
        if (usedLines.contains(u(l.name)) && !usedGroups.contains(u(l.group))) {
            w.addGroup(u(l.group));
            usedGroups.insert(u(l.group));
        }
    for (const demo::Line& l : demo::lines())
        if (usedLines.contains(u(l.name)))
            w.addLine(u(l.name), u(l.group));

    // Only plain article keys go here; kits are left out, so volume discounts and special prices
    // never target a kit.
    QSet<QString> keys;
    for (const demo::Article& a : demo::articles()) {
        if (spec.small && !a.small)
            continue;
        CatalogueWriter::Article r;
        r.key = u(a.key);
        r.name = u(a.name);
        r.line = u(a.line);
        r.unit = u(a.unit);
        r.zeroTax = a.zeroTax;
        if (a.barcode)
            r.barcodes << u(a.barcode);
        if (a.barcode2)
            r.barcodes << u(a.barcode2);
        r.status = QLatin1Char(a.status);
        if (const double cap = capOf(a.key); cap >= 0)
            r.discountCap = cap;
        r.prices = pricesFor(a.price, r.line);
        w.addArticle(r);
        keys.insert(r.key);
        ++n.articles;
    }
    // Kits go on the kit line with unit PAQUETE. Their components are written right after the kit
    // and name article keys as strings.
    for (const demo::Kit& k : demo::kits()) {
        if (spec.small && !k.small)
            continue;
        CatalogueWriter::Article r;
        r.key = u(k.key);
        r.name = u(k.name);
        r.line = u(demo::kKitLine);
        r.unit = QStringLiteral("PAQUETE");
        r.kit = true;
        r.prices = pricesFor(k.price, r.line);
        w.addArticle(r);
        for (const demo::Component& c : k.components)
            w.addKitComponent(r.key, u(c.key), c.units);
        ++n.articles;
    }
    // GRA01, for example, has two rows (from 3 units 5 %, from 6 units 10 %); both are written
    // whenever GRA01 was.
    for (const demo::VolumeDiscount& v : demo::volumeDiscounts())
        if (keys.contains(u(v.articleKey)))
            w.addVolumeDiscount(u(v.articleKey), v.fromUnits, v.percent);

    // At most spec.sellers demo sellers are written, in table order; with the default of 0, none
    // are written here.
    for (const char* s : demo::sellers()) {
        if (n.sellers >= spec.sellers)
            break;
        w.addSeller(u(s));
        ++n.sellers;
    }
    // The small company gets the first two cashiers; the other company gets all three.
    const int cashiers = spec.small ? 2 : int(demo::cashiers().size());
    for (int i = 0; i < cashiers; ++i)
        w.addCashier(u(demo::cashiers()[size_t(i)]));
    for (const CompanySpec::Register& r : spec.registers)
        w.addRegister(r.name, r.warehouse, r.series);

    // walkIn ends as the id of the first customer written, and that id goes to addRegistry. The
    // demo lists the general-public customer first and flags it small, so both sizes start with
    // it.
    int walkIn = 0;
    QSet<QString> customers;
    for (const demo::Customer& c : demo::customers()) {
        if (spec.small && !c.small)
            continue;
        CatalogueWriter::Customer r;
        r.key = u(c.key);
        r.altKey = u(c.altKey);
        r.name = u(c.name);
        r.contact = u(c.contact);
        r.street = u(c.street);
        r.number = u(c.number);
        r.inner = u(c.inner);
        r.colony = u(c.colony);
        r.city = u(c.city);
        r.zip = u(c.zip);
        r.phone = u(c.phone);
        r.email = u(c.email);
        r.rfc = u(c.rfc);
        r.priceList = u(c.priceList);
        r.discount = c.discount;
        r.discountLine = u(c.discountLine);
        const int id = w.addCustomer(r);
        if (walkIn == 0)
            walkIn = id;
        customers.insert(r.key);
        ++n.customers;
    }
    // A special price is written only when both its customer and its article are in this
    // catalogue. The small catalogue keeps neither of the demo customers that have special prices.
    for (const demo::SpecialPrice& p : demo::specialPrices())
        if (customers.contains(u(p.customerKey)) && keys.contains(u(p.articleKey)))
            w.addSpecialPrice(u(p.customerKey), u(p.articleKey), p.price);

    w.addCompanyData(spec.legalName, spec.rfc, spec.street, spec.city, spec.zip,
                     QStringLiteral("55 5555 0100"), QStringLiteral("contacto@latertulia.mx"));
    // An empty JPEG stops the build with db::Error before the registry row is written.
    const QByteArray logo = logoJpeg(spec.logo);
    if (logo.isEmpty())
        throw db::Error(
            QStringLiteral("devdb: no se pudo generar el logotipo JPEG (¿falta el complemento qjpeg?)"));
    w.addRegistry(walkIn, logo);
    return n;
}

} // namespace

// Works in three committed steps: the tables, then the catalogue rows, then constraints,
// procedures and grants. Keys and indexes are therefore built over rows already loaded, and the
// grants name procedures that already exist.
CompanyCounts buildCompany(const Options& o, const CompanySpec& spec, const QStringList& roleUsers) {
    auto d = createDatabase(o, spec.shortName + QStringLiteral(".fdb"));
    db::Transaction tr(*d);
    tr.start();
    db::ScriptRunner run(*d, tr);
    run.run(companyTablesScript(o.requiredCustomerColumns));
    // A snapshot started before the DDL does not see the new tables.
    tr.commit();
    tr.start();

    CatalogueWriter w(*d, tr, spec.firstId);
    CompanyCounts n = writeDemo(w, spec);
    // Scale rows go into the same transaction as the demo rows, after them, and receive the counts
    // so far.
    addScaleData(w, spec, n);
    tr.commit();

    tr.start();
    run.run(companyConstraintsScript(o.requiredCustomerColumns));
    run.run(companyProceduresScript(o.reorderedProcedures ? ProcedureShape::Reordered
                                                          : ProcedureShape::Standard));
    run.run(companyGrantsScript(roleUsers));
    tr.commit();
    // This runs after the commit and outside any transaction. The catalogue generator is set to
    // the writer's last id, so ids drawn from it later continue after the rows written here.
    d->genId(QStringLiteral("ID_CATALOGOS"), w.lastId());
    // The station module is prepared only on request, in a newly started transaction, and its
    // summary is returned in n.station.
    if (spec.station) {
        tr.start();
        n.station = prepareStation(*d, tr);
    }
    d->close();
    return n;
}

} // namespace devdb

/*
 * Fills a company with generated articles, sellers and customers until the counts in n reach the
 * sizes in spec. Each loop keeps its own index i from 1 while the matching count in n goes up, so
 * rows already counted in n reduce how many are added. Every value comes from i through modulo
 * picks in fixed word lists, so repeated runs give the same data. Batching stays on the whole
 * time, with w.flush() called every 48 articles and every 48 customers.
 */
#include "devdb/ScaleData.h"

#include "devdb/CatalogueWriter.h"
#include "devdb/CompanyBuilder.h"
#include "devdb/DemoData.h"

#include <array>
#include <cmath>

namespace devdb {

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Words for names that vary the way a real catalogue does, so that searches by part of a
// name find some articles and not all.
constexpr std::array kNouns = {"Galleta",   "Pan",   "Pastel", "Bebida",    "Café",  "Té",
                               "Mermelada", "Salsa", "Tarta",  "Chocolate", "Barra", "Jugo",
                               "Queso",     "Yogur", "Cereal", "Té helado"};
constexpr std::array kKinds = {"de nuez",   "de avena",    "de vainilla", "de fresa",    "de canela",
                               "de piña",   "de mango",    "de limón",    "de almendra", "de maracuyá",
                               "de cajeta", "de guayaba",  "de jamaica",  "de café",     "de coco",
                               "de higo",   "de tamarindo"};
constexpr std::array kSizes = {"chico",      "mediano", "grande", "familiar",
                               "individual", "250 g",   "500 g",  "1 kg"};
constexpr std::array kUnits = {"PIEZA", "PAQUETE", "BOLSA", "CAJA"};

constexpr std::array kFirstNames = {"Alejandro", "Beatriz",  "Carlos",  "Diana",   "Emilio",    "Fátima",
                                    "Gerardo",   "Hilda",    "Iván",    "Julia",   "Kevin",     "Lorena",
                                    "Manuel",    "Natalia",  "Óscar",   "Paola",   "Raúl",      "Silvia",
                                    "Teodoro",   "Verónica", "Xavier",  "Yesenia", "Zoe",       "Agustín",
                                    "Brenda",    "César",    "Dolores", "Ernesto", "Florencia", "Gonzalo"};
constexpr std::array kSurnames = {"García",   "Martínez", "López",   "González", "Rodríguez", "Hernández",
                                  "Pérez",    "Sánchez",  "Ramírez", "Torres",   "Flores",    "Rivera",
                                  "Gómez",    "Díaz",     "Cruz",    "Morales",  "Reyes",     "Gutiérrez",
                                  "Ortiz",    "Chávez",   "Ruiz",    "Jiménez",  "Mendoza",   "Álvarez",
                                  "Castillo", "Romero",   "Vargas",  "Núñez",    "Ibáñez",    "Peña"};
constexpr std::array kStreets = {"Av. Juárez",   "Calle Hidalgo",    "Av. Morelos",    "Calle Allende",
                                 "Blvd. Zapata", "Calle Matamoros",  "Av. Revolución", "Calle Guerrero",
                                 "Calle Aldama", "Av. Independencia"};
constexpr std::array kColonies = {"Centro",  "Del Valle", "Roma Norte",  "Narvarte",
                                  "Polanco", "San Ángel", "Las Águilas", "Chapultepec"};

// Wraps the index around the list: with the four units, i = 6 gives "BOLSA".
template <typename A> const char* pick(const A& a, qsizetype i) {
    return a[size_t(i % qsizetype(a.size()))];
}

} // namespace

void addScaleData(CatalogueWriter& w, const CompanySpec& spec, CompanyCounts& n) {
    // The kit line is left out, so generated articles fall only into the ordinary lines.
    QStringList lines;
    for (const demo::Line& l : demo::lines())
        if (qstrcmp(l.name, demo::kKitLine) != 0)
            lines << u(l.name);
    // Articles of these two lines also get a wholesale price.
    const QStringList tiendaLines{QStringLiteral("Café en grano"), QStringLiteral("Abarrotes")};
    QStringList cities;
    for (const demo::Place& p : demo::places())
        cities << u(p.city);

    w.setBatching(true);
    // If n.articles already reaches spec.articles, no article is added.
    for (int i = 1; n.articles < spec.articles; ++i, ++n.articles) {
        if (i % 48 == 0)
            w.flush();
        CatalogueWriter::Article a;
        // Example: i = 42 gives the key "A000042".
        a.key = QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
        // The first arg call fills %1 to %3 and the second fills %4; i = 42 gives "Barra de coco
        // 500 g 000042".
        a.name = QStringLiteral("%1 %2 %3 %4")
                     .arg(u(pick(kNouns, i)), u(pick(kKinds, i / 3)), u(pick(kSizes, i / 7)))
                     .arg(i, 6, 10, QLatin1Char('0'));
        a.line = lines.at(i % lines.size());
        a.unit = u(pick(kUnits, i));
        a.zeroTax = i % 5 == 0;
        if (i % 3 == 0)
            a.barcodes << QStringLiteral("750%1").arg(qint64(i) * 7919 % 10000000000LL, 10, 10,
                                                      QLatin1Char('0'));
        // Every 97th article gets status 'B', all others 'A'.
        a.status = i % 97 == 0 ? QLatin1Char('B') : QLatin1Char('A');
        // Prices run from 10 to 299.5 in steps of 0.5; i = 42 gives (1554 % 580) / 2 + 10 = 207.
        const double price = 10.0 + double((i * 37) % 580) / 2.0;
        a.prices.emplace_back(u(demo::kListPrice), price);
        if (i % 4 == 0) // the other lists hold part of the catalogue, as in a real shop
            a.prices.emplace_back(QStringLiteral("Precio empleados"), std::round(price * 0.85 * 2.0) / 2.0);
        if (tiendaLines.contains(a.line))
            a.prices.emplace_back(QStringLiteral("Precio mayoreo"), std::round(price * 0.90 * 2.0) / 2.0);
        w.addArticle(a);
        // Every 40th article also gets a volume discount entry.
        if (i % 40 == 0)
            w.addVolumeDiscount(a.key, 6, 5);
    }

    // The first name follows i and the surname follows i / 7; the padded number keeps seller names
    // unique.
    for (int i = 1; n.sellers < spec.sellers; ++i, ++n.sellers)
        w.addSeller(QStringLiteral("%1 %2 %3")
                        .arg(u(pick(kFirstNames, i)), u(pick(kSurnames, i / 7)))
                        .arg(i, 4, 10, QLatin1Char('0')));

    // Both lists hold 30 names, so nf*ns*ns is 27000.
    const qsizetype nf = qsizetype(kFirstNames.size()), ns = qsizetype(kSurnames.size());
    for (int i = 1; n.customers < spec.customers; ++i, ++n.customers) {
        if (i % 48 == 0)
            w.flush();
        CatalogueWriter::Customer c;
        c.key = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
        // Only even-numbered customers get an alternate key.
        if (i % 2 == 0)
            c.altKey = QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0'));
        // Distinct names for the first nf*ns*ns customers, numbered beyond that.
        c.name =
            QStringLiteral("%1 %2 %3")
                .arg(u(pick(kFirstNames, i)), u(pick(kSurnames, i / nf)), u(pick(kSurnames, i / (nf * ns))));
        // From 27000 on the three picks repeat, so the number keeps the names apart.
        if (i >= nf * ns * ns)
            c.name += QStringLiteral(" %1").arg(i);
        c.street = u(pick(kStreets, i));
        c.number = QString::number(1 + i % 2000);
        c.colony = u(pick(kColonies, i / 10));
        c.city = cities.at(i % cities.size());
        // i % 89999 keeps the zip between 10000 and 99998, always five digits.
        c.zip = QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0'));
        c.phone = QStringLiteral("55 %1").arg(10000000 + i, 8, 10, QLatin1Char('0'));
        w.addCustomer(c);
    }
    // Switched off only after both loops, so articles, sellers and customers all go through the
    // same batching.
    w.setBatching(false);
}

} // namespace devdb

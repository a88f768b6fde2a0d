/*
 * Holds the demo catalogue as constant arrays with static storage, exposed as read-only spans.
 * writeDemo links the rows by text: articles name their line, lines name their group, kits name
 * component keys, customers name a price list, and special prices, volume discounts and caps name
 * article and customer keys. Rows that name an article or customer the catalogue did not write are
 * skipped only where writeDemo checks its written keys; other names go to the writer as they
 * stand. Flags on articles, kits and customers choose what the small catalogue keeps.
 */
#include "devdb/DemoData.h"

namespace devdb::demo {

namespace {

// writeDemo builds groups from the names the lines below carry, not from this table, in the order
// those lines appear.
const Group kGroups[] = {{"Bebidas"}, {"Alimentos"}, {"Tienda"}, {"Paquetes"}};

// Each line names its group. A line is written only when a kept article uses it, apart from the
// kit line, which is always written. In the small catalogue that leaves the hot coffees, cold
// drinks, bakery, desserts, grain coffee and kit lines.
const Line kLines[] = {
    {"Cafés calientes", "Bebidas"}, {"Bebidas frías", "Bebidas"}, {"Tés e infusiones", "Bebidas"},
    {"Panadería", "Alimentos"},     {"Desayunos", "Alimentos"},   {"Sándwiches y baguettes", "Alimentos"},
    {"Postres", "Alimentos"},       {"Café en grano", "Tienda"},  {"Abarrotes", "Tienda"},
    {"Extras", "Bebidas"},          {kKitLine, "Paquetes"},
};

// Prepared food and drinks carry 16 % IVA; bread, grain coffee and groceries 0 %.
const Article kArticles[] = {
    {"CAF01", "Café americano", "Cafés calientes", "TAZA", 35, false, nullptr, nullptr, 'A', true},
    {"CAF02", "Café americano grande", "Cafés calientes", "TAZA", 42, false, nullptr, nullptr, 'A', true},
    {"CAF03", "Espresso sencillo", "Cafés calientes", "TAZA", 30, false, nullptr, nullptr, 'A', true},
    {"CAF04", "Espresso doble", "Cafés calientes", "TAZA", 38, false, nullptr, nullptr, 'A', false},
    {"CAF05", "Capuchino", "Cafés calientes", "TAZA", 48, false, nullptr, nullptr, 'A', true},
    {"CAF06", "Café latte", "Cafés calientes", "TAZA", 48, false, nullptr, nullptr, 'A', true},
    {"CAF07", "Latte de vainilla", "Cafés calientes", "TAZA", 55, false, nullptr, nullptr, 'A', false},
    {"CAF08", "Moka", "Cafés calientes", "TAZA", 55, false, nullptr, nullptr, 'A', false},
    {"CAF09", "Café de olla", "Cafés calientes", "TAZA", 38, false, nullptr, nullptr, 'A', true},
    {"CAF10", "Chocolate caliente", "Cafés calientes", "TAZA", 45, false, nullptr, nullptr, 'A', true},
    {"CAF11", "Macchiato", "Cafés calientes", "TAZA", 40, false, nullptr, nullptr, 'A', false},
    {"CAF12", "Flat white", "Cafés calientes", "TAZA", 52, false, nullptr, nullptr, 'A', false},
    {"FRI01", "Frappé de moka", "Bebidas frías", "VASO", 65, false, nullptr, nullptr, 'A', false},
    {"FRI02", "Frappé de caramelo", "Bebidas frías", "VASO", 65, false, nullptr, nullptr, 'A', false},
    {"FRI03", "Café helado", "Bebidas frías", "VASO", 45, false, nullptr, nullptr, 'A', false},
    {"FRI04", "Limonada natural", "Bebidas frías", "VASO", 35, false, nullptr, nullptr, 'A', false},
    {"FRI05", "Naranjada mineral", "Bebidas frías", "VASO", 38, false, nullptr, nullptr, 'A', false},
    {"FRI06", "Jugo de naranja", "Bebidas frías", "VASO", 40, false, nullptr, nullptr, 'A', false},
    {"FRI07", "Agua natural 600 ml", "Bebidas frías", "PIEZA", 18, false, "7501055300075", "7501055309986",
     'A', true},
    {"FRI08", "Refresco de cola 355 ml", "Bebidas frías", "PIEZA", 25, false, "7501055310883", nullptr, 'A',
     false},
    {"TE01", "Té verde", "Tés e infusiones", "TAZA", 32, false, nullptr, nullptr, 'A', false},
    {"TE02", "Chai latte", "Tés e infusiones", "TAZA", 52, false, nullptr, nullptr, 'A', false},
    {"TE03", "Infusión de manzanilla", "Tés e infusiones", "TAZA", 30, false, nullptr, nullptr, 'A', false},
    {"TE04", "Agua de jamaica", "Tés e infusiones", "VASO", 30, false, nullptr, nullptr, 'A', false},
    {"PAN01", "Concha", "Panadería", "PIEZA", 18, true, nullptr, nullptr, 'A', true},
    {"PAN02", "Cuerno de mantequilla", "Panadería", "PIEZA", 22, true, nullptr, nullptr, 'A', true},
    {"PAN03", "Dona glaseada", "Panadería", "PIEZA", 20, true, nullptr, nullptr, 'A', false},
    {"PAN04", "Oreja", "Panadería", "PIEZA", 18, true, nullptr, nullptr, 'A', false},
    {"PAN05", "Panqué de plátano", "Panadería", "REBANADA", 28, true, nullptr, nullptr, 'A', false},
    {"PAN06", "Croissant", "Panadería", "PIEZA", 30, true, nullptr, nullptr, 'A', true},
    {"PAN07", "Bísquet", "Panadería", "PIEZA", 26, true, nullptr, nullptr, 'A', false},
    {"DES01", "Molletes", "Desayunos", "ORDEN", 65, false, nullptr, nullptr, 'A', false},
    {"DES02", "Chilaquiles verdes", "Desayunos", "ORDEN", 89, false, nullptr, nullptr, 'A', false},
    {"DES03", "Huevos rancheros", "Desayunos", "ORDEN", 85, false, nullptr, nullptr, 'A', false},
    {"DES04", "Hot cakes", "Desayunos", "ORDEN", 75, false, nullptr, nullptr, 'A', false},
    {"DES05", "Fruta con yogur y granola", "Desayunos", "ORDEN", 60, false, nullptr, nullptr, 'A', false},
    {"DES06", "Avena con plátano", "Desayunos", "ORDEN", 55, false, nullptr, nullptr, 'A', false},
    {"DES07", "Enfrijoladas", "Desayunos", "ORDEN", 80, false, nullptr, nullptr, 'S', false},
    {"SAN01", "Sándwich de jamón y queso", "Sándwiches y baguettes", "PIEZA", 70, false, nullptr, nullptr,
     'A', false},
    {"SAN02", "Baguette de pavo", "Sándwiches y baguettes", "PIEZA", 85, false, nullptr, nullptr, 'A', false},
    {"SAN03", "Panini caprese", "Sándwiches y baguettes", "PIEZA", 90, false, nullptr, nullptr, 'A', false},
    {"SAN04", "Cuernito de jamón", "Sándwiches y baguettes", "PIEZA", 55, false, nullptr, nullptr, 'A',
     false},
    {"SAN05", "Torta de milanesa", "Sándwiches y baguettes", "PIEZA", 85, false, nullptr, nullptr, 'A',
     false},
    {"POS01", "Pastel de tres leches", "Postres", "REBANADA", 55, false, nullptr, nullptr, 'A', true},
    {"POS02", "Cheesecake de frutos rojos", "Postres", "REBANADA", 65, false, nullptr, nullptr, 'A', false},
    {"POS03", "Brownie", "Postres", "PIEZA", 40, false, nullptr, nullptr, 'A', false},
    {"POS04", "Galleta de avena", "Postres", "PIEZA", 22, true, nullptr, nullptr, 'A', true},
    {"POS05", "Flan napolitano", "Postres", "PIEZA", 45, false, nullptr, nullptr, 'A', false},
    {"POS06", "Pay de limón", "Postres", "REBANADA", 50, false, nullptr, nullptr, 'A', false},
    {"GRA01", "Café de Chiapas 250 g", "Café en grano", "BOLSA", 120, true, "7506318200011", nullptr, 'A',
     true},
    {"GRA02", "Café de Veracruz 250 g", "Café en grano", "BOLSA", 115, true, "7506318200028", nullptr, 'A',
     true},
    {"GRA03", "Café de Oaxaca 500 g", "Café en grano", "BOLSA", 210, true, "7506318200035", nullptr, 'A',
     false},
    {"GRA04", "Café descafeinado 250 g", "Café en grano", "BOLSA", 130, true, "7506318200042", nullptr, 'A',
     false},
    {"ABA01", "Azúcar mascabado 1 kg", "Abarrotes", "PIEZA", 45, true, "7501026004507", nullptr, 'A', false},
    {"ABA02", "Miel de abeja 500 g", "Abarrotes", "FRASCO", 95, true, "7501026009502", nullptr, 'A', false},
    {"ABA03", "Leche entera 1 l", "Abarrotes", "PIEZA", 28, true, "7501020512345", nullptr, 'A', false},
    {"ABA04", "Termo de acero La Tertulia", "Abarrotes", "PIEZA", 250, false, "7509876500014", nullptr, 'A',
     false},
    {"ABA05", "Taza de cerámica (descontinuada)", "Abarrotes", "PIEZA", 120, false, "7509876500021", nullptr,
     'B', false},
    {"EXT01", "Carga extra de espresso", "Extras", "PIEZA", 12, false, nullptr, nullptr, 'A', false},
    {"EXT02", "Leche deslactosada", "Extras", "PIEZA", 8, false, nullptr, nullptr, 'A', false},
    {"EXT03", "Leche de almendra", "Extras", "PIEZA", 10, false, nullptr, nullptr, 'A', false},
};

// Components pair an article key with the units per kit; each key must match a kArticles key.
// PAQ02, the only kit flagged for the small catalogue, uses CAF01 and PAN01, which are both small
// articles too.
const Component kDesayuno[] = {{"CAF01", 1}, {"DES01", 1}, {"FRI06", 1}};
const Component kCafePan[] = {{"CAF01", 1}, {"PAN01", 1}};
const Component kTarde[] = {{"CAF05", 1}, {"POS01", 1}};
// Units count per kit: this kit holds two of CAF01, two of CAF10 and four of PAN01.
const Component kFamiliar[] = {{"CAF01", 2}, {"CAF10", 2}, {"PAN01", 4}};

// Kit prices are set here, not summed from components: PAQ01 costs 110, while CAF01, DES01 and
// FRI06 list at 35 + 65 + 40 = 140. On the kit line only the employee list applies, so PAQ01 gets
// 110 × 0.85 = 93.5, which is already a half peso and stays 93.5.
const Kit kKits[] = {
    {"PAQ01", "Paquete desayuno", 110, kDesayuno, false},
    {"PAQ02", "Combo café y pan", 45, kCafePan, true},
    {"PAQ03", "Paquete tarde", 95, kTarde, false},
    {"PAQ04", "Paquete familiar", 320, kFamiliar, false},
};

// Columns are city, state, state abbreviation, country, country abbreviation and the default flag.
// Ciudad de México is the only default. Every city a demo customer names appears here; Zapopan is
// used by none.
const Place kPlaces[] = {
    {"Ciudad de México", "Ciudad de México", "CDMX", "México", "MEX", true},
    {"Guadalajara", "Jalisco", "JAL", "México", "MEX", false},
    {"Zapopan", "Jalisco", "JAL", "México", "MEX", false},
    {"Monterrey", "Nuevo León", "NL", "México", "MEX", false},
    {"Puebla", "Puebla", "PUE", "México", "MEX", false},
    {"Querétaro", "Querétaro", "QRO", "México", "MEX", false},
    {"Mérida", "Yucatán", "YUC", "México", "MEX", false},
    {"León", "Guanajuato", "GTO", "México", "MEX", false},
    {"Morelia", "Michoacán", "MICH", "México", "MEX", false},
    {"San Antonio", "Texas", "TX", "Estados Unidos", "USA", false},
};

// C0005 carries a 5 % discount limited to the Panadería line, and C0002 carries 10 % with no line,
// which GET_DSCTO_ART applies to every line. C0007 and C0008 name extra lists, so those strings
// must match kExtraLists exactly. Buying 12 PAN01, C0005 reaches the 8 % volume row, and the two
// compound to 12.6 %. The first row is the general-public customer, flagged small, which becomes
// the walk-in customer.
const Customer kCustomers[] = {
    {"PG", nullptr, "Público en general", nullptr, "Av. Insurgentes Sur", "1234", nullptr, "Del Valle",
     "Ciudad de México", "03100", nullptr, nullptr, "XAXX010101000", nullptr, 0, nullptr, true},
    {"C0001", "OFIREF", "Oficinas Reforma, S.A. de C.V.", "Lic. Patricia Ávila", "Paseo de la Reforma", "250",
     "Piso 12", "Juárez", "Ciudad de México", "06600", "55 5208 1100", "compras@oficinasreforma.mx",
     "ORE090512KJ3", nullptr, 0, nullptr, false},
    {"C0002", "HOTPAL", "Hotel Las Palmas", "Ing. Rodrigo Téllez", "Av. Colón", "501", nullptr, "Centro",
     "Mérida", "97000", "999 924 1010", "alimentos@laspalmas.mx", "HLP110830QW1", nullptr, 10, nullptr, true},
    {"C0003", nullptr, "María Fernanda Núñez", nullptr, "Calle Ámsterdam", "77", "3", "Hipódromo Condesa",
     "Ciudad de México", "06100", "55 1234 5678", "mafer.nunez@correo.mx", "NUFM900214AB1", nullptr, 0,
     nullptr, true},
    {"C0004", "JAPENA", "José Ángel Peña", nullptr, "Av. Vallarta", "3300", nullptr, "Vallarta Poniente",
     "Guadalajara", "44110", "33 3615 0000", nullptr, "PEAJ850101HX2", nullptr, 0, nullptr, false},
    {"C0005", "COLMIR", "Colegio Miraflores", "Mtra. Lucía Orozco", "Calle Niño Perdido", "45", nullptr,
     "Portales", "Ciudad de México", "03300", "55 5539 2200", "cafeteria@miraflores.edu.mx", "CMI950610PL4",
     nullptr, 5, "Panadería", false},
    {"C0006", nullptr, "Librería El Búho", "Sr. Andrés Muñoz", "Av. Juárez", "12", nullptr, "Centro",
     "Puebla", "72000", "222 242 3300", "ventas@elbuho.mx", "LEB030303MN5", nullptr, 0, nullptr, false},
    {"C0007", "CAFUNI", "Cafetería Universitaria", "C.P. Beatriz Saldaña", "Av. Universidad", "3000", nullptr,
     "Copilco", "Ciudad de México", "04510", "55 5622 0000", "cafeteria@universitaria.mx", "CUN000101RT6",
     "Precio mayoreo", 0, nullptr, false},
    {"C0008", nullptr, "Ana Sofía Ibáñez Ruiz", nullptr, "Calle Río Lerma", "18", nullptr, "Cuauhtémoc",
     "Ciudad de México", "06500", "55 8765 4321", "anasofia@tertulia.mx", "IARA920707CD8", "Precio empleados",
     0, nullptr, false},
    {"C0009", "RESGUE", "Restaurante La Güera", "Sra. Guadalupe Zúñiga", "Blvd. Adolfo López Mateos", "1500",
     nullptr, "Jardines del Moral", "León", "37160", "477 773 1200", "compras@laguera.mx", "RGU120415ZX9",
     nullptr, 0, nullptr, false},
    {"C0010", nullptr, "Estudio Creativo Añil", "Diseñador Iñaki Olvera", "Calle 5 de Mayo", "8", "B",
     "Centro", "Querétaro", "76000", "442 212 3400", "hola@estudioanil.mx", "ECA150909UV2", nullptr, 0,
     nullptr, false},
    {"C0011", "GIMOLI", "Gimnasio Olímpico", "Lic. Mónica Ledesma", "Av. Constitución", "455", nullptr,
     "Centro", "Monterrey", "64000", "81 8340 1100", "administracion@olimpico.mx", "GOL080808ST1", nullptr, 0,
     nullptr, true},
    {"C0012", nullptr, "Tostadores de Morelia", "Sr. Ramón Cervantes", "Av. Madero Poniente", "610", nullptr,
     "Centro", "Morelia", "58000", "443 312 0000", nullptr, "TMO170321EF3", nullptr, 0, nullptr, false},
    {"C0013", nullptr, "Coffee Lovers LLC", "Mr. John Smith", "Commerce Street", "300", "Suite 4", "Downtown",
     "San Antonio", "78205", "+1 210 555 0100", "orders@coffeelovers.us", "XEXX010101000", nullptr, 0,
     nullptr, false},
};

// Columns are customer key, article key and price. A special price wins at step 1 of
// GET_PRECIO_ARTCLI_MON: C0001 pays 30 for CAF01 instead of the list 35. Neither C0001 nor C0004
// is flagged small, so the small catalogue has no special prices.
const SpecialPrice kSpecialPrices[] = {
    {"C0001", "CAF01", 30},
    {"C0001", "CAF05", 42},
    {"C0001", "PAN01", 15},
    {"C0004", "GRA01", 105},
};

// Columns are article key, units from and percent. GET_DSCTO_ART takes the highest row the
// quantity reaches: 7 bags of GRA01 reach 3 and 6 and get 10 %, 4 bags get 5 %, and 2 bags get
// none. ABA04 from 2 units would give 15 %, but its cap below brings it to 12 with FUE_TOPADO 'S'.
const VolumeDiscount kVolumeDiscounts[] = {
    {"GRA01", 3, 5}, {"GRA01", 6, 10}, {"GRA02", 3, 5},  {"GRA02", 6, 10}, {"GRA03", 3, 5},
    {"GRA04", 3, 5}, {"PAN01", 12, 8}, {"CAF01", 10, 5}, {"ABA04", 2, 15},
};

// The thermos keeps most of its margin whatever the discounts add up to.
const DiscountCap kDiscountCaps[] = {{"ABA04", 12}};

// These lines are matched by exact string in pricesFor, accents included, so each must match a
// name in kLines.
const char* const kTiendaLines[] = {"Café en grano", "Abarrotes"};
// The first list, with no lines, prices every line at 0.85; the second prices only kTiendaLines at
// 0.90. GRA01 at 120 gets 102.0 and 108.0. A 35 coffee gets only the first list, at 30, and
// customers on the second list fall back to the default list for it.
const PriceList kExtraLists[] = {
    {"Precio empleados", 0.85, {}},
    {"Precio mayoreo", 0.90, kTiendaLines},
};

// Thirty sellers; writeDemo takes the first spec.sellers of them, in this order.
const char* const kSellers[] = {
    "Ana López",      "Bruno Martínez",   "Carla Hernández", "Daniel Pérez",    "Elena Ruiz",
    "Fernando Gómez", "Gabriela Díaz",    "Héctor Morales",  "Inés Castillo",   "Jorge Vázquez",
    "Karla Jiménez",  "Luis Ángel Rojas", "Mariana Ortega",  "Nicolás Herrera", "Olga Medina",
    "Pablo Aguilar",  "Quetzalli Reyes",  "Ricardo Navarro", "Sofía Domínguez", "Tomás Guerrero",
    "Úrsula Ramos",   "Valeria Cruz",     "Walter Mendoza",  "Ximena Flores",   "Yolanda Peña",
    "Zacarías Núñez", "Adriana Salinas",  "Benjamín Ibarra", "Cecilia Muñoz",   "Diego Espinoza",
};

// Three cashiers; the small catalogue takes the first two by index.
const char* const kCashiers[] = {"Laura Gómez", "Pedro Sánchez", "Lucía Ramírez"};

} // namespace

// Each accessor returns a span over a namespace-scope array with static storage, so the span stays
// valid for the whole program, and every call sees the same rows.
std::span<const Group> groups() {
    return kGroups;
}
std::span<const Line> lines() {
    return kLines;
}
std::span<const Article> articles() {
    return kArticles;
}
std::span<const Kit> kits() {
    return kKits;
}
std::span<const Place> places() {
    return kPlaces;
}
std::span<const Customer> customers() {
    return kCustomers;
}
std::span<const SpecialPrice> specialPrices() {
    return kSpecialPrices;
}
std::span<const VolumeDiscount> volumeDiscounts() {
    return kVolumeDiscounts;
}
std::span<const DiscountCap> discountCaps() {
    return kDiscountCaps;
}
// The only source of the extra lists for both the price-list rows and pricesFor, so a list added
// here is created and also used to price articles.
std::span<const PriceList> extraPriceLists() {
    return kExtraLists;
}
std::span<const char* const> sellers() {
    return kSellers;
}
// writeDemo indexes this span directly, so the small catalogue's count of two must not exceed its
// size.
std::span<const char* const> cashiers() {
    return kCashiers;
}

} // namespace devdb::demo

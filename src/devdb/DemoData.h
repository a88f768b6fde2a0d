#pragma once

#include <span>

// The café's demo catalogue. Texts are UTF-8; the data layer stores them as Latin-1.
namespace devdb::demo {

struct Group {
    const char* name;
};
struct Line {
    const char* name;
    const char* group;
};
struct Article {
    const char* key; // principal key (role 17)
    const char* name;
    const char* line;
    const char* unit;
    double price;         // with taxes, in the list price
    bool zeroTax;         // IVA 0 % instead of 16 %
    const char* barcode;  // key of role 18, or nullptr
    const char* barcode2; // a second key of role 18, or nullptr
    char status;          // 'A', 'S' or 'B'
    bool small;           // also in the small company
};
struct Component {
    const char* key;
    double units;
};
struct Kit {
    const char* key;
    const char* name;
    double price; // with taxes
    std::span<const Component> components;
    bool small;
};
struct Place {
    const char* city;
    const char* state;
    const char* stateAbbrev;
    const char* country;
    const char* countryAbbrev;
    bool isDefault;
};
struct Customer {
    const char* key;    // role 17
    const char* altKey; // role 18, or nullptr
    const char* name;
    const char* contact;
    const char* street;
    const char* number;
    const char* inner;
    const char* colony;
    const char* city;
    const char* zip;
    const char* phone;
    const char* email;
    const char* rfc;
    const char* priceList;    // list the customer buys at, or nullptr (default list)
    double discount;          // customer discount in percent, 0 for none
    const char* discountLine; // line it applies to, or nullptr for every line
    bool small;
};
struct SpecialPrice {
    const char* customerKey;
    const char* articleKey;
    double price; // with taxes
};
struct VolumeDiscount {
    const char* articleKey;
    double fromUnits;
    double percent;
};
struct DiscountCap {
    const char* articleKey;
    double percent;
};

// Price lists besides the list price: name and factor on the list price; `lines` limits
// the list to articles of those lines (empty: every article).
struct PriceList {
    const char* name;
    double factor;
    std::span<const char* const> lines;
};

std::span<const Group> groups();
std::span<const Line> lines();
std::span<const Article> articles();
std::span<const Kit> kits();
std::span<const Place> places();
std::span<const Customer> customers(); // the first is the walk-in customer
std::span<const SpecialPrice> specialPrices();
std::span<const VolumeDiscount> volumeDiscounts();
std::span<const DiscountCap> discountCaps();
std::span<const PriceList> extraPriceLists();
std::span<const char* const> sellers();
std::span<const char* const> cashiers();

inline constexpr const char* kListPrice = "Precio de lista";
inline constexpr const char* kKitLine = "Paquetes y combos";

} // namespace devdb::demo

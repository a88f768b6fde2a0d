#pragma once

#include "devdb/Insert.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace devdb {

// Writes ERP catalogue rows in one transaction, drawing ids the way the ERP does (one
// counter for every catalogue, later stored in ID_CATALOGOS), and remembers the ids by
// name or key for the rows that refer to them.
class CatalogueWriter {
public:
    CatalogueWriter(db::Database& d, db::Transaction& t, int firstId);
    ~CatalogueWriter();

    int lastId() const { return next_ - 1; }

    // Batching holds rows and writes them several to a statement (bulk data); rows that
    // refer to others must then only refer to rows added in batching too, or before it.
    // flush() writes what is held, parents first.
    void setBatching(bool on);
    void flush();

    // --- fixed reference data: currencies 1 (local) and 2, taxes, key roles 17 and 18, and the
    // customers' payment conditions, collectors, zones and shipping ways (one default each)
    void addReferenceData();
    int tax16() const { return tax16_; }
    int tax0() const { return tax0_; }

    void addPlace(const QString& city, const QString& state, const QString& stateAbbrev,
                  const QString& country, const QString& countryAbbrev, bool isDefault);
    int addBranch(const QString& name, bool headOffice);
    int addWarehouse(const QString& name, int branchId);
    int addPriceList(const QString& name, bool isDefault);
    int addGroup(const QString& name);
    int addLine(const QString& name, const QString& group);

    struct Article {
        QString key; // principal key, role 17
        QString name;
        QString line;
        QString unit;
        bool zeroTax = false;
        QStringList barcodes; // keys of role 18
        QChar status = QLatin1Char('A');
        bool kit = false;
        std::optional<double> discountCap;
        // price with taxes per price list name
        std::vector<std::pair<QString, double>> prices;
    };
    int addArticle(const Article& a);
    // Component of a kit, naming the component's principal key.
    void addKitComponent(const QString& kitKey, const QString& componentKey, double units);
    void addVolumeDiscount(const QString& articleKey, double fromUnits, double percent);

    int addSeller(const QString& name);
    int addCashier(const QString& name);
    int addRegister(const QString& name, const QString& warehouse, const QString& orderSeries);

    struct Customer {
        QString key;
        QString altKey;
        QString name;
        QString contact;
        QString street, number, inner, colony, city, zip, phone, email, rfc;
        QString priceList;
        double discount = 0;
        QString discountLine;
    };
    int addCustomer(const Customer& c);
    void addSpecialPrice(const QString& customerKey, const QString& articleKey, double priceWithTax);

    void addCompanyData(const QString& name, const QString& rfc, const QString& street, const QString& city,
                        const QString& zip, const QString& phone, const QString& email);
    void addRegistry(int walkInCustomerId, const QByteArray& logo);

    int articleId(const QString& key) const;
    int customerId(const QString& key) const;

private:
    struct Place {
        int city, state, country;
    };
    int take() { return next_++; }
    double rateOf(bool zeroTax) const { return zeroTax ? 0.0 : 16.0; }
    static int find(const QHash<QString, int>& map, const QString& name, const char* what);

    db::Database& db_;
    db::Transaction& tr_;
    int next_;
    int tax16_ = 0, tax0_ = 0;
    int condPago_ = 0, cobrador_ = 0, zona_ = 0, via_ = 0; // the catalogues' defaults
    QHash<QString, int> countries_, states_, lists_, groups_, lines_, articles_, principalKeys_, customers_,
        warehouses_, branches_;
    QHash<QString, bool> zeroTax_; // by article key
    QHash<QString, Place> cities_;

    struct Statements;
    std::unique_ptr<Statements> s_;
};

} // namespace devdb

/*
 * ConfigTable runs its queries on ZORVAN_OVT_CONFIG in the caller's database and transaction and
 * commits nothing itself. Readers select the row by the key's name and turn a missing row or a
 * NULL into a default. Writers only update, and they report through rowsAffected whether a row was
 * there. The yes/no readers and writers first check the key's yesNo flag in the key table, and the
 * selection colour passes through the ColourText conversions.
 */
#include "schema/ConfigTable.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/ColourText.h"

#include <stdexcept>

// The statements are those the screens run; the key is always a name from the fixed key
// table, never outside input, so it is written into the text as they write it.
namespace schema {
namespace {

// A key without the yesNo flag, such as VERSION, throws std::logic_error naming the key before any
// query runs.
void requireYesNo(ConfigKey key) {
    if (!configKeyInfo(key).yesNo)
        throw std::logic_error(std::string("not a yes/no key: ") + configKeyInfo(key).name);
}

} // namespace

ConfigTable::ConfigTable(db::Database& db, db::Transaction& tr) : db_(db), tr_(tr) {}

// Only the exact text "S" is yes, so "s", "N", NULL and an invalid QVariant all give false.
bool ConfigTable::isYes(const QVariant& valorChr) {
    return valorChr.isValid() && !valorChr.isNull() && valorChr.toString() == QStringLiteral("S");
}

// When no row matches, found stays false and all three values stay invalid QVariants.
ConfigTable::Row ConfigTable::row(ConfigKey key) {
    db::Query q(db_, tr_);
    q.add(QStringLiteral("select * from  ZORVAN_OVT_CONFIG  where CONFIGURACION ='%1'")
              .arg(configKeyName(key)));
    q.open();
    Row r;
    if (!q.eof()) {
        r.found = true;
        r.valorInt = q.value(QStringLiteral("VALOR_INT"));
        r.valorStr = q.value(QStringLiteral("VALOR_STR"));
        r.valorChr = q.value(QStringLiteral("VALOR_CHR"));
    }
    return r;
}

// Only the first column of the first row is read; a missing row gives an invalid QVariant, which
// the callers treat the same as NULL.
QVariant ConfigTable::single(ConfigKey key, const char* column) {
    db::Query q(db_, tr_);
    q.add(QStringLiteral("select %1 from ZORVAN_OVT_CONFIG  where CONFIGURACION='%2'")
              .arg(QLatin1String(column), configKeyName(key)));
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

bool ConfigTable::yes(ConfigKey key) {
    requireYesNo(key);
    return isYes(single(key, "VALOR_chr"));
}

int ConfigTable::intValue(ConfigKey key) {
    const QVariant v = single(key, "VALOR_INT");
    // A missing row, a NULL and a stored 0 all give 0; row() tells them apart through found.
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

QString ConfigTable::strValue(ConfigKey key) {
    const QVariant v = single(key, "VALOR_str");
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// A missing row leaves mode empty and keyRole 0, so showsKey() is false.
ConfigTable::Botones ConfigTable::botones() {
    db::Query q(db_, tr_);
    q.add(
        QStringLiteral("select VALOR_INT, VALOR_CHR from ZORVAN_OVT_CONFIG  where CONFIGURACION='BOTONES'"));
    q.open();
    Botones b;
    if (!q.eof()) {
        b.mode = q.field(QStringLiteral("VALOR_CHR")).asString();
        b.keyRole = q.field(QStringLiteral("VALOR_INT")).asInteger();
    }
    return b;
}

QString ConfigTable::colourText() {
    return strValue(ConfigKey::ColorSeleccion);
}

// An empty text or one that is not a colour gives nullopt.
std::optional<QColor> ConfigTable::selectionColour() {
    return colourFromText(colourText());
}

bool ConfigTable::setYes(ConfigKey key, bool yes) {
    requireYesNo(key);
    db::Query q(db_, tr_);
    q.add(QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_CHR=:n_valor  WHERE CONFIGURACION ='%1';")
              .arg(configKeyName(key)));
    q.setParam(QStringLiteral("n_valor"), yes ? QStringLiteral("S") : QStringLiteral("N"));
    q.exec();
    // With no row for the key this is 0 and nothing is inserted.
    return q.rowsAffected() > 0;
}

bool ConfigTable::setBotones(bool showKey, int keyRole) {
    db::Query q(db_, tr_);
    q.add(QStringLiteral("UPDATE ZORVAN_OVT_CONFIG SET VALOR_INT=:n_valor,  VALOR_CHR = :C_VALOR_CHR  WHERE "
                         "CONFIGURACION ='BOTONES';"));
    // When the key is not shown, 0 is written whatever keyRole holds.
    q.setParam(QStringLiteral("n_valor"), showKey ? keyRole : 0);
    q.setParam(QStringLiteral("C_VALOR_CHR"), showKey ? QStringLiteral("C") : QStringLiteral("N"));
    q.exec();
    return q.rowsAffected() > 0;
}

bool ConfigTable::setSelectionColour(const QColor& colour) {
    // An empty text would read back as no colour at all.
    if (!colour.isValid())
        throw std::logic_error("invalid selection colour");
    db::Query q(db_, tr_);
    q.add(QStringLiteral(
        "UPDATE ZORVAN_OVT_CONFIG SET VALOR_STR=:n_valor  WHERE CONFIGURACION='COLOR_SELECCION';"));
    q.setParam(QStringLiteral("n_valor"), colourToText(colour));
    q.exec();
    return q.rowsAffected() > 0;
}

} // namespace schema

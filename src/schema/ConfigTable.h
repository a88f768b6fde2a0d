#pragma once

#include "schema/ConfigKeys.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace schema {

// Reads and writes the module's settings in ZORVAN_OVT_CONFIG within a transaction the
// caller owns (the main one for terminal loading, the preferences screen's own for saving).
// A missing row reads as no, 0 or empty text. Writers only update existing rows: the rows
// come from the installation and are never inserted or deleted afterwards.
class ConfigTable {
public:
    ConfigTable(db::Database& db, db::Transaction& tr);

    // The yes/no rule: only "S" is yes ("s", "N", NULL and a missing row are no).
    static bool isYes(const QVariant& valorChr);

    struct Row {
        bool found = false;
        QVariant valorInt, valorStr, valorChr; // NULL stays an invalid QVariant
    };
    Row row(ConfigKey key);

    // A yes/no key (throws std::logic_error for a key that is not one).
    bool yes(ConfigKey key);
    int intValue(ConfigKey key);
    QString strValue(ConfigKey key);

    // BOTONES: "C" means the buttons show the article key of `keyRole`.
    struct Botones {
        QString mode; // VALOR_CHR
        int keyRole = 0;
        bool showsKey() const { return mode == QStringLiteral("C"); }
    };
    Botones botones();

    // COLOR_SELECCION as stored, and as a colour (nullopt when the text is not a colour).
    QString colourText();
    std::optional<QColor> selectionColour();

    // Writers; each returns whether the key's row exists (and was updated).
    bool setYes(ConfigKey key, bool yes);
    // showKey: "C" with the role; otherwise "N" with 0, whatever the role.
    bool setBotones(bool showKey, int keyRole);
    bool setSelectionColour(const QColor& colour); // a valid colour (std::logic_error otherwise)

private:
    QVariant single(ConfigKey key, const char* column);
    db::Database& db_;
    db::Transaction& tr_;
};

} // namespace schema

#pragma once

#include "db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Database;
class Transaction;

// One column value of the current row. Values are decoded when the row is fetched:
//   CHAR/VARCHAR and text blobs -> QString (CHAR without its trailing padding)
//   SMALLINT/INTEGER -> int, BIGINT -> qint64, NUMERIC/DECIMAL with scale -> db::Decimal (the
//   scaled integer as stored), FLOAT/DOUBLE -> double
//   DATE -> QDate, TIME -> QTime, TIMESTAMP -> QDateTime, BOOLEAN -> bool
//   binary blobs and OCTETS texts -> QByteArray; NULL -> invalid QVariant
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& name() const { return name_; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }

    // Conversions follow the classic dataset rules: NULL reads as "", 0, 0.0, invalid date.
    // A numeric reads as text without trailing zeros ("1.5"); as an integer, rounded half away
    // from zero.
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asDouble() const;
    // Exact: a NUMERIC/DECIMAL as stored; an integer at scale 0; a double by its shortest text;
    // a text that is a plain decimal number. NULL reads as 0.
    Decimal asDecimal() const;
    bool asBoolean() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

private:
    QString name_;
    QVariant value_;
};

// A statement with named parameters.
//   sql is built from lines joined with line breaks.
//   ":NAME" parameters are matched without regard to case; a name may occur several times;
//   text inside string literals, quoted identifiers and comments is left alone.
//   Parameters never set are NULL. Values are QVariant: QString, int/qint64, double, db::Decimal
//   (written as the declared numeric's scaled integer, rounded half away from zero),
//   QDate/QTime/QDateTime, bool, QByteArray (binary), or a null QVariant.
//   A QString for a text parameter that Latin-1 cannot hold is refused with an error that
//   names the parameter.
// open() reads (select, selectable procedure); the first row is current right away and
// eof() tells when there is none left. exec() writes; for "EXECUTE PROCEDURE" or
// "... RETURNING" the single output row is then current.
class Query {
public:
    Query(Database& db, Transaction& tr);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // --- statement text
    void clear();                    // empties the text, closes, forgets parameter values
    void add(const QString& line);   // appends one line
    void setSql(const QString& sql); // replaces the whole text
    QString sql() const { return lines_.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return lines_; }
    // Off: the text goes to the server untouched (PSQL bodies use ":var" themselves).
    void setParamCheck(bool on);

    void setTransaction(Transaction& tr);
    Transaction& transaction() const { return *tr_; }

    // --- parameters
    void setParam(const QString& name, const QVariant& value);
    void setParam(const QString& name, const Decimal& value) { setParam(name, QVariant::fromValue(value)); }
    void setParamNull(const QString& name) { setParam(name, QVariant()); }
    QVariant param(const QString& name) const;
    QStringList paramNames() const; // distinct names in order of first occurrence (prepares)
    void clearParams();

    // --- running
    void prepare();
    bool prepared() const;
    void open();
    void exec();
    void close();
    bool isOpen() const { return open_; }
    bool eof() const { return eof_; }
    void next();
    // Rows changed by the last exec(); asked of the server only when wanted (a round trip).
    int rowsAffected() const;
    // Whether the current row holds data (open and not past the end, or exec with outputs).
    bool hasRow() const { return hasRow_; }

    // --- current row
    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(const QString& name) const; // -1 when absent; case-insensitive
    Field field(const QString& name) const;    // throws when the column does not exist
    Field field(int i) const;
    QVariant value(const QString& name) const { return field(name).value(); }

    // Translate named parameters to positional markers; exposed for tests.
    struct Translated {
        QString sql;
        QStringList names; // upper-cased, one per '?', in order
    };
    static Translated translate(const QString& sql);

private:
    struct Impl;
    void ensurePrepared();

    std::unique_ptr<Impl> d_;
    Database& db_;
    Transaction* tr_;
    QStringList lines_;
    bool paramCheck_ = true;
    QHash<QString, QVariant> params_; // upper-cased names
    bool open_ = false;
    bool eof_ = true;
    bool hasRow_ = false;
    mutable int rowsAffected_ = 0;
    mutable bool rowsAffectedKnown_ = true;
};

} // namespace db

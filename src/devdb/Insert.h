#pragma once

#include "db/Query.h"

#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace devdb {

// A prepared INSERT run many times; values are given in column order.
// With batching on, rows are held and written several to a statement
// (INSERT ... SELECT ... UNION ALL SELECT ...), which saves a round trip per row; held rows
// are written by flush() or when batching is switched off.
class Insert {
public:
    // columns: "NAME:TYPE ..." separated by blanks, for example "ARTICULO_ID:INTEGER NOMBRE:VARCHAR(200)".
    Insert(db::Database& d, db::Transaction& t, const QString& table, const QString& columns);

    void row(std::initializer_list<QVariant> values);
    void setBatching(bool on);
    void flush();

private:
    db::Query& multiRow(int rows);

    db::Database& db_;
    db::Transaction& tr_;
    QString table_;
    QStringList names_;
    QStringList types_;
    int maxRows_ = 1;
    db::Query single_;
    std::map<int, std::unique_ptr<db::Query>> multi_; // by number of rows
    std::vector<QStringList> paramNames_;             // [row][column] of the multi-row statements
    std::vector<std::vector<QVariant>> held_;
    bool batching_ = false;
};

} // namespace devdb

/*
 * Builds one INSERT for a table from a "NAME:TYPE" column list and runs it row by row, or holds
 * rows and writes them several to a statement. The constructor parses the columns, prepares the
 * single-row statement in single_ and derives maxRows_ from the column widths. row() either
 * executes single_ at once or copies the values into held_ while batching is on. flush() cuts
 * held_ into groups of at most maxRows_ and runs a multi-row statement for each group; multiRow()
 * builds each statement once per row count and keeps it in multi_.
 */
#include "devdb/Insert.h"

#include "db/Error.h"

#include <QRegularExpression>

namespace devdb {

namespace {
// Bytes a value of the type takes in a message, roughly.
int widthOf(const QString& type) {
    static const QRegularExpression len(QStringLiteral("CHAR\\((\\d+)\\)"));
    const auto m = len.match(type);
    // The pattern also matches inside VARCHAR: "VARCHAR(200)" gives 202 and "INTEGER" gives 8.
    return m.hasMatch() ? m.captured(1).toInt() + 2 : 8;
}
} // namespace

Insert::Insert(db::Database& d, db::Transaction& t, const QString& table, const QString& columns)
    : db_(d), tr_(t), table_(table), single_(d, t) {
    int width = 0;
    // Blanks only separate columns, and repeated blanks give no empty column; a piece is split at
    // its first colon.
    for (const QString& c : columns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = c.indexOf(QLatin1Char(':'));
        if (colon < 0)
            throw db::Error(QStringLiteral("devdb: columna sin tipo: %1").arg(c));
        names_ << c.left(colon);
        types_ << c.mid(colon + 1);
        width += widthOf(types_.last());
    }
    // Keep a statement's message and text well inside the server's limits.
    maxRows_ = qBound(1, 24000 / qMax(1, width), 48);
    QStringList params;
    for (const QString& n : names_)
        params << QLatin1Char(':') + n;
    single_.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table_, names_.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
}

void Insert::row(std::initializer_list<QVariant> values) {
    // The count is checked in both modes, so a wrong row is refused before it can be held.
    if (int(values.size()) != names_.size())
        throw db::Error(QStringLiteral("devdb: %1 valores para %2 columnas de %3")
                            .arg(values.size())
                            .arg(names_.size())
                            .arg(table_));
    if (batching_) {
        held_.emplace_back(values);
        return;
    }
    int i = 0;
    for (const QVariant& v : values)
        single_.setParam(names_.at(i++), v);
    single_.exec();
}

// Switching off flushes first, so held rows are written while the statements and transaction are
// still in use; switching on leaves held_ untouched.
void Insert::setBatching(bool on) {
    if (!on)
        flush();
    batching_ = on;
}

db::Query& Insert::multiRow(int rows) {
    // Parameter names depend only on row and column ("R2_0" is row 2, column 0), so statements of
    // every size share the same names.
    while (int(paramNames_.size()) < rows) {
        QStringList names;
        for (int c = 0; c < names_.size(); ++c)
            names << QStringLiteral("R%1_%2").arg(paramNames_.size()).arg(c);
        paramNames_.push_back(names);
    }
    // A missing entry becomes a null pointer here, which triggers the one-time build below.
    auto& q = multi_[rows];
    if (!q) {
        // Parameters in a select list have no type of their own: each one is cast.
        QStringList selects;
        for (int r = 0; r < rows; ++r) {
            QStringList values;
            for (int c = 0; c < names_.size(); ++c)
                values << QStringLiteral("CAST(:%1 AS %2)").arg(paramNames_[size_t(r)].at(c), types_.at(c));
            // RDB$DATABASE is Firebird's one-row system table, so each SELECT yields exactly one
            // row.
            selects << QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(values.join(QStringLiteral(", ")));
        }
        q = std::make_unique<db::Query>(db_, tr_);
        q->setSql(QStringLiteral("INSERT INTO %1 (%2)\n%3")
                      .arg(table_, names_.join(QStringLiteral(", ")),
                           selects.join(QStringLiteral("\nUNION ALL "))));
    }
    return *q;
}

void Insert::flush() {
    size_t next = 0;
    while (next < held_.size()) {
        // Example: 100 held rows with maxRows_ 48 run as 48, 48 and 4 rows, using two cached
        // statements.
        const int rows = int(qMin<size_t>(size_t(maxRows_), held_.size() - next));
        db::Query& q = multiRow(rows);
        for (int r = 0; r < rows; ++r) {
            const std::vector<QVariant>& values = held_[next + size_t(r)];
            for (int c = 0; c < names_.size(); ++c)
                q.setParam(paramNames_[size_t(r)].at(c), values[size_t(c)]);
        }
        q.exec();
        next += size_t(rows);
    }
    held_.clear();
}

} // namespace devdb

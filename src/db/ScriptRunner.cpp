/*
 * Splits an isql-style script into statements and runs them on one Database. parse() walks the
 * text once, skipping gaps between statements and scanning each statement to the current
 * terminator while stepping over quoted literals and comments. It consumes SET TERM and SET SQL
 * DIALECT itself, so those never reach the server. run() takes the parsed list in order and
 * switches the connection's dialect for each statement. It sends COMMIT to the caller's
 * transaction, DDL to a transaction of its own, and everything else to the caller's transaction.
 */
#include "db/ScriptRunner.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QRegularExpression>

namespace db {

ScriptRunner::ScriptRunner(Database& db, Transaction& dataTransaction) : db_(db), data_(dataTransaction) {}

namespace {

// Skips blanks and comments from i; returns the new position, counting lines.
qsizetype skipGap(const QString& s, qsizetype i, int& line) {
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\n')) {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype end = e < 0 ? n : e + 2;
            line += int(QStringView(s).mid(i, end - i).count(QLatin1Char('\n')));
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            // Stops on the newline rather than past it, so the next turn counts it.
            const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
            i = e < 0 ? n : e;
        } else {
            break;
        }
    }
    return i;
}

QString firstWord(const QString& sql) {
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)"));
    return re.match(sql).captured(1).toUpper();
}

bool isDdl(const QString& sql) {
    const QString w = firstWord(sql);
    // SET is listed so that SET GENERATOR and the like run as DDL; SET TERM and SET SQL DIALECT
    // never get here because parse consumes them first.
    static const QStringList ddl = {
        QStringLiteral("CREATE"),   QStringLiteral("ALTER"),   QStringLiteral("DROP"),
        QStringLiteral("RECREATE"), QStringLiteral("GRANT"),   QStringLiteral("REVOKE"),
        QStringLiteral("COMMENT"),  QStringLiteral("DECLARE"), QStringLiteral("SET")};
    return ddl.contains(w);
}

} // namespace

std::vector<ScriptRunner::Statement> ScriptRunner::parse(const QString& script) {
    std::vector<Statement> out;
    QString term = QStringLiteral(";");
    int dialect = 3;
    int line = 1;
    const qsizetype n = script.size();
    qsizetype i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setDialect(QStringLiteral("^SET\\s+SQL\\s+DIALECT\\s+(\\d+)\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    while (true) {
        i = skipGap(script, i, line);
        if (i >= n)
            break;
        // Taken after the gap is skipped, so the line is where the statement's first character
        // stands, not where a comment before it began.
        const int startLine = line;
        const qsizetype start = i;
        qsizetype end = -1;
        // Find the terminator outside literals and comments.
        while (i < n) {
            const QChar c = script.at(i);
            if (c == QLatin1Char('\n'))
                ++line;
            // A doubled quote does not close the literal: in 'it''s;' the pair is skipped and the
            // ; inside is not taken as the terminator. An unclosed literal runs to the end of the
            // text.
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                qsizetype j = i + 1;
                while (j < n) {
                    if (script.at(j) == QLatin1Char('\n'))
                        ++line;
                    if (script.at(j) == c) {
                        if (j + 1 < n && script.at(j + 1) == c) {
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    ++j;
                }
                i = j + 1;
                continue;
            }
            if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
                const qsizetype e = script.indexOf(QLatin1String("*/"), i + 2);
                const qsizetype stop = e < 0 ? n : e + 2;
                line += int(QStringView(script).mid(i, stop - i).count(QLatin1Char('\n')));
                i = stop;
                continue;
            }
            if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
                const qsizetype e = script.indexOf(QLatin1Char('\n'), i);
                i = e < 0 ? n : e;
                continue;
            }
            if (QStringView(script).mid(i).startsWith(term)) {
                end = i;
                i += term.size();
                break;
            }
            ++i;
        }
        if (end < 0)
            end = n; // last statement without terminator
        const QString text = script.mid(start, end - start).trimmed();
        if (text.isEmpty())
            continue;
        // Example: with ; current, "SET TERM ^ ;" is cut at its ; leaving "SET TERM ^", so ^
        // becomes the terminator. "SET TERM ; ^" is then cut at ^ and brings ; back.
        if (const auto m = setTerm.match(text); m.hasMatch()) {
            term = m.captured(1);
            continue;
        }
        if (const auto m = setDialect.match(text); m.hasMatch()) {
            dialect = m.captured(1).toInt();
            continue;
        }
        Statement s;
        s.sql = text;
        s.ddl = isDdl(text);
        s.dialect = dialect;
        s.line = startLine;
        out.push_back(std::move(s));
    }
    return out;
}

void ScriptRunner::run(const QString& script) {
    executed_ = 0;
    // The destructor of restore puts the dialect back on a normal return and when a statement
    // throws, so the script's dialect does not outlast the run.
    const int savedDialect = db_.sqlDialect();
    struct Restore {
        Database& d;
        int v;
        ~Restore() { d.setSqlDialect(v); }
    } restore{db_, savedDialect};
    for (const Statement& s : parse(script)) {
        db_.setSqlDialect(s.dialect);
        const QString w = firstWord(s.sql);
        // Commits the caller's transaction and starts it again so that the data statements that
        // follow have one. The caller's transaction must be active by then, since commit throws
        // otherwise.
        if (w == QLatin1String("COMMIT")) {
            data_.commit();
            data_.start();
        } else if (s.ddl) {
            Transaction t(db_);
            t.start();
            {
                Query q(db_, t);
                q.setParamCheck(false);
                q.setSql(s.sql);
                q.exec();
            }
            t.commit(); // a failure above leaves t to roll back on scope exit
        } else {
            Query q(db_, data_);
            q.setParamCheck(false);
            q.setSql(s.sql);
            q.exec();
        }
        // Reached only when exec returned, so after a throw executed() holds the number of
        // statements completed before the failing one.
        ++executed_;
    }
}

} // namespace db

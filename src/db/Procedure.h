#pragma once

#include "db/Query.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace db {

class Database;
class Transaction;

// What a stored procedure declares, as the database's metadata says.
struct ProcedureSignature {
    QString name;
    QStringList inputs;  // declared order
    QStringList outputs; // declared order
    // Per input, whether it has a default (only a trailing run of them may be left out).
    QList<bool> inputHasDefault;
    int inputIndex(const QString& name) const;
    bool hasOutput(const QString& name) const;
};

// Reads the signature of one procedure from the metadata in a short transaction of its own.
// Throws db::Error naming the procedure when the database has none by that name.
ProcedureSignature readProcedureSignature(Database& db, const QString& procedure);

// An ERP procedure called by parameter name. A shop's ERP declares the parameters in its own
// order and may have more outputs (or defaulted inputs) than the station uses: the call is
// built in the declared order (read once per connection), inputs are bound and outputs read by
// name. Inputs never set go as NULL, except a trailing run of defaulted ones, which is left out.
class Procedure {
public:
    Procedure(Database& db, Transaction& tr, QString name);
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    const QString& name() const { return name_; }

    // Throws db::Error naming procedure and parameter when the database does not declare it.
    void setParam(const QString& input, const QVariant& value);
    void setParam(const QString& input, const Decimal& value) { setParam(input, QVariant::fromValue(value)); }
    void clearParams() { values_.clear(); }

    // EXECUTE PROCEDURE; its one output row is current afterwards.
    void exec();

    // Throws db::Error naming procedure and output when the database does not declare it.
    Field output(const QString& name) const;

private:
    const ProcedureSignature& signature();

    Database& db_;
    QString name_;
    Query q_;
    std::shared_ptr<const ProcedureSignature> sig_; // the one the statement was built for
    int built_ = -1;                                // inputs in the statement; -1: none yet
    QHash<QString, QVariant> values_;               // upper-cased input names
};

} // namespace db

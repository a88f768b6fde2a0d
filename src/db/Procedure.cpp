/*
 * Reads a stored procedure's declared parameters and runs it through a Query. Procedure gets its
 * signature from Database::procedureSignature. It rebuilds the EXECUTE PROCEDURE text only when
 * the number of inputs it sends changes, and reads outputs as fields of that query. output needs
 * signature to have run first, through setParam or exec.
 */
#include "db/Procedure.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Transaction.h"

namespace db {

namespace {
// Declared parameters in order: inputs (type 0) first, then outputs (type 1). A procedure
// without parameters still gives one row with null parameter columns.
const char* const kSignatureSql =
    "select trim(p.rdb$parameter_name) as NOMBRE, p.rdb$parameter_type as TIPO, "
    "case when p.rdb$default_value is not null or f.rdb$default_value is not null then 1 else 0 end "
    "as CON_DEFAULT "
    "from rdb$procedures r "
    "left join rdb$procedure_parameters p on p.rdb$procedure_name = r.rdb$procedure_name "
    "and p.rdb$package_name is not distinct from r.rdb$package_name "
    "left join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
    "where r.rdb$procedure_name = :NOMBRE_PROC and r.rdb$package_name is null "
    "order by p.rdb$parameter_type, p.rdb$parameter_number";
} // namespace

int ProcedureSignature::inputIndex(const QString& input) const {
    for (int i = 0; i < inputs.size(); ++i)
        if (inputs[i].compare(input, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ProcedureSignature::hasOutput(const QString& output) const {
    return outputs.contains(output, Qt::CaseInsensitive);
}

ProcedureSignature readProcedureSignature(Database& db, const QString& procedure) {
    ProcedureSignature sig;
    sig.name = procedure.toUpper();
    // The lookup runs in its own transaction, committed once the rows are read, apart from any
    // transaction the caller holds.
    Transaction t(db);
    t.start();
    Query q(db, t);
    q.setSql(QString::fromLatin1(kSignatureSql));
    q.setParam(QStringLiteral("NOMBRE_PROC"), sig.name);
    q.open();
    bool found = false;
    for (; !q.eof(); q.next()) {
        // Any row proves the procedure exists; a row whose name is null adds no parameter.
        found = true;
        if (q.field(QStringLiteral("NOMBRE")).isNull())
            continue;
        const QString param = q.field(QStringLiteral("NOMBRE")).asString();
        // inputHasDefault grows only with inputs, so the two lists share indexes.
        if (q.field(QStringLiteral("TIPO")).asInteger() == 0) {
            sig.inputs << param;
            sig.inputHasDefault << (q.field(QStringLiteral("CON_DEFAULT")).asInteger() != 0);
        } else {
            sig.outputs << param;
        }
    }
    q.close();
    t.commit();
    if (!found)
        throw Error(QStringLiteral("La base de datos no tiene el procedimiento %1.").arg(sig.name));
    return sig;
}

Procedure::Procedure(Database& db, Transaction& tr, QString name)
    : db_(db), name_(std::move(name).toUpper()), q_(db, tr) {}

const ProcedureSignature& Procedure::signature() {
    auto sig = db_.procedureSignature(name_);
    // When the database returns a signature other than the one held, built_ is set to -1, which
    // matches no count and forces a rebuild.
    if (sig != sig_) {
        // First call on this connection: the statement follows the declared order.
        sig_ = std::move(sig);
        built_ = -1;
    }
    return *sig_;
}

void Procedure::setParam(const QString& input, const QVariant& value) {
    if (signature().inputIndex(input) < 0)
        throw Error(QStringLiteral("El procedimiento %1 de la base de datos no tiene el parámetro %2.")
                        .arg(name_, input.toUpper()));
    // Values are keyed by upper-cased name, so setting an input twice keeps the last value.
    values_.insert(input.toUpper(), value);
}

void Procedure::exec() {
    const ProcedureSignature& sig = signature();
    // Leave out the trailing defaulted inputs the station does not give, so that the
    // procedure's own defaults apply; any other input not given goes as NULL.
    int count = int(sig.inputs.size());
    // Example: with inputs A, B and C, where B and C have defaults and only A is set, count drops
    // to 1 and the call passes only :P0. If C is also set, count stays 3 and B goes as NULL.
    while (count > 0 && sig.inputHasDefault[count - 1] && !values_.contains(sig.inputs[count - 1].toUpper()))
        --count;
    if (built_ != count) {
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral(":P%1").arg(i);
        // Quotes in the name are doubled so the quoted identifier stays whole.
        QString sql = QStringLiteral("EXECUTE PROCEDURE \"%1\"")
                          .arg(QString(name_).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        if (count > 0)
            sql += QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        q_.setSql(sql);
        built_ = count;
    }
    // The markers P0, P1 and so on bind by declared order, whatever order setParam was called in.
    for (int i = 0; i < count; ++i)
        q_.setParam(QStringLiteral("P%1").arg(i), values_.value(sig.inputs[i].toUpper()));
    q_.exec();
}

Field Procedure::output(const QString& name) const {
    if (!sig_ || !sig_->hasOutput(name))
        throw Error(QStringLiteral("El procedimiento %1 de la base de datos no devuelve el valor %2.")
                        .arg(name_, name.toUpper()));
    // The value comes from the executed query's row under the requested name.
    return q_.field(name);
}

} // namespace db

/*
 * Builds the long texts the layout scenes fill screens with, and the helpers that size them and
 * look at modal dialogs. largo repeats a fixed list of upper-case words to an exact length, and
 * the largoDe overloads read a column's declared character length from the Firebird catalogue
 * (RDB$RELATION_FIELDS joined to RDB$FIELDS). erp opens one connection per process. alMostrar
 * queues a responder that looks at the next modal, then closes it, recording any exception in
 * fallos so the scene can go on and the test can fail afterwards.
 */
#include "Escena.h"

#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/TestEnv.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace layout {

QString largo(int n, int semilla) {
    static const QStringList palabras = {
        QStringLiteral("CAFÉ"),      QStringLiteral("AMERICANO"), QStringLiteral("GRANDE"),
        QStringLiteral("CON"),       QStringLiteral("LECHE"),     QStringLiteral("DESLACTOSADA"),
        QStringLiteral("Y"),         QStringLiteral("CANELA"),    QStringLiteral("MOLIDA"),
        QStringLiteral("MAÑANERO"),  QStringLiteral("ESPECIAL"),  QStringLiteral("DE"),
        QStringLiteral("TEMPORADA"), QStringLiteral("MÉXICO"),    QStringLiteral("NORTE"),
        QStringLiteral("SUCURSAL"),  QStringLiteral("MOSTRADOR"), QStringLiteral("NÚMERO")};
    QString t;
    // Words are taken from index semilla onward, each followed by a space, until the text reaches
    // at least n characters; with n 0 the loop never runs and the result is empty.
    for (int i = semilla; t.size() < n; ++i)
        t += palabras[i % palabras.size()] + QLatin1Char(' ');
    // Cuts the last word mid-way so the length is exactly n, e.g. n 10, semilla 0: "CAFÉ AMERICANO
    // " becomes "CAFÉ AMERI".
    t.truncate(n);
    // With n 5 the cut leaves "CAFÉ ", so the final space becomes a letter ("CAFÉM") and the text
    // never ends in a blank.
    if (t.endsWith(QLatin1Char(' ')))
        t[n - 1] = QLatin1Char('M');
    return t;
}

db::Database& erp() {
    // Function-local static: the demo copy is installed and connected on the first call, and every
    // later call returns the same connection until the process exits.
    static const std::unique_ptr<db::Database> d =
        zvtest::connect(zvtest::installedDemo(QStringLiteral("layout")));
    return *d;
}

// The names are bound as :T and :C and compared exactly, so they must be given as the catalogue
// stores them (the upper-case names the callers use).
int largoDe(db::Database& d, const QString& tabla, const QString& columna) {
    const QVariant n = zvtest::scalar(
        d,
        QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                       "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = :T and "
                       "rf.RDB$FIELD_NAME = :C"),
        {{QStringLiteral("T"), tabla}, {QStringLiteral("C"), columna}});
    // The value is null when no such column exists or when it has no character length, so asking
    // for a non-text column throws.
    if (n.isNull() || n.toInt() <= 0)
        throw std::runtime_error("no text column " + tabla.toStdString() + "." + columna.toStdString());
    return n.toInt();
}

// Same lookup through a database name instead of an open connection; here the names are spliced
// into the SQL text rather than bound.
int largoDe(const QString& baseDatos, const QString& tabla, const QString& columna) {
    const QVariant n = zvtest::scalar(
        baseDatos,
        QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                       "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '%1' "
                       "and rf.RDB$FIELD_NAME = '%2'")
            .arg(tabla, columna));
    if (n.isNull() || n.toInt() <= 0)
        throw std::runtime_error("no text column " + tabla.toStdString() + "." + columna.toStdString());
    return n.toInt();
}

QString largoDe(db::Database& d, const QString& tabla, const QString& columna, int semilla) {
    return largo(largoDe(d, tabla, columna), semilla);
}

// A single process-wide list that every responder appends to; nothing here clears it.
QStringList& fallos() {
    static QStringList f;
    return f;
}

// mirar, nombre and despues are copied into the responder, so they outlive this call until the
// modal shows.
void alMostrar(const Mirar& mirar, const QString& nombre, std::function<void(QDialog&)> despues) {
    ui::pushResponder([mirar, nombre, despues](QDialog& d) {
        try {
            mirar(d, nombre);
            // When despues is given, it alone decides whether and how the dialog closes; otherwise
            // it is rejected.
            if (despues)
                despues(d);
            else
                d.reject();
        } catch (const std::exception& e) {
            // Only std::exception is caught; the message is converted from the local 8-bit
            // encoding and prefixed with the scene name.
            fallos() << nombre + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
            d.reject();
        }
    });
}

} // namespace layout

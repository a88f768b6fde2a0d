#include "terminals/binding/RegistroTerminal.h"

#include "base/Platform.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace terminals {

namespace {
// A company's short name comes from the ERP: only letters and digits reach the file name.
QString nombreArchivo(const QString& empresa) {
    QString n;
    for (const QChar c : empresa)
        n += (c.isLetterOrNumber() && c.unicode() < 0x80) ? c : QLatin1Char('_');
    return QStringLiteral("Terminal-%1.txt").arg(n.isEmpty() ? QStringLiteral("_") : n);
}

// The earlier attachment of this station, when the server still holds it: ended, so that its
// transactions are rolled back and their rows let go. A user may end only attachments of its own;
// one that belongs to another user (or is gone already) is left as it is.
void terminarConexion(db::Query& q, qint64 conexion) {
    if (conexion <= 0 || conexion == q.transaction().database().attachmentId())
        return;
    try {
        q.clear();
        q.add(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :n_id"));
        q.setParam(QStringLiteral("n_id"), conexion);
        q.exec();
        q.transaction().commit();
    } catch (const db::Error&) {
        q.transaction().restart();
    }
}
} // namespace

RegistroTerminal::RegistroTerminal(const QString& carpeta, const QString& empresa)
    : archivo_(QDir(carpeta).filePath(nombreArchivo(empresa))) {}

std::optional<RegistroTerminal::Registro> RegistroTerminal::leer() const {
    QFile f(archivo_);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> partes = f.readAll().trimmed().split(' ');
    bool ok1 = false, ok2 = false;
    Registro r;
    r.terminalId = partes.value(0).toInt(&ok1);
    r.conexion = partes.value(1).toLongLong(&ok2);
    if (!ok1 || r.terminalId <= 0)
        return std::nullopt;
    if (!ok2)
        r.conexion = 0;
    return r;
}

void RegistroTerminal::escribir(const Registro& r) const {
    QDir().mkpath(QFileInfo(archivo_).absolutePath());
    QSaveFile f(archivo_);
    if (!f.open(QIODevice::WriteOnly))
        return; // a station folder that cannot be written keeps the old recovery question only
    f.write(QByteArray::number(r.terminalId) + ' ' + QByteArray::number(r.conexion) + '\n');
    // The next account to work the station replaces it.
    if (f.commit())
        base::platform::shareWithGroup(archivo_);
}

void RegistroTerminal::borrar() const {
    QFile::remove(archivo_);
}

int recuperarTerminalPropia(db::Query& q, const RegistroTerminal& registro) {
    const std::optional<RegistroTerminal::Registro> r = registro.leer();
    if (!r)
        return 0;
    db::Transaction& t = q.transaction();
    t.ensureStarted();
    terminarConexion(q, r->conexion);
    t.ensureStarted();
    q.clear();
    q.add(QStringLiteral("UPDATE ZORVAN_OVT_TERMINALES SET ESTATUS = 'L' WHERE ZORVAN_OVT_TERMINAL_ID = "
                         ":n_id AND ESTATUS = 'U'"));
    q.setParam(QStringLiteral("n_id"), r->terminalId);
    q.exec();
    const int cambiadas = q.rowsAffected();
    t.commit();
    registro.borrar();
    return cambiadas > 0 ? r->terminalId : 0;
}

void retomarTerminal(db::Query& q, int terminalId, qint64 conexionAnterior) {
    db::Transaction& t = q.transaction();
    t.ensureStarted();
    terminarConexion(q, conexionAnterior);
    t.ensureStarted();
    q.clear();
    q.add(QStringLiteral(
        "UPDATE ZORVAN_OVT_TERMINALES SET ESTATUS = 'U' WHERE ZORVAN_OVT_TERMINAL_ID = :n_id"));
    q.setParam(QStringLiteral("n_id"), terminalId);
    q.exec();
    t.commit();
}

} // namespace terminals

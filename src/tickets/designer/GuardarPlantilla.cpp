#include "tickets/designer/GuardarPlantilla.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace tickets {

QString archivoRespaldo(const QString& archivo) {
    return archivo + QStringLiteral(".bak");
}

namespace {
ResultadoGuardar fallo(const QString& archivo, const QString& motivo) {
    ResultadoGuardar r;
    r.mensaje = QStringLiteral("No se guardó la plantilla \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(archivo), motivo);
    return r;
}
} // namespace

ResultadoGuardar guardarPlantilla(const Plantilla& p, const QString& archivo, const Datos& muestra) {
    const QFileInfo info(archivo);
    const QString carpeta = info.absolutePath();
    // Written beside the file, so that the final step is a rename within one folder.
    QTemporaryFile temporal(QDir(carpeta).filePath(info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporal.open())
        return fallo(archivo, QStringLiteral("no se puede escribir en la carpeta \"%1\" (%2)")
                                  .arg(QDir::toNativeSeparators(carpeta), temporal.errorString()));
    const QByteArray xml = escribirPlantilla(p);
    if (temporal.write(xml) != xml.size() || !temporal.flush())
        return fallo(archivo,
                     QStringLiteral("no se pudo escribir el archivo temporal \"%1\" (%2)")
                         .arg(QDir::toNativeSeparators(temporal.fileName()), temporal.errorString()));
    temporal.close();

    // What was written must load and print before it replaces anything.
    try {
        Contexto c;
        c.archivo = archivo;
        const Plantilla leida = cargarPlantilla(temporal.fileName());
        componer(leida, muestra, c);
    } catch (const ErrorPlantilla& e) {
        return fallo(archivo, QStringLiteral("la plantilla no se puede usar (%1)").arg(e.motivo()));
    }

    ResultadoGuardar r;
    if (info.exists()) {
        const QString respaldo = archivoRespaldo(archivo);
        if (QFileInfo(respaldo).isFile())
            QFile::remove(respaldo);
        QFile original(archivo);
        if (!original.copy(respaldo))
            return fallo(archivo, QStringLiteral("no se pudo hacer la copia de respaldo \"%1\" (%2)")
                                      .arg(QDir::toNativeSeparators(respaldo), original.errorString()));
        r.respaldo = respaldo;
        // The station's users share the folder: the new file keeps the old one's permissions.
        QFile::setPermissions(temporal.fileName(), QFile::permissions(archivo));
    } else {
        QFile::setPermissions(temporal.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                       QFile::WriteGroup | QFile::ReadOther);
    }
    std::error_code ec;
    std::filesystem::rename(temporal.fileName().toStdString(), archivo.toStdString(), ec);
    if (ec)
        return fallo(archivo, QStringLiteral("no se pudo reemplazar el archivo (%1)")
                                  .arg(QString::fromLocal8Bit(ec.message().c_str())));
    temporal.setAutoRemove(false);
    r.ok = true;
    return r;
}

} // namespace tickets

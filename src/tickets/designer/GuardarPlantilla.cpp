#include "tickets/designer/GuardarPlantilla.h"

#include "base/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace tickets {

namespace {
ResultadoGuardar fallo(const QString& archivo, const QString& motivo) {
    ResultadoGuardar r;
    r.mensaje = QStringLiteral("No se guardó la plantilla \"%1\": %2.")
                    .arg(QDir::toNativeSeparators(archivo), motivo);
    return r;
}

bool utilizable(const QString& archivo) {
    try {
        cargarPlantillaSinRespaldo(archivo);
        return true;
    } catch (const ErrorPlantilla&) {
        return false;
    }
}

QString enDisco(const QString& archivo) {
    return QStringLiteral("no se pudo asegurar en el disco \"%1\"").arg(QDir::toNativeSeparators(archivo));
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
        const Plantilla leida = cargarPlantillaSinRespaldo(temporal.fileName());
        componer(leida, muestra, c);
    } catch (const ErrorPlantilla& e) {
        return fallo(archivo, QStringLiteral("la plantilla no se puede usar (%1)").arg(e.motivo()));
    }

    ResultadoGuardar r;
    const QString respaldo = archivoRespaldo(archivo);
    if (info.exists() && !utilizable(archivo) && utilizable(respaldo)) {
        // The file was damaged and the copy is what the shop had: the copy stays.
        r.respaldo = respaldo;
        QFile::setPermissions(temporal.fileName(),
                              QFile::permissions(archivo) | QFile::ReadGroup | QFile::WriteGroup);
    } else if (info.exists()) {
        if (QFileInfo(respaldo).isFile())
            QFile::remove(respaldo);
        QFile original(archivo);
        if (!original.copy(respaldo))
            return fallo(archivo, QStringLiteral("no se pudo hacer la copia de respaldo \"%1\" (%2)")
                                      .arg(QDir::toNativeSeparators(respaldo), original.errorString()));
        if (!base::platform::syncFile(respaldo))
            return fallo(archivo, enDisco(respaldo));
        r.respaldo = respaldo;
        // The station's users share the folder: the new file keeps the old one's permissions,
        // and every one of them may save it again.
        QFile::setPermissions(temporal.fileName(),
                              QFile::permissions(archivo) | QFile::ReadGroup | QFile::WriteGroup);
    } else {
        QFile::setPermissions(temporal.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                       QFile::WriteGroup | QFile::ReadOther);
    }
    // A power cut must find either the old file or the new one whole, and the backup copy
    // beside it: the new contents and the folder's entries reach the disk before the rename, the
    // rename itself right after it.
    if (!base::platform::syncFile(temporal.fileName()))
        return fallo(archivo, enDisco(temporal.fileName()));
    if (!base::platform::syncFolder(carpeta))
        return fallo(archivo, enDisco(carpeta));
    std::error_code ec;
    std::filesystem::rename(temporal.fileName().toStdString(), archivo.toStdString(), ec);
    if (ec)
        return fallo(archivo, QStringLiteral("no se pudo reemplazar el archivo (%1)")
                                  .arg(QString::fromLocal8Bit(ec.message().c_str())));
    temporal.setAutoRemove(false);
    // Replaced already: a folder that does not reach the disk now will with the next write.
    base::platform::syncFolder(carpeta);
    r.ok = true;
    return r;
}

} // namespace tickets

/*
 * Loads the company logo for the station. A picture file in the program's home folder wins over
 * the ERP registry blob. A picture that cannot be decoded is reported through avisar, which always
 * writes to standard error and fills the caller's text only when one was given.
 */
#include "terminals/binding/LogoEmpresa.h"

#include "base/Home.h"
#include "db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstdio>

namespace terminals {

namespace {
void avisar(QString* aviso, const QString& texto) {
    std::fprintf(stderr, "Zorvan Velquor: %s\n", texto.toLocal8Bit().constData());
    if (aviso)
        *aviso = texto;
}
} // namespace

QImage decodificarLogo(const QByteArray& blob) {
    QImage img = QImage::fromData(blob, "JPG");
    if (img.isNull())
        img = QImage::fromData(blob, "BMP");
    return img;
}

QImage CargarLogEmp(db::Query& q, QString* aviso) {
    if (aviso)
        aviso->clear();
    const QString archivo = base::Home::file(QStringLiteral("Logo.jpg"));
    // Once the file exists the registry is not read, even when the file fails to decode.
    if (QFileInfo::exists(archivo)) {
        QImageReader lector(archivo);
        QImage img = lector.read();
        if (img.isNull())
            avisar(aviso,
                   QStringLiteral("No se pudo leer el logotipo %1 (%2); la estación sigue sin logotipo.")
                       .arg(QDir::toNativeSeparators(archivo), lector.errorString()));
        return img;
    }
    q.clear();
    q.add(QStringLiteral("select VALOR_BLOB from registry where nombre like 'IMAGEN_EMPRESA'"));
    q.open();
    // The blob is read only when the row exists and is not null. A missing logo is not reported.
    const bool nulo = q.eof() || q.field(QStringLiteral("VALOR_BLOB")).isNull();
    const QByteArray blob = nulo ? QByteArray() : q.field(QStringLiteral("VALOR_BLOB")).asBytes();
    q.close();
    if (nulo)
        return {};
    QImage img = decodificarLogo(blob);
    if (img.isNull())
        avisar(aviso,
               QStringLiteral("La imagen de la empresa guardada en Microsip no es una imagen JPEG ni BMP; "
                              "la estación sigue sin logotipo."));
    return img;
}

} // namespace terminals

#include "terminals/binding/LogoEmpresa.h"

#include "base/AppError.h"
#include "base/Home.h"
#include "db/Query.h"

#include <QFileInfo>

namespace terminals {

QImage decodificarLogo(const QByteArray& blob) {
    QImage img = QImage::fromData(blob, "JPG");
    if (img.isNull())
        img = QImage::fromData(blob, "BMP");
    if (img.isNull())
        throw base::AppError(
            QStringLiteral("La imagen de la empresa guardada en Microsip no es una imagen JPEG ni BMP."));
    return img;
}

QImage CargarLogEmp(db::Query& q) {
    const QString archivo = base::Home::file(QStringLiteral("Logo.jpg"));
    if (QFileInfo::exists(archivo)) {
        QImage img(archivo);
        if (img.isNull())
            throw base::AppError(QStringLiteral("No se pudo leer la imagen %1.").arg(archivo));
        return img;
    }
    q.clear();
    q.add(QStringLiteral("select VALOR_BLOB from registry where nombre like 'IMAGEN_EMPRESA'"));
    q.open();
    const bool nulo = q.eof() || q.field(QStringLiteral("VALOR_BLOB")).isNull();
    const QByteArray blob = nulo ? QByteArray() : q.field(QStringLiteral("VALOR_BLOB")).asBytes();
    q.close();
    if (nulo)
        return {};
    return decodificarLogo(blob);
}

} // namespace terminals

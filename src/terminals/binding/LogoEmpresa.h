#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace db {
class Query;
}

namespace terminals {

// The company logo: "Logo.jpg" beside the program first, else the ERP registry's
// IMAGEN_EMPRESA blob. A null image when neither exists. A file that cannot be read or a blob
// that is not a JPEG or BMP picture never stops the station: the image is null and `aviso`
// (when given) receives a sentence that says why, for the station to show once.
QImage CargarLogEmp(db::Query& ibVarios, QString* aviso = nullptr);

// The registry blob decoded as JPEG, else as BMP; a null image when it is neither.
QImage decodificarLogo(const QByteArray& blob);

} // namespace terminals

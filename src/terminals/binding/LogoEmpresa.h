#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace db {
class Query;
}

namespace terminals {

// The company logo: "Logo.jpg" beside the program first, else the ERP registry's
// IMAGEN_EMPRESA blob. A null image when neither exists. A file or blob that is not a picture
// is an base::AppError.
QImage CargarLogEmp(db::Query& ibVarios);

// The registry blob decoded as JPEG, else as BMP (base::AppError when it is neither).
QImage decodificarLogo(const QByteArray& blob);

} // namespace terminals

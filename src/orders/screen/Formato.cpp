#include "orders/screen/Formato.h"

#include <QLocale>

namespace orders {

QString moneda(double valor) {
    static const QLocale c = [] {
        QLocale l(QLocale::C);
        l.setNumberOptions(QLocale::DefaultNumberOptions); // with group separators
        return l;
    }();
    return QStringLiteral("$ ") + c.toString(valor, 'f', 2);
}

QString numero(double valor) {
    return QString::number(valor, 'g', 15);
}

} // namespace orders

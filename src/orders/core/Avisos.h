#pragma once

#include "messages/Aviso.h"

#include <QString>

// The order screen's own messages.
namespace orders {

inline const QString kAceptar = QStringLiteral("Aceptar");

inline messages::Aviso avisoClaveNoEncontrada() {
    return {
        QStringLiteral("La clave escrita no fue encontrada."), kAceptar, {}, messages::MessageIcon::Error};
}
inline messages::Aviso avisoSeleccioneVendedor() {
    return {QStringLiteral("Seleccione el vendedor."), kAceptar, {}, messages::MessageIcon::Information};
}
inline messages::Aviso avisoAgregueArticulo() {
    return {QStringLiteral("Agregue un artículo."), kAceptar, {}, messages::MessageIcon::Warning};
}
inline messages::Aviso avisoClaveIncorrecta() {
    return {QStringLiteral("La clave es incorrecta."), kAceptar, {}, messages::MessageIcon::Warning};
}

// The reference goes to the ERP document, whose text is Latin-1: a character it cannot hold
// would fail the document's header after the order was saved.
inline messages::Aviso avisoReferenciaInvalida(const QString& c) {
    return {QStringLiteral("La referencia contiene un carácter que no se puede guardar: «%1».").arg(c),
            kAceptar,
            {},
            messages::MessageIcon::Warning};
}
} // namespace orders

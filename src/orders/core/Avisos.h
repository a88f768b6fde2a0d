#pragma once

#include "base/Aviso.h"

#include <QString>

// The order screen's own messages.
namespace orders {

inline const QString kAceptar = QStringLiteral("Aceptar");

inline base::Aviso avisoClaveNoEncontrada() {
    return {QStringLiteral("La clave escrita no fue encontrada."), kAceptar, {}, base::MessageIcon::Error};
}
inline base::Aviso avisoSeleccioneVendedor() {
    return {QStringLiteral("Seleccione el vendedor."), kAceptar, {}, base::MessageIcon::Information};
}
inline base::Aviso avisoAgregueArticulo() {
    return {QStringLiteral("Agregue un artículo."), kAceptar, {}, base::MessageIcon::Warning};
}
inline base::Aviso avisoClaveIncorrecta() {
    return {QStringLiteral("La clave es incorrecta."), kAceptar, {}, base::MessageIcon::Warning};
}

// The reference goes to the ERP document, whose text is Latin-1: a character it cannot hold
// would fail the document's header after the order was saved.
inline base::Aviso avisoReferenciaInvalida(const QString& c) {
    return {QStringLiteral("La referencia contiene un carácter que no se puede guardar: «%1».").arg(c),
            kAceptar,
            {},
            base::MessageIcon::Warning};
}
} // namespace orders

#pragma once

#include "schema/MessageIcon.h"

#include <QString>

// A message the order screen shows through Mensaje(msj, CaptionSi, CaptionNo, icon); the core
// decides what to say, the screen only shows it.
namespace orders {

struct Aviso {
    QString msj;
    QString captionSi;
    QString captionNo;
    schema::MessageIcon icon = schema::MessageIcon::Information;

    bool vacio() const { return msj.isEmpty(); }
};

inline const QString kAceptar = QStringLiteral("Aceptar");

inline Aviso avisoClaveNoEncontrada() {
    return {QStringLiteral("La clave escrita no fue encontrada."), kAceptar, {}, schema::MessageIcon::Error};
}
inline Aviso avisoSeleccioneVendedor() {
    return {QStringLiteral("Seleccione el vendedor."), kAceptar, {}, schema::MessageIcon::Information};
}
inline Aviso avisoAgregueArticulo() {
    return {QStringLiteral("Agregue un artículo."), kAceptar, {}, schema::MessageIcon::Warning};
}
inline Aviso avisoClaveIncorrecta() {
    return {QStringLiteral("La clave es incorrecta."), kAceptar, {}, schema::MessageIcon::Warning};
}

// The reference goes to the ERP document, whose text is Latin-1: a character it cannot hold
// would fail the document's header after the order was saved.
inline Aviso avisoReferenciaInvalida(const QString& c) {
    return {QStringLiteral("La referencia contiene un carácter que no se puede guardar: «%1».").arg(c), kAceptar,
            {}, schema::MessageIcon::Warning};
}
} // namespace orders

/*
 * Holds the fixed description of each editor field, indexed by the Campo enum, and derives the
 * name that messages give the field.
 */
#include "customers/DatosCliente.h"

namespace customers {

namespace {
// The entries must stay in Campo's order, kNumCampos of them, because desc indexes by the enum's
// value without a check. Both key fields point at CLAVE_CLIENTE; the key role tells them apart.
const DescCampo kCampos[kNumCampos] = {
    {"edClavePrincipal", "Clave principal", "CLAVES_CLIENTES", "CLAVE_CLIENTE", 20},
    {"edClaveAlterna", "Clave alterna", "CLAVES_CLIENTES", "CLAVE_CLIENTE", 20},
    {"edNombre", "Razón social (*)", "CLIENTES", "NOMBRE", 200},
    {"edContacto1", "Contacto 1:", "CLIENTES", "CONTACTO1", 50},
    {"edContacto2", "Contacto 2:", "CLIENTES", "CONTACTO2", 50},
    {"edCalle", "Calle (*)", "DIRS_CLIENTES", "NOMBRE_CALLE", 100},
    {"edExt", "No. Exterior", "DIRS_CLIENTES", "NUM_EXTERIOR", 10},
    {"edInt", "No. Interior", "DIRS_CLIENTES", "NUM_INTERIOR", 10},
    {"edCol", "Colonia", "DIRS_CLIENTES", "COLONIA", 100},
    {"edPoblacion", "Población", "DIRS_CLIENTES", "POBLACION", 100},
    {"edCP", "Código postal (*)", "DIRS_CLIENTES", "CODIGO_POSTAL", 10},
    {"edReferencia", "Referencia", "DIRS_CLIENTES", "REFERENCIA", 100},
    {"edTelefono1", "Telefono 1", "DIRS_CLIENTES", "TELEFONO1", 35},
    {"edTelefono2", "Telefono 2", "DIRS_CLIENTES", "TELEFONO2", 35},
    {"edFax", "Fax", "DIRS_CLIENTES", "FAX", 35},
    {"edEmail", "e-mail", "DIRS_CLIENTES", "EMAIL", 200},
    {"edRFC", "RFC", "DIRS_CLIENTES", "RFC_CURP", 18},
};
} // namespace

const DescCampo& desc(Campo c) {
    return kCampos[size_t(c)];
}

QString nombreCampo(Campo c) {
    QString s = QString::fromUtf8(desc(c).etiqueta);
    // Example: "Razón social (*)" becomes "Razón social", and "Contacto 1:" becomes "Contacto 1".
    s.remove(QStringLiteral("(*)"));
    s.remove(QLatin1Char(':'));
    return s.trimmed();
}

} // namespace customers

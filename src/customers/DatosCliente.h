#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace customers {

// The editor's text fields, in the order of its form.
enum class Campo {
    ClavePrincipal,
    ClaveAlterna,
    Nombre,
    Contacto1,
    Contacto2,
    NombreCalle,
    NumExterior,
    NumInterior,
    Colonia,
    Poblacion,
    CodigoPostal,
    Referencia,
    Telefono1,
    Telefono2,
    Fax,
    Email,
    Rfc,
};
inline constexpr int kNumCampos = 17;

// Where a field is stored, how the form names it and the longest text the form takes.
struct DescCampo {
    const char* control; // objectName of its box in the editor
    const char* etiqueta;
    const char* tabla;
    const char* columna;
    int maximo;
};
const DescCampo& desc(Campo c);
// The name a message gives the field: its label without the required mark and colon.
QString nombreCampo(Campo c);

inline constexpr int kRolPrincipal = 17;
inline constexpr int kRolAlterna = 18;

// What the editor shows and writes for one customer.
struct DatosCliente {
    std::array<QString, kNumCampos> textos;
    QVariant ciudadId; // null: no city chosen

    QString& operator[](Campo c) { return textos[size_t(c)]; }
    const QString& operator[](Campo c) const { return textos[size_t(c)]; }
};

// One row of the city list: "city, state, country" and the ids behind it.
struct Ciudad {
    QString nCiudad;
    int ciudadId = 0;
    QVariant estadoId;
    QVariant paisId;
};

} // namespace customers

#pragma once

#include <QString>

// The station values order entry prices and numbers with, set when the terminal is bound.
namespace orders {

struct Estacion {
    int terminalId = 0;
    int precioEmpresaId = 0; // the terminal's price list: PRECIO_EMPRESA of the product queries
    QString modoBotones;     // BOTONES VALOR_CHR
    int rolClaveBoton = 0;   // BOTONES VALOR_INT, meaningful in mode "C" only
    bool calculaDscto = false;
    int clienteEventual = 0; // the ERP's walk-in customer
    int cliente = 0;         // the order's customer: the walk-in one unless another was assigned

    bool botonesConClave() const { return modoBotones == QStringLiteral("C"); }
    bool clienteEsEventual() const { return cliente == clienteEventual; }
};

} // namespace orders

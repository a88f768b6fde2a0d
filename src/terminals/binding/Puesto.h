#pragma once

#include "orders/core/Estacion.h"

#include <QColor>
#include <QString>

// The station's state: what binding a terminal gives it (the terminal's row with its ERP ids, the
// walk-in customer) and the module settings read with it. One value, read once and passed down:
// the main window holds it, order entry takes its Estacion, the ticket its settings.
namespace terminals {

struct Puesto {
    // --- the terminal row and the ERP rows its names match
    int idTerminal = 0; // 0 while none is bound
    int idCaja = 0;
    int idAlmacen = 0;
    int idCajero = 0;
    int idListaPrecios = 0;
    QString caja;
    QString cajero;
    QString precioEmpresa;
    QString nomImpresora;
    int numCopias = 0;
    int panelProdFila = 0;
    int panelProdColumna = 0;
    int panelFldrFila = 0;
    int panelFldrColumna = 0;

    // --- customers: both the walk-in one right after binding
    int idCliente = 0;
    int idClienteEventual = 0;

    // --- module settings, read again at every binding
    QString modoBotones;   // BOTONES VALOR_CHR
    int rolClaveBoton = 0; // BOTONES VALOR_INT, only replaced when the mode is "C"
    bool vistaPreviaTK = false;
    bool incluirComponente = false;
    bool intercambioAuto = false;
    bool mostrarDialogPrint = false;
    bool calculaDscto = false;
    QColor colorSeleccion;
    bool usaClaveVendedor = false; // sellers choose with their password (read at the configuration check)

    // Texts of the status panels 2, 3 and 4.
    QString panelTerminal() const { return QStringLiteral("Terminal: ") + caja; }
    QString panelCajero() const { return QStringLiteral("Cajero: ") + cajero; }
    QString panelListaPrecios() const { return QStringLiteral("Lista Precios: ") + precioEmpresa; }

    // The values order entry prices and numbers with.
    orders::Estacion estacion() const {
        orders::Estacion e;
        e.terminalId = idTerminal;
        e.precioEmpresaId = idListaPrecios;
        e.modoBotones = modoBotones;
        e.rolClaveBoton = rolClaveBoton;
        e.calculaDscto = calculaDscto;
        e.clienteEventual = idClienteEventual;
        e.cliente = idCliente;
        return e;
    }
};

} // namespace terminals

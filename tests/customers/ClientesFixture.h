#pragma once

#include "customers/TfrmBuscarCliente.h"
#include "customers/TfrmCliente.h"
#include "dialogs/TfrmMensaje.h"
#include "orders_screen/ScreenFixture.h"

#include <QStringList>
#include <memory>

// The order screen's company with customers of every kind the customer screens meet, and a
// station whose "Asignar Cliente" goes through the real search dialog and editor.
namespace clitest {

// Customers (ids from 920000 on; names and keys are the tests' own).
inline constexpr int kArcos = 920001;     // own price list (café 80.00); keys ARCOS-01 and ALT-ARCOS
inline constexpr int kEsperanza = 920002; // the terminal's prices, 20 % off the café line; key ESPE-77
inline constexpr int kSinClaves = 920003; // no key rows
inline constexpr int kSinDir = 920004;    // key SINDIR, no principal address
inline constexpr int kListaArcos = 920001;
inline constexpr int kCiudad = 920101; // "Ciudad Prueba, EP, PP"
inline constexpr int kOtraCiudad = 920102;
inline constexpr int kEstado = 920001;
inline constexpr int kPais = 920001;
inline constexpr int kCaja = 920001;
inline constexpr int kAlmacen = 920001;
inline constexpr int kCajero = 920001;

// Once per process: the customers above in the order screen's company, committed.
void prepara();

// A station with both customer screens on its own connection.
struct Estacion {
    explicit Estacion(scrtest::Opciones o = {});

    scrtest::Estacion s;
    TfrmCliente frmCliente;
    TfrmBuscarCliente frmBuscar;
};

// Reads through a connection of its own.
QVariant scalar(const QString& sql);

// The rows of the search dialog's list: "key|name" each.
QStringList filas(TfrmBuscarCliente& d);

// Works the search dialog: picks the filter, types the text with the on-screen keyboard's
// help (the field takes it as typed), presses Enter, then chooses row `fila` with "Guardar"
// (-1: "Cancelar").
void busca(TfrmBuscarCliente& d, bool porNombre, const QString& texto, int fila);

} // namespace clitest

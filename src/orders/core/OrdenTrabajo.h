#pragma once

#include "db/Query.h"
#include "db/RowSet.h"
#include "orders/core/Avisos.h"
#include "orders/core/PuntoRetorno.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace orders {

struct Estacion;
struct Producto;
class Precios;

// The pending header row of ZORVAN_OVT_TEMP: held in memory from "Nuevo", written at "Guardar".
struct Encabezado {
    int id = 0; // ZORVAN_OVT_TEMP_ID
    int terminalId = 0;
    QVariant clienteId;      // null unless a customer was assigned to the open order
    QVariant vendedorId;     // set at save
    QVariant importeNeto;    // kept current by CalculaTotales
    QVariant totalImpuestos; // likewise

    // IMPORTE_NETO + TOTAL_IMPUESTOS (null counts as 0).
    double Total() const { return importeNeto.toDouble() + totalImpuestos.toDouble(); }
};

struct ResultadoGuardar {
    base::Aviso aviso; // why nothing was saved
    int IdOVTemp = 0;  // the saved order's id
    bool guardado() const { return IdOVTemp > 0; }
};

// The working order of one station: its pending header and its lines in ZORVAN_OVT_TEMP_DET,
// every change written at once inside the main transaction, which only "Guardar" commits and
// only "Cancelar" (or closing the program) rolls back. Other stations see nothing of it until
// it is saved. Each statement is prepared once and kept.
class OrdenTrabajo {
public:
    // Brings a kit line's exchange rows in step with its units (ValidarIntercambio). Called for
    // a new kit line before it is stored, with the new line's id and the kit being added, and
    // for a kit line whose units change, before it is stored. What it throws abandons the
    // command: a new line is then not stored.
    using ValidarIntercambioFn =
        std::function<void(int IbDetalle, int articuloId, double tUniTot, bool Boton)>;

    OrdenTrabajo(db::Database& db, db::Transaction& tr, Estacion& estacion, Precios& precios);

    void setValidarIntercambio(ValidarIntercambioFn f) { validarIntercambio_ = std::move(f); }

    // --- state
    bool abierta() const { return abierta_; }
    const Encabezado& encabezado() const { return enc_; }
    double Total() const { return enc_.Total(); }
    // lblCliente's text, read at "Nuevo".
    const QString& nombreCliente() const { return nombreCliente_; }

    // The lines list (the lines grid and the note editor sit on it), ordered by POSICION.
    db::RowSet& lineas() { return lineas_; }
    const db::RowSet& lineas() const { return lineas_; }
    int numLineas() const { return lineas_.rowCount(); }
    // The current line (-1 for none).
    int actual() const { return actual_; }
    void setActual(int row);
    QVariant valor(int row, const QString& column) const { return lineas_.value(row, column); }
    int idLinea(int row) const;

    // --- order commands
    // "Nuevo": draws the header id and opens the order; false when one is open already.
    bool Nuevo();
    // "Guardar" up to the commit: checks the seller (the combo's key) and that a line exists,
    // writes the header and commits. The main transaction is then inactive until Reiniciar().
    ResultadoGuardar Guardar(const QVariant& vendedorId);
    // "Cancelar": rolls back every line, exchange row and note, drops the pending header,
    // starts the main transaction again and goes back to the walk-in customer.
    void Cancelar();
    // The reset after a save (and after the document was generated).
    void Reiniciar();
    // Makes another customer the order's customer (and the open header's CLIENTE_ID).
    void AsignarCliente(int clienteId);
    // A customer's name as the main transaction sees it (empty when it sees no such row).
    QString NombreCliente(int clienteId);

    // --- lines
    // Adds one line of quantity 1 for the product; false when no order is open.
    bool AgregarPartida(const Producto& producto);
    // Line commands on the current line; each returns false when it changed nothing.
    bool MasUno();
    bool MenosUno(); // at 1 or less deletes the line, without asking
    // Only a value above 0 changes anything; one that the column would store as 0 units
    // (below 0.000005) throws CantidadInvalida.
    bool Cantidad(double unidades);
    // The note editor changed NOTAS of the current line in place: store it when changed.
    bool Nota();
    bool Nota(const QString& texto); // sets the note ("" is no note), then as above
    bool QuitarNota();
    // "Eliminar partida" (after its question): lines reloaded, cursor on the first line.
    bool EliminarPartida();
    // Ctrl+Delete (after its question): no reload, the cursor moves to the neighbouring line.
    bool EliminarPartidaTecla();

    // --- prices
    void CalculaTotales();
    // Re-prices every line for the order's customer (customer assignment).
    void RecalculaPrecioDscto();

private:
    bool hayLinea() const;
    void abreLineas();
    void recargaLineas();
    // After a failed change: the lines as stored, the cursor on the same line when it is still
    // there. Never throws, so that the first error is the one reported.
    void recargaTrasFallo(int detalleId) noexcept;
    void guardaLinea(int row);
    // The same; a line that could not be stored is read back as the database holds it.
    void guardaLineaORecarga(int row);
    void eliminaLinea(int row);
    bool cambiaUnidades(double nuevas, bool boton);
    bool terminaNota(int row);
    void limpia();
    int generaId();
    void columnas();

    db::Database& db_;
    db::Transaction& tr_;
    Estacion& est_;
    Precios& precios_;
    ValidarIntercambioFn validarIntercambio_;
    // A kit line and its exchange rows are written together or not at all.
    PuntoRetorno puntoJuego_;

    db::Query gen_;
    db::Query selPartidas_;
    db::Query insPartida_;
    db::Query updPartida_;
    db::Query delPartida_;
    db::Query primeraClave_;
    db::Query totales_;
    db::Query insEncabezado_;
    db::Query selCliente_;
    db::Query selClienteAsignado_;
    QStringList updParams_;

    bool abierta_ = false;
    Encabezado enc_;
    QString nombreCliente_;
    db::RowSet lineas_;
    int lineasDe_ = 0; // header id the lines were read for (0: not open)
    int actual_ = -1;
    struct Cols {
        int id = -1, articulo = -1, unidades = -1, precioImpto = -1, dscto = -1, neto = -1, rol = -1,
            notas = -1;
        int precio = -1;
    } c_;
};

} // namespace orders

#pragma once

#include "db/Decimal.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "orders/core/Avisos.h"
#include "orders/core/DiarioOrden.h"
#include "orders/core/PuntoRetorno.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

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
    QVariant clienteId;         // null unless a customer was assigned to the open order
    QVariant vendedorId;        // set at save
    db::Decimal importeNeto;    // kept current by CalculaTotales, in cents
    db::Decimal totalImpuestos; // likewise

    // IMPORTE_NETO + TOTAL_IMPUESTOS: the sum of the lines' totals.
    db::Decimal Total() const { return importeNeto + totalImpuestos; }
};

struct ResultadoGuardar {
    messages::Aviso aviso; // why nothing was saved
    int IdOVTemp = 0;      // the saved order's id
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

    // Called after each change to the open order, before the command returns (the journal).
    // What it throws passes on from the command; the change itself stays made. Guardar,
    // Cancelar and Reiniciar do not call it: the journal around them is the screen's.
    using AlCambiarFn = std::function<void()>;

    OrdenTrabajo(db::Database& db, db::Transaction& tr, Estacion& estacion, Precios& precios);

    void setValidarIntercambio(ValidarIntercambioFn f) { validarIntercambio_ = std::move(f); }
    const ValidarIntercambioFn& validarIntercambio() const { return validarIntercambio_; }
    void setAlCambiar(AlCambiarFn f) { alCambiar_ = std::move(f); }
    const AlCambiarFn& alCambiar() const { return alCambiar_; }
    // For changes made outside this class (exchange rows, seller, reference): calls the
    // AlCambiar hook when an order is open.
    void Cambio();
    // The connection went, and the order's rows with it: the order is forgotten here without a
    // word to the database (its journal stays for the restore). Never throws.
    void Olvidar() noexcept;

    // --- state
    bool abierta() const { return abierta_; }
    const Encabezado& encabezado() const { return enc_; }
    // The order's total, exact: what the screen shows.
    db::Decimal importeTotal() const { return enc_.Total(); }
    // The same as a double, for callers that only compare it.
    double Total() const { return enc_.Total().toDouble(); }
    // lblCliente's text, read at "Nuevo".
    const QString& nombreCliente() const { return nombreCliente_; }
    // Since "Guardar" committed the order, until the reset.
    bool guardada() const { return guardada_; }

    // The seller combo's key and the reference field, held for the journal; cleared by Nuevo,
    // Cancelar and Reiniciar. Setting them calls no hook: the screen calls Cambio().
    void setVendedor(const QVariant& vendedorId) { vendedor_ = vendedorId; }
    const QVariant& vendedor() const { return vendedor_; }
    void setReferencia(const QString& referencia) { referencia_ = referencia; }
    const QString& referencia() const { return referencia_; }

    // What the journal keeps of the order: the lines as held in memory, and the exchange rows
    // of its kit lines read in one query (only when it has kit lines). After "Guardar" the
    // order is in the database: the snapshot says so and carries no exchange rows.
    FotoOrden foto(const QString& empresa);

    // The lines list (the lines grid and the note editor sit on it), ordered by POSICION.
    db::RowSet& lineas() { return lineas_; }
    const db::RowSet& lineas() const { return lineas_; }
    int numLineas() const { return lineas_.rowCount(); }
    // The current line (-1 for none).
    int actual() const { return actual_; }
    void setActual(int row);
    QVariant valor(int row, const QString& column) const { return lineas_.value(row, column); }
    // A numeric column of a line, exact (null reads as 0).
    db::Decimal decimal(int row, const QString& column) const;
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
    // The same, nullopt when there is no such customer.
    std::optional<QString> BuscaCliente(int clienteId);
    // The FOLIO of order `ordenId` when its header is in ZORVAN_OVT_TEMP ("" while it has none);
    // nullopt when no such order was saved.
    std::optional<QString> FolioOrdenGuardada(int ordenId);
    // Writes the given exchange rows for kit line IbDetalle as they are (a restored line).
    void EscribeIntercambios(int IbDetalle, const std::vector<IntercambioFoto>& filas);

    // --- lines
    // Adds one line of quantity 1 for the product; false when no order is open.
    bool AgregarPartida(const Producto& producto);
    // Line commands on the current line; each returns false when it changed nothing.
    bool MasUno();
    bool MenosUno(); // at 1 or less deletes the line, without asking
    // Only a value above 0 changes anything; one that the column would store as 0 units
    // (below 0.000005) throws CantidadInvalida. A double (the quantity dialog's) counts as its
    // shortest decimal text: 2.675 is 2.675.
    bool Cantidad(double unidades);
    bool Cantidad(const db::Decimal& unidades);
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
    // Re-prices every line for the order's customer (customer assignment): every line or none.
    // On a failure the lines are read back as stored, and the error passes on.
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
    bool cambiaUnidades(const db::Decimal& nuevas, bool boton);
    // The current line becomes the one with this id (-1 when it is not there).
    void seleccionaLinea(int detalleId);
    bool terminaNota(int row);
    void limpia();
    void avisaCambio();
    int generaId();
    void columnas();

    db::Database& db_;
    db::Transaction& tr_;
    Estacion& est_;
    Precios& precios_;
    ValidarIntercambioFn validarIntercambio_;
    AlCambiarFn alCambiar_;
    // A kit line and its exchange rows are written together or not at all.
    PuntoRetorno puntoJuego_;
    // The re-pricing of every line, likewise.
    PuntoRetorno puntoPrecios_;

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
    db::Query selIntercambios_;
    db::Query insIntercambio_;
    db::Query selFolio_;
    QStringList updParams_;

    bool abierta_ = false;
    bool guardada_ = false;
    Encabezado enc_;
    QString nombreCliente_;
    QVariant vendedor_;
    QString referencia_;
    db::RowSet lineas_;
    int lineasDe_ = 0; // header id the lines were read for (0: not open)
    int actual_ = -1;
    struct Cols {
        int id = -1, articulo = -1, unidades = -1, precioImpto = -1, dscto = -1, neto = -1, rol = -1,
            notas = -1;
        int precio = -1, clave = -1, nombre = -1;
    } c_;
};

} // namespace orders

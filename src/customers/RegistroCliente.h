#pragma once

#include "customers/DatosCliente.h"
#include "db/Transaction.h"
#include "messages/Aviso.h"

#include <QHash>
#include <QVariant>
#include <initializer_list>
#include <vector>

namespace db {
class Database;
}

namespace customers {

// The customer editor without its widgets: one customer, its principal address and its two
// keys, read and written in a transaction of its own on the shared connection. It holds what
// the form shows (datos()) from the load to the save; a showing that is not saved leaves
// nothing behind (Cancelar, or the editor's end, rolls it back).
//
// A save writes only the columns the editor shows (and the composed street), in a snapshot
// taken at the save, so that what the ERP changed meanwhile in the other columns survives.
class RegistroCliente {
public:
    explicit RegistroCliente(db::Database& db);
    RegistroCliente(const RegistroCliente&) = delete;
    RegistroCliente& operator=(const RegistroCliente&) = delete;

    // CargarCliente's reads, in a fresh transaction, into datos(): false (and nothing left
    // open) when there is no CLIENTES row.
    bool Cargar(int clienteId);
    // A new customer: a fresh transaction, an empty form and no loaded customer, so nothing
    // can reach one.
    void Nuevo();
    bool esNuevo() const { return nuevo_; }
    // The loaded customer, or the new one once saved; 0 before.
    int clienteId() const { return clienteId_; }
    bool tieneDireccion() const { return tieneDireccion_; }

    // What the form shows: loaded by Cargar, emptied by Nuevo, written by Guardar.
    DatosCliente& datos() { return datos_; }
    const DatosCliente& datos() const { return datos_; }

    // The city list, in the editor's transaction.
    std::vector<Ciudad> CargarCiudades();

    // The four checks against the other customers (IgnoraId: the customer being edited, 0 for
    // none), in their order; an empty notice when all pass.
    messages::Aviso ValidarInfo(const DatosCliente& datos, int IgnoraId);
    // Texts the columns cannot hold: a character outside Latin-1, or longer than the column.
    messages::Aviso ValidarTextos(const DatosCliente& datos);

    // "Guardar": writes datos() (a new customer or the loaded one) and commits; a notice, with
    // nothing written and the showing still open, when refused.
    messages::Aviso Guardar();
    // This showing's save went through.
    bool guardado() const { return guardado_; }

    // Writes the loaded customer and commits; a notice (nothing written) when refused.
    messages::Aviso ModificarCliente(const DatosCliente& datos);

    struct Alta {
        messages::Aviso aviso;
        int clienteId = 0;
    };
    // Creates the customer with its principal address and the keys given, and commits. What the
    // editor does not fill comes from the ERP: the currency, payment condition, collector, zone,
    // seller and shipping way the ERP marks as its default, and each column's own default. A
    // column the ERP requires without a default to take is refused with a notice.
    Alta InsertarCliente(const DatosCliente& datos);

    // "Cancelar": nothing of this showing is kept.
    void Cancelar();
    // A showing is open: loaded or new, and neither saved nor cancelled.
    bool pendiente() const { return tr_.active(); }

private:
    // A column of the customer tables as the ERP declares it.
    struct Columna {
        int largo = 0; // characters; 0 for other types
        bool requerida = false;
        bool conDefault = false;
    };
    using Valores = QHash<QString, QVariant>; // column -> value of a new row

    // Cargar's reads into datos_; false when there is no CLIENTES row.
    bool lee(int clienteId);
    int generaId();
    void escribeClave(int rol, const QString& clave, bool nuevo);
    void insertaDireccion(const DatosCliente& datos, int clienteId, const Valores& predeterminados);
    // Inserts into `tabla` the columns of `orden` that have a value; the rest take the ERP's
    // own column defaults.
    void inserta(const char* tabla, std::initializer_list<const char*> orden, const Valores& valores);
    Columna columna(const char* tabla, const char* columna);
    // The ERP's defaults for the columns of `tabla` a new row needs from its catalogues; a
    // notice when the ERP requires one it marks no default for.
    messages::Aviso predeterminados(const char* tabla, Valores& valores);
    // The id of the catalogue row that the first of `marcas` found marks with "S"; null when none.
    QVariant predeterminado(const QString& tabla, const QString& columna, const char* catalogo,
                            const char* const* marcas, int nMarcas);
    bool tieneColumna(const QString& tabla, const QString& columna);
    Ciudad ciudad(const QVariant& ciudadId);

    db::Database& db_;
    db::Transaction tr_;
    DatosCliente datos_;
    int clienteId_ = 0;
    bool nuevo_ = false;
    bool guardado_ = false;
    bool tieneDireccion_ = false;
    QHash<QString, Columna> columnas_; // "TABLE.COLUMN", read once
};

// The editor's messages: one button "Aceptar", warning icon.
messages::Aviso avisoCliente(const QString& msj);

} // namespace customers

#pragma once

#include "base/Aviso.h"
#include "customers/DatosCliente.h"
#include "db/Transaction.h"

#include <QHash>
#include <vector>

namespace db {
class Database;
}

namespace customers {

// The customer editor without its widgets: one customer, its principal address and its two
// keys, read and written in a transaction of its own on the shared connection.
//
// A save writes only the columns the editor shows (and the composed street), in a snapshot
// taken at the save, so that what the ERP changed meanwhile in the other columns survives.
class RegistroCliente {
public:
    explicit RegistroCliente(db::Database& db);
    RegistroCliente(const RegistroCliente&) = delete;
    RegistroCliente& operator=(const RegistroCliente&) = delete;

    db::Transaction& transaccion() { return tr_; }

    // CargarCliente's reads, in a fresh transaction: false (and `datos` untouched) when there
    // is no CLIENTES row.
    bool Cargar(int clienteId, DatosCliente& datos);
    // A new customer: a fresh transaction and no loaded customer, so nothing can reach one.
    void Nuevo();
    int clienteId() const { return clienteId_; }
    bool tieneDireccion() const { return tieneDireccion_; }

    // The city list, in the editor's transaction.
    std::vector<Ciudad> CargarCiudades();

    // The four checks against the other customers (IgnoraId: the customer being edited, 0 for
    // none), in their order; an empty notice when all pass.
    base::Aviso ValidarInfo(const DatosCliente& datos, int IgnoraId);
    // Texts the columns cannot hold: a character outside Latin-1, or longer than the column.
    base::Aviso ValidarTextos(const DatosCliente& datos);

    // Writes the loaded customer and commits; a notice (nothing written) when refused.
    base::Aviso ModificarCliente(const DatosCliente& datos);

    struct Alta {
        base::Aviso aviso;
        int clienteId = 0;
    };
    // Creates the customer with its principal address and the keys given, and commits.
    Alta InsertarCliente(const DatosCliente& datos);

    // "Cancelar": nothing of this showing is kept.
    void Cancelar();

private:
    int generaId();
    void escribeClave(int rol, const QString& clave, bool nuevo);
    void insertaDireccion(const DatosCliente& datos, int clienteId);
    int longitud(const char* tabla, const char* columna);
    Ciudad ciudad(const QVariant& ciudadId);

    db::Database& db_;
    db::Transaction tr_;
    int clienteId_ = 0;
    bool tieneDireccion_ = false;
    QHash<QString, int> longitudes_; // "TABLE.COLUMN" -> characters, read once
};

// The editor's messages: one button "Aceptar", warning icon.
base::Aviso avisoCliente(const QString& msj);

} // namespace customers

#pragma once

#include "base/Aviso.h"
#include "customers/DatosCliente.h"
#include "db/Transaction.h"

#include <QHash>
#include <QVariant>
#include <initializer_list>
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
    // Creates the customer with its principal address and the keys given, and commits. What the
    // editor does not fill comes from the ERP: the currency, payment condition, collector, zone,
    // seller and shipping way the ERP marks as its default, and each column's own default. A
    // column the ERP requires without a default to take is refused with a notice.
    Alta InsertarCliente(const DatosCliente& datos);

    // "Cancelar": nothing of this showing is kept.
    void Cancelar();

private:
    // A column of the customer tables as the ERP declares it.
    struct Columna {
        int largo = 0; // characters; 0 for other types
        bool requerida = false;
        bool conDefault = false;
    };
    using Valores = QHash<QString, QVariant>; // column -> value of a new row

    int generaId();
    void escribeClave(int rol, const QString& clave, bool nuevo);
    void insertaDireccion(const DatosCliente& datos, int clienteId, const Valores& predeterminados);
    // Inserts into `tabla` the columns of `orden` that have a value; the rest take the ERP's
    // own column defaults.
    void inserta(const char* tabla, std::initializer_list<const char*> orden, const Valores& valores);
    Columna columna(const char* tabla, const char* columna);
    // The ERP's defaults for the columns of `tabla` a new row needs from its catalogues; a
    // notice when the ERP requires one it marks no default for.
    base::Aviso predeterminados(const char* tabla, Valores& valores);
    // The id of the catalogue row that the first of `marcas` found marks with "S"; null when none.
    QVariant predeterminado(const QString& tabla, const QString& columna, const char* catalogo,
                            const char* const* marcas, int nMarcas);
    bool tieneColumna(const QString& tabla, const QString& columna);
    Ciudad ciudad(const QVariant& ciudadId);

    db::Database& db_;
    db::Transaction tr_;
    int clienteId_ = 0;
    bool tieneDireccion_ = false;
    QHash<QString, Columna> columnas_; // "TABLE.COLUMN", read once
};

// The editor's messages: one button "Aceptar", warning icon.
base::Aviso avisoCliente(const QString& msj);

} // namespace customers

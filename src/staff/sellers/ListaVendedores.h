#pragma once

#include "db/Query.h"
#include "messages/Aviso.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

// The sellers of the order screen's footer and a seller's password row.
namespace staff {

struct Vendedor {
    int id = 0; // VENDEDOR_ID
    QString nombre;
};

// What the server said of a PIN typed for a seller.
struct VerificacionClave {
    enum class Estado { Aceptada, Incorrecta, Bloqueada };
    Estado estado = Estado::Incorrecta;
    int espera = 0; // Bloqueada: seconds left

    bool aceptada() const { return estado == Estado::Aceptada; }
    // The message for a locked seller (empty otherwise; a wrong PIN has the order screen's own).
    messages::Aviso aviso() const;
};

// A seller's row of ZORVAN_OVT_VENDEDORES. The PIN stays on the server: verificar() sends the key
// derived from the typed number and the server compares it and counts wrong tries for every
// station (a short lock-out after several in a row).
struct ClaveVendedor {
    int id = 0;       // ZORVAN_VED_ID: the ERP's VENDEDOR_ID
    QString vendedor; // VENDEDOR: the name the password dialog shows
    std::function<VerificacionClave(qint64)> verificador = nullptr; // empty: no row, nothing passes

    VerificacionClave verificar(qint64 valor) const;
    // A seller without a password set is never let through by a typed number.
    bool acepta(qint64 valor) const { return verificar(valor).aceptada(); }
};

// Seller list of the footer combo, in its two forms.
class ListaVendedores {
public:
    ListaVendedores(db::Database& db, db::Transaction& tr);
    // Password mode: sellers active for the module; otherwise every ERP seller. Ordered by name.
    const std::vector<Vendedor>& Cargar(bool modoClave);
    const std::vector<Vendedor>& filas() const { return filas_; }
    std::optional<ClaveVendedor> LeerClave(int vendedorId);

private:
    db::Database& db_;
    db::Transaction& tr_;
    db::Query activos_;
    db::Query todos_;
    db::Query clave_;
    std::vector<Vendedor> filas_;
};

// The check of a typed PIN on the server, in `t`.
VerificacionClave verificarClaveVendedor(db::Database& d, db::Transaction& t, int vendedorId, qint64 valor);

} // namespace staff

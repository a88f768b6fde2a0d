#pragma once

#include "db/Database.h"
#include "db/Decimal.h"
#include "db/Transaction.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The documents a ticket can be printed again for: type 'O', newest first, a page at a time,
// filtered by register, day and folio, read in a transaction of their own.
namespace documents {

struct DocumentoReimpresion {
    int doctoPvId = 0;
    QDate fecha;
    QTime hora;
    QString folio;
    QString caja;
    db::Decimal importe;
};

struct FiltroReimpresion {
    int cajaId = 0; // 0: every register
    QDate fecha;    // null: any day
    QString folio;  // part of the folio; empty: any
};

class Reimpresion {
public:
    explicit Reimpresion(db::Database& bd);

    // Commits the transaction if active and starts it again, so that a new opening sees the
    // documents made since.
    void reiniciar();
    // One page, newest first; `pagina` from 0. Asks one more row than the page holds to know
    // whether another page follows.
    std::vector<DocumentoReimpresion> Pagina(const FiltroReimpresion& f, int pagina, int tamano,
                                             bool* hayMas);

    db::Transaction& transaccion() { return tr_; }
    // Ends the list's transaction (the screen closed). Never throws.
    void terminar() noexcept;

private:
    db::Database& bd_;
    db::Transaction tr_;
};

} // namespace documents

#pragma once

#include "tickets/Motor.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Database;
}

// The data the designer previews a template with: the ticket rows of a real document, read
// as printing reads them, in a transaction of their own.
namespace tickets {

struct DocumentoMuestra {
    int doctoPvId = 0;
    QString folio;
    Datos datos;
};

// The newest sales document of the register (0: of any register), or the newest whose folio
// contains `folio`; nothing when there is none.
std::optional<DocumentoMuestra> buscarDocumento(db::Database& bd, int cajaId, const QString& folio = {});

// The fields a ticket row carries: the outputs of the ticket procedure, then those the engine
// adds (FECHA_IMPRESION, FECHA_HORA_DOCTO, REIMPRESION).
QStringList camposTicket(db::Database& bd);

// One row with every field empty, to compose with when there is no document.
Datos datosVacios(const QStringList& campos);

} // namespace tickets

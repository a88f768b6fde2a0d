#include "documents/GeneradorOV.h"

#include <QDir>
#include <QFileInfo>

namespace documents {

ResultadoTicket GeneradorOV::ImprimirTicket(int DoctoPVId, const AjustesTicket& ajustes) {
    ResultadoTicket r;
    const QString impresora = ajustes.impresora;
    reiniciar();
    if (!ajustes.hayImpresoras)
        return r;

    qTicket_.setParam(QStringLiteral("N_DOCTO_PV_ID"), DoctoPVId);
    qTicket_.open();
    r.folio = qTicket_.field(QStringLiteral("FOLIO")).asString();
    qTicket_.close();
    const QString folioGenerado = QStringLiteral("Se genero el folio: ") + r.folio;

    if (impresora.toUpper() == QStringLiteral("NINGUNA")) {
        r.accion = ResultadoTicket::Accion::Mensajes;
        r.mensajes << folioGenerado;
        return r;
    }
    const QString plantilla =
        QDir(ajustes.carpetaPrograma)
            .filePath(ajustes.incluirComponente ? kTicketConComponentes : kTicketSinComponentes);
    if (!QFileInfo::exists(plantilla)) {
        r.accion = ResultadoTicket::Accion::Mensajes;
        r.mensajes << QStringLiteral("Se cancela la impresion, el ticket no fue encontrado.")
                   << folioGenerado;
        return r;
    }
    r.accion = ResultadoTicket::Accion::Imprimir;
    r.plantilla = plantilla;
    return r;
}

} // namespace documents

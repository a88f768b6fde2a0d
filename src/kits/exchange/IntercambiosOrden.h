#pragma once

#include <QString>

class TfrmMensaje;
class TfrmSeleccionIntercambio;
namespace db {
class Database;
class Transaction;
} // namespace db

// What the order screen calls for kit lines.
namespace kits {

// ValidarIntercambio: brings kit line IbDetalle (kit article kitId) in step with its units
// tUniTot, opening the selection dialog for each component with substitutes when Boton or
// IntercambioAuto asks for it, and for any component whose exchanges exceed the new units.
// Database errors pass to the caller; what was written stays in the main transaction.
//
// The working order's hook, as the order screen sets it:
//   orden.setValidarIntercambio([this](int IbDetalle, int articuloId, double tUniTot, bool Boton) {
//       kits::ValidarIntercambio(ibBd, ibTrans, frmSeleccionIntercambio, IbDetalle, articuloId, tUniTot,
//                                Boton, IntercambioAuto);
//   });
void ValidarIntercambio(db::Database& ibBd, db::Transaction& ibTrans, TfrmSeleccionIntercambio& dialogo,
                        int IbDetalle, int kitId, double tUniTot, bool Boton, bool IntercambioAuto);

// The line command "Intercambios" (line menu, Ctrl+I) on the current line of the open order:
// its ZORVAN_OVT_TEMP_DET_ID, ARTICULO_ID, UNIDADES and ROL. A line that is not a kit gets a
// notice and nothing else.
void Intercambios(db::Database& ibBd, db::Transaction& ibTrans, TfrmSeleccionIntercambio& dialogo,
                  TfrmMensaje& mensaje, int detalleId, int articuloId, double unidades, const QString& rol);

} // namespace kits

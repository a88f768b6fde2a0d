// Start-up stages whose groups are not part of this build yet. Each group removes its
// function from here when it brings its own. Reaching one stops the start-up sequence.
#include "app/AppError.h"
#include "app/TfrmOrdenes.h"

void TfrmOrdenes::CargaTerminal(int, bool) {
    throw app::StagePending("CargaTerminal");
}
void TfrmOrdenes::MostrarSelCaja() {
    throw app::StagePending("MostrarSelCaja");
}
void TfrmOrdenes::CargarLogEmp() {
    throw app::StagePending("CargarLogEmp");
}

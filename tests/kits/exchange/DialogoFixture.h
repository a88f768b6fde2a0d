#pragma once

#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmNota.h"
#include "kits/exchange/KitsFixture.h"
#include "kits/exchange/TfrmSeleccionIntercambio.h"
#include "orders/dialogs/TfrmUnidades.h"
#include "support/Scripted.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kittest {

// A message the station showed: its text, its two captions and its picture.
struct Aviso {
    QString texto;
    QString si;
    QString no;
    int icono = -1;
    bool operator==(const Aviso&) const = default;
};
void PrintTo(const Aviso& a, std::ostream* os);

// The selection dialog with its real message, units and note dialogs on a station of its own.
// Every modal is answered by a responder queued in the order the dialogs appear; a responder
// works the dialog's real controls.
class Dialogo : public zvtest::ThemedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- responders, queued in the order their dialogs will show
    // The selection dialog: `pasos` works it and must leave it closed.
    void enDialogo(std::function<void(TfrmSeleccionIntercambio&)> pasos);
    // The message dialog, answered with its first (0) or second (1) button; recorded in `avisos`.
    void responde(int boton);
    // The units keypad: types the text and presses "Aceptar".
    void teclea(const QString& texto);
    // The note editor: types the text at the end of the note and presses "Aceptar".
    void escribeNota(const QString& texto);

    // --- the selection dialog's controls
    void toca(int boton);       // a substitute button
    void elige(int articulo);   // the list's row of the article
    void menu(QAction* accion); // an item of the list's menu
    void aceptar();             // "Aceptar"
    void inicializar();         // "Inicializar"
    // The list as shown: "name=units" per row, in its order.
    QStringList lista();

    Conexion c;
    TfrmMensaje mensaje;
    TfrmUnidades unidades;
    TfrmNota nota;
    TfrmSeleccionIntercambio frm{std::make_unique<kits::SeleccionIntercambio>(*c.db, *c.tr), mensaje,
                                 unidades, nota};
    std::vector<Aviso> avisos;
};

} // namespace kittest

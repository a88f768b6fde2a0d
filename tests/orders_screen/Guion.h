#pragma once

#include "orders_screen/ScreenFixture.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Drives the order screen and its dialogs the way a finger does.
namespace guion {

// Every case runs scripted, under the station's theme, and must leave no dialog unanswered.
using Caso = zvtest::ThemedTest;

inline void toca(QWidget* w, QPoint en = QPoint(-1, -1)) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, en.x() < 0 ? w->rect().center() : en);
}

inline void tocaTile(ui::TileGrid* g, int i) {
    ASSERT_LT(i, g->count());
    g->ensureTileVisible(i);
    toca(g->tile(i));
}

// The answer to the next message: 0 for its first button, 1 for the second. Its text goes to
// `texto` when given.
inline void respondeMensaje(int boton, QString* texto = nullptr) {
    ui::pushResponder([boton, texto](QDialog& d) {
        if (texto)
            *texto = d.findChild<QLabel*>(QStringLiteral("lblMensaje"))->text();
        toca(d.findChild<QPushButton*>(boton == 0 ? QStringLiteral("pbtnSi") : QStringLiteral("pbtnNo")));
    });
}

// Presses the keys of an on-screen keypad by their captions. The keys type into the focused
// field of the active window, which the offscreen platform does not switch to a new dialog.
inline void teclea(QWidget* teclado, const QString& teclas) {
    QApplication::setActiveWindow(teclado->window());
    for (const QChar c : teclas) {
        QPushButton* tecla = nullptr;
        for (QPushButton* b : teclado->findChildren<QPushButton*>())
            if (b->text() == QString(c))
                tecla = b;
        ASSERT_NE(tecla, nullptr) << "no key " << QString(c).toStdString();
        toca(tecla);
    }
}

inline QString celda(QTableView* v, int row, int column) {
    return v->model()->index(row, column).data().toString();
}

inline QStringList textos(ui::TileGrid* g) {
    QStringList t;
    for (int i = 0; i < g->count(); ++i)
        t << g->tileText(i);
    return t;
}

// The next seller chooser: a tap on the panel of seller `id`.
inline void eligeVendedor(TfrmVendedores& frm, int id) {
    ui::pushResponder([&frm, id](QDialog&) {
        ui::TileGrid* g = frm.dbVendedores;
        for (int i = 0; i < g->count(); ++i)
            if (g->tileData(i).toInt() == id) {
                tocaTile(g, i);
                return;
            }
        ADD_FAILURE() << "no panel for seller " << id;
    });
}

// Taps a line of the lines grid.
inline void tocaLinea(QTableView* v, int row) {
    const QRect r = v->visualRect(v->model()->index(row, 1));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace guion

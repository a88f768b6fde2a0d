#pragma once

#include "orders_screen/ScreenFixture.h"
#include "support/Controles.h"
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
using namespace zvtest;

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
        ui::TileGrid* g = zvtest::control<ui::TileGrid>(frm, QStringLiteral("dbVendedores"));
        for (int i = 0; i < g->count(); ++i)
            if (g->tileData(i).toInt() == id) {
                tapTile(g, i);
                return;
            }
        ADD_FAILURE() << "no panel for seller " << id;
    });
}

} // namespace guion

/*
 * Lists active kits filtered by name and opens the programming dialog for the chosen one. On each
 * program-made show the kit list object is opened and queried with the filter text, and Enter runs
 * the query again. Programar or a double-click hands the current kit's name and id to
 * TfrmAddIntercambio. When that call returns, the list is queried again and the same kit is made
 * current. done closes the list object and empties the table.
 */
#include "kits/programming/TfrmCatIntercambios.h"

#include "kits/programming/TablaProgramacion.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TfrmCatIntercambios::TfrmCatIntercambios(db::Database& ibBd, TfrmAddIntercambio& programacion,
                                         QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmCatIntercambios"), QStringLiteral("Artículos Tipo Juego/Kit"),
                      parent),
      lista_(ibBd), programacion_(programacion) {
    setModal(true);
    construir();
}

void TfrmCatIntercambios::construir() {
    auto* lblFiltro = new QLabel(QStringLiteral("Filtro:"), this);
    edFiltro = new QLineEdit(this);
    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    edFiltro->setMinimumHeight(ui::kFieldHeight);
    lblFiltro->setBuddy(edFiltro);
    connect(edFiltro, &QLineEdit::returnPressed, this, &TfrmCatIntercambios::edFiltroKeyPress);
    btnTeclado = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, {},
                                 QSize(ui::kActionButton.width(), ui::kFieldHeight));
    // Unlike the search dialog, this one starts with the button unchecked and the keyboard hidden.
    btnTeclado->setCheckable(true);

    dbJuegos = kits::tablaProgramacion(QStringLiteral("dbJuegos"),
                                       {QStringLiteral("Clave"), QStringLiteral("Artículo")}, this);
    dbJuegos->horizontalHeader()->resizeSection(0, 200);
    // A double-click on a row takes the same path as Programar.
    connect(dbJuegos, &QTableView::doubleClicked, this, &TfrmCatIntercambios::btnIrClick);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->setVisible(false);
    connect(btnTeclado, &QPushButton::toggled, tAlfanumerico, &QWidget::setVisible);

    btnCerrar = addButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), QStringLiteral("cancelar"));
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    btnIr = addButton(QStringLiteral("Programar"), QStringLiteral("btnIr"), QStringLiteral("aceptar"));
    connect(btnIr, &QPushButton::clicked, this, &TfrmCatIntercambios::btnIrClick);

    auto* filaFiltro = new QHBoxLayout;
    filaFiltro->setSpacing(ui::kDialogSpacing);
    filaFiltro->addWidget(lblFiltro);
    filaFiltro->addWidget(edFiltro, 1);
    filaFiltro->addWidget(btnTeclado);
    body()->addLayout(filaFiltro);
    body()->addWidget(dbJuegos, 1);
    body()->addWidget(tAlfanumerico);
}

void TfrmCatIntercambios::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        resize(qMin(900, a.width() - 24), qMin(720, a.height() - 48));
        move(a.center() - rect().center());
    }
    // abrir comes before the first Consulta, and done calls cerrar, so each program-made show
    // pairs with one close.
    lista_.abrir();
    consulta();
    edFiltro->setFocus(Qt::OtherFocusReason);
}

void TfrmCatIntercambios::consulta() {
    // btnIrClick indexes lista_.juegos() by table row, so that vector must match these rows.
    kits::llenaArticulos(dbJuegos, lista_.Consulta(edFiltro->text()));
    // The first kit becomes current, so Programar works without a tap.
    if (!lista_.juegos().empty())
        dbJuegos->selectRow(0);
}

void TfrmCatIntercambios::edFiltroKeyPress() {
    consulta();
    dbJuegos->setFocus(Qt::OtherFocusReason);
}

void TfrmCatIntercambios::btnIrClick() {
    const int fila = kits::filaActual(dbJuegos);
    const auto& juegos = lista_.juegos();
    // No kits or no current row means nothing to program.
    if (juegos.empty() || fila < 0)
        return;
    // Copied by value so the name and id stay valid across the consulta below, which queries the
    // list again.
    const kits::FilaArticulo juego = juegos.at(size_t(fila));
    programacion_.CargarComponentes(juego.nombre, juego.articuloId);
    // Queried again after the programming dialog returns, with the same filter text.
    consulta();
    // The kit worked on stays the current row.
    for (size_t i = 0; i < lista_.juegos().size(); ++i)
        if (lista_.juegos()[i].articuloId == juego.articuloId)
            dbJuegos->selectRow(int(i));
}

void TfrmCatIntercambios::done(int r) {
    // The list object is closed and the table emptied on every close path, including Escape.
    lista_.cerrar();
    kits::llenaArticulos(dbJuegos, {});
    ui::TouchDialog::done(r);
}

/*
 * Search dialog over kits::BusquedaCatalogo. Cargar gives it the kit and component and then opens
 * it. Enter or the search button runs Buscar in key or name mode, with the any-position option,
 * and lists the hits kept in resultados_ row for row. Several rows can be chosen, and Aplicar adds
 * each chosen article as a substitute through the catalog object before accepting. done clears the
 * text and the results, so the next opening starts empty.
 */
#include "kits/programming/TfrmBusquedaCat.h"

#include "base/ConfigIni.h"
#include "kits/programming/TablaProgramacion.h"
#include "ui/FullKeyboard.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Beside the search text, as tall as it.
const QSize kBotonTexto(ui::kActionButton.width(), ui::kFieldHeight);
} // namespace

TfrmBusquedaCat::TfrmBusquedaCat(db::Database& ibBd, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmBusquedaCat"), QString(), parent), busqueda_(ibBd) {
    setModal(true);
    construir();
}

void TfrmBusquedaCat::construir() {
    // Both modes share one exclusive QButtonGroup, so exactly one stays checked, and key mode
    // starts checked.
    rClave = new QRadioButton(QStringLiteral("Clave"), this);
    rClave->setObjectName(QStringLiteral("rClave"));
    rNombre = new QRadioButton(QStringLiteral("Nombre"), this);
    rNombre->setObjectName(QStringLiteral("rNombre"));
    auto* modos = new QButtonGroup(this);
    for (QRadioButton* r : {rClave, rNombre}) {
        modos->addButton(r);
        r->setMinimumHeight(ui::kButtonHeight);
        // Taps on the options take no focus, so focus stays where it was.
        r->setFocusPolicy(Qt::NoFocus);
    }
    rClave->setChecked(true);
    chkCualquierPos = new QCheckBox(QStringLiteral("Palabra en cualquier posición"), this);
    chkCualquierPos->setObjectName(QStringLiteral("chkCualquierPos"));
    chkCualquierPos->setMinimumHeight(ui::kButtonHeight);
    chkCualquierPos->setFocusPolicy(Qt::NoFocus);
    // Remembered for the next search, on this station.
    connect(chkCualquierPos, &QCheckBox::clicked, this,
            [](bool on) { base::ConfigIni().setBusquedaCualquierPos(on); });

    edNombre = new QLineEdit(this);
    edNombre->setObjectName(QStringLiteral("edNombre"));
    edNombre->setMinimumHeight(ui::kFieldHeight);
    connect(edNombre, &QLineEdit::returnPressed, this, &TfrmBusquedaCat::edNombreKeyPress);
    btnBuscar =
        ui::touchButton(QStringLiteral("Ver dirección"), QStringLiteral("btnBuscar"), this, {}, kBotonTexto);
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmBusquedaCat::btnBuscarClick);
    btnTeclado =
        ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, {}, kBotonTexto);
    btnTeclado->setCheckable(true);
    // Checked before the toggled connection exists, so this emits to nothing; the keyboard starts
    // visible because nothing hides it.
    btnTeclado->setChecked(true);

    dbArticulos = kits::tablaProgramacion(QStringLiteral("dbArticulos"),
                                          {QStringLiteral("Clave"), QStringLiteral("Artículo")}, this);
    // A tap chooses or lets go of one row; several may be chosen.
    dbArticulos->setSelectionMode(QAbstractItemView::MultiSelection);
    dbArticulos->horizontalHeader()->resizeSection(0, 200);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    connect(btnTeclado, &QPushButton::toggled, tAlfanumerico, &QWidget::setVisible);

    btnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), QStringLiteral("cancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    btnAplicar =
        addButton(QStringLiteral("Aplicar"), QStringLiteral("btnAplicar"), QStringLiteral("aceptar"));
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmBusquedaCat::btnAplicarClick);

    auto* filaModo = new QHBoxLayout;
    filaModo->setSpacing(2 * ui::kDialogSpacing);
    filaModo->addWidget(rClave);
    filaModo->addWidget(rNombre);
    filaModo->addWidget(chkCualquierPos);
    filaModo->addStretch(1);
    auto* filaTexto = new QHBoxLayout;
    filaTexto->setSpacing(ui::kDialogSpacing);
    filaTexto->addWidget(edNombre, 1);
    filaTexto->addWidget(btnBuscar);
    filaTexto->addWidget(btnTeclado);
    body()->addLayout(filaModo);
    body()->addLayout(filaTexto);
    body()->addWidget(dbArticulos, 1);
    body()->addWidget(tAlfanumerico);
}

void TfrmBusquedaCat::Cargar(int ArtId, int CompId, const QString& sCaption) {
    // Kit and component reach the catalog object before the dialog opens, so every search in this
    // session runs with them.
    busqueda_.Cargar(ArtId, CompId);
    setWindowTitle(sCaption);
    ui::showModal(*this);
}

void TfrmBusquedaCat::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        resize(qMin(1000, a.width() - 24), qMin(740, a.height() - 48));
        move(a.center() - rect().center());
    }
    // The saved any-position choice is read on each program-made show, so it follows the last
    // click on this station.
    chkCualquierPos->setChecked(base::ConfigIni().busquedaCualquierPos());
    edNombre->setFocus(Qt::OtherFocusReason);
    // A search runs on show only when text is already in the field.
    if (!edNombre->text().isEmpty())
        Buscar();
}

// Enter on an empty field does nothing; the button beeps instead.
void TfrmBusquedaCat::edNombreKeyPress() {
    if (!edNombre->text().isEmpty())
        Buscar();
}

void TfrmBusquedaCat::btnBuscarClick() {
    if (edNombre->text().isEmpty()) {
        ui::beep();
        return;
    }
    Buscar();
}

void TfrmBusquedaCat::Buscar() {
    // Cleared before the results change, so no chosen row refers to the old result list.
    dbArticulos->clearSelection();
    resultados_ = busqueda_.Buscar(rNombre->isChecked() ? kits::BusquedaCatalogo::Modo::Nombre
                                                        : kits::BusquedaCatalogo::Modo::Clave,
                                   edNombre->text(), chkCualquierPos->isChecked());
    kits::llenaArticulos(dbArticulos, resultados_);
    // The warning needs busqueda_.demasiadoLarga() to hold and key mode to be chosen; in name mode
    // nothing is said.
    if (busqueda_.demasiadoLarga() && rClave->isChecked())
        ui::messageBox(QMessageBox::Warning, windowTitle(),
                       QStringLiteral("La clave escrita no fue encontrada."));
    // With no hits the text is selected, so the next typing replaces it; with hits focus moves to
    // the list for choosing.
    if (resultados_.empty()) {
        edNombre->selectAll();
        edNombre->setFocus(Qt::OtherFocusReason);
    } else {
        dbArticulos->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmBusquedaCat::AgregarIntercambio(int Intercambio_id) {
    busqueda_.AgregarIntercambio(Intercambio_id);
}

void TfrmBusquedaCat::btnAplicarClick() {
    QModelIndexList filas = dbArticulos->selectionModel()->selectedRows();
    // selectedRows comes in tap order; sorting by index adds the substitutes in list order. Each
    // row indexes resultados_ directly, since the table was filled from it.
    std::sort(filas.begin(), filas.end());
    for (const QModelIndex& i : filas)
        AgregarIntercambio(resultados_.at(size_t(i.row())).articuloId);
    // Accepts even with no row chosen, so the dialog closes having added nothing.
    accept();
}

// Text and results are cleared on every close, so the next Cargar starts with an empty search.
void TfrmBusquedaCat::done(int r) {
    edNombre->clear();
    resultados_.clear();
    kits::llenaArticulos(dbArticulos, resultados_);
    ui::TouchDialog::done(r);
}

/*
 * A modal touch dialog for picking a customer by key or by name, with buttons to view the
 * highlighted customer's address or to create a new customer in the customer editor.
 * SeleccionaCliente resets the search field, the list and the result, restores the last search
 * mode from the ini file, and shows the dialog. Each Enter in the field runs a BusquedaClientes
 * search into a two-column model. A row is chosen by "Guardar", a double-click or Enter in the
 * list, all of which go through Elegir. done() clears the result unless the dialog was accepted,
 * and saves the search mode on every close.
 */
#include "customers/TfrmBuscarCliente.h"

#include "base/ConfigIni.h"
#include "customers/DatosCliente.h"
#include "customers/TfrmCliente.h"
#include "ui/FilasAlContenido.h"
#include "ui/FullKeyboard.h"
#include "ui/Iconos.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Used for the radio heights, the list's default row height and the new-customer icon size.
constexpr int kAlto = ui::kButtonHeight;

} // namespace

// The dialog takes ownership of the search object but only holds a reference to the customer
// editor, so the editor must outlive this dialog.
TfrmBuscarCliente::TfrmBuscarCliente(std::unique_ptr<customers::BusquedaClientes> busqueda,
                                     TfrmCliente& frmCliente, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmBuscarCliente"), QStringLiteral("Buscar Cliente"), parent),
      busqueda_(std::move(busqueda)), frmCliente_(frmCliente) {
    // The radio's own text is its label: a tap on it selects it too.
    rClave = new QRadioButton(QStringLiteral("Clave"), this);
    rClave->setObjectName(QStringLiteral("rClave"));
    rNombre = new QRadioButton(QStringLiteral("Nombre"), this);
    rNombre->setObjectName(QStringLiteral("rNombre"));
    // With no focus policy, tapping a radio leaves focus in the search field or the list, where
    // Enter does its work.
    for (QRadioButton* r : {rClave, rNombre}) {
        r->setMinimumHeight(kAlto);
        r->setFocusPolicy(Qt::NoFocus);
    }
    rClave->setChecked(true);

    edCliente = new QLineEdit(this);
    edCliente->setObjectName(QStringLiteral("edCliente"));
    edCliente->setMinimumHeight(ui::kFieldHeight);
    // The search runs only on Enter, not on every keystroke.
    connect(edCliente, &QLineEdit::returnPressed, this, &TfrmBuscarCliente::edClienteKeyPress);
    auto* lblCliente = new QLabel(QStringLiteral("Cliente"), this);
    lblCliente->setBuddy(edCliente);

    imgNuevoCliente = new QPushButton(this);
    imgNuevoCliente->setObjectName(QStringLiteral("imgNuevoCliente"));
    ui::setEstilo(imgNuevoCliente, QStringLiteral("icono"));
    imgNuevoCliente->setIcon(QIcon(ui::nuevoCliente(kAlto)));
    imgNuevoCliente->setIconSize(QSize(kAlto, kAlto));
    imgNuevoCliente->setFixedSize(64, 64);
    imgNuevoCliente->setFocusPolicy(Qt::NoFocus);
    imgNuevoCliente->setAutoDefault(false);
    connect(imgNuevoCliente, &QPushButton::clicked, this, &TfrmBuscarCliente::imgNuevoClienteClick);

    // The key item in column 0 also stores the customer id under Qt::UserRole, which Elegir and
    // pbtnVerDireccionClick read back.
    modelo_ = new QStandardItemModel(0, 2, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Clave"), QStringLiteral("Cliente")});
    dbVista = new QTableView(this);
    dbVista->setObjectName(QStringLiteral("dbVista"));
    dbVista->setModel(modelo_);
    dbVista->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbVista->setSelectionMode(QAbstractItemView::SingleSelection);
    dbVista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbVista->verticalHeader()->hide();
    dbVista->verticalHeader()->setDefaultSectionSize(kAlto);
    dbVista->horizontalHeader()->setStretchLastSection(true);
    dbVista->setColumnWidth(0, 180);
    // Names run to 200 characters: they wrap, and each row in view is as tall as its name.
    dbVista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui::filasAlContenido(dbVista);
    // The filter catches Enter in the list, so that it chooses the highlighted row; see
    // eventFilter.
    dbVista->installEventFilter(this);
    connect(dbVista, &QTableView::doubleClicked, this, &TfrmBuscarCliente::Elegir);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(rClave);
    filtro->addWidget(rNombre);
    filtro->addSpacing(ui::kDialogMargin);
    filtro->addWidget(lblCliente);
    filtro->addWidget(edCliente, 1);
    filtro->addWidget(imgNuevoCliente);
    body()->addLayout(filtro);
    body()->addWidget(dbVista, 1);
    body()->addWidget(tAlfanumerico);

    // "Ver dirección" on the left, before the row's stretch.
    pbtnVerDireccion = ui::touchButton(QStringLiteral("Ver dirección"), QStringLiteral("pbtnVerDireccion"),
                                       this, QString(), ui::kActionButton);
    buttonRow()->insertWidget(0, pbtnVerDireccion);
    pbtnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), QStringLiteral("cancelar"));
    pbtnAgregar =
        addButton(QStringLiteral("Guardar"), QStringLiteral("pbtnAgregar"), QStringLiteral("aceptar"));
    connect(pbtnVerDireccion, &QPushButton::clicked, this, &TfrmBuscarCliente::pbtnVerDireccionClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // "Guardar" chooses the highlighted row just as a double-click does.
    connect(pbtnAgregar, &QPushButton::clicked, this, &TfrmBuscarCliente::Elegir);
    resize(960, 720);
}

// Returns the chosen customer id, or 0 when the dialog is cancelled or closed with no row
// highlighted.
int TfrmBuscarCliente::SeleccionaCliente() {
    edCliente->clear();
    // A fresh list: "Guardar" only picks a customer searched for in this showing.
    muestra({});
    resultado_ = 0;
    nombre_.clear();
    // A value of 0 selects the key search and 1 the name search; any other value leaves the radios
    // as they were.
    const int f = base::ConfigIni().filtroCliente();
    if (f == 0)
        rClave->setChecked(true);
    else if (f == 1)
        rNombre->setChecked(true);
    edCliente->setFocus(Qt::OtherFocusReason);
    ui::showModal(*this);
    return resultado_;
}

// Replaces all rows. Highlighting the first row lets Enter or "Guardar" pick it at once; with an
// empty list there is no current index, so filaActual returns -1.
void TfrmBuscarCliente::muestra(const std::vector<customers::FilaCliente>& filas) {
    modelo_->removeRows(0, modelo_->rowCount());
    modelo_->setRowCount(int(filas.size()));
    for (int i = 0; i < int(filas.size()); ++i) {
        const customers::FilaCliente& f = filas[size_t(i)];
        auto* clave = new QStandardItem(f.clave);
        clave->setData(f.clienteId, Qt::UserRole);
        modelo_->setItem(i, 0, clave);
        modelo_->setItem(i, 1, new QStandardItem(f.nombre));
    }
    if (!filas.empty())
        dbVista->setCurrentIndex(modelo_->index(0, 0));
}

// Returns -1 when no row is current.
int TfrmBuscarCliente::filaActual() const {
    const QModelIndex i = dbVista->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TfrmBuscarCliente::edClienteKeyPress() {
    // The checked radio picks the search: name when rNombre is checked, key otherwise.
    muestra(busqueda_->Buscar(rNombre->isChecked(), edCliente->text()));
    // A scan longer than any key: said as a key that is not there, like the order screen does.
    if (busqueda_->demasiadoLarga() && rClave->isChecked())
        ui::messageBox(QMessageBox::Warning, windowTitle(),
                       QStringLiteral("La clave escrita no fue encontrada."));
    // On a hit, focus moves to the list so that the next Enter chooses the row. On a miss, the
    // text stays selected so the next scan or typing replaces it.
    if (modelo_->rowCount() > 0) {
        dbVista->setFocus(Qt::OtherFocusReason);
    } else {
        edCliente->setFocus(Qt::OtherFocusReason);
        edCliente->selectAll();
    }
}

void TfrmBuscarCliente::Elegir() {
    const int row = filaActual();
    // With no current row, the dialog still accepts, but with id 0 and an empty name, the same
    // result a cancel gives.
    resultado_ = row >= 0 ? modelo_->item(row, 0)->data(Qt::UserRole).toInt() : 0;
    nombre_ = row >= 0 ? modelo_->item(row, 1)->text() : QString();
    accept();
}

void TfrmBuscarCliente::pbtnVerDireccionClick() {
    const int row = filaActual();
    // Does nothing when no row is highlighted.
    if (row >= 0)
        frmCliente_.CargarCliente(modelo_->item(row, 0)->data(Qt::UserRole).toInt());
}

void TfrmBuscarCliente::imgNuevoClienteClick() {
    // A returned id of 0 means the new customer was not saved, so the list is left unchanged.
    const int id = frmCliente_.InsertaCliente();
    if (id == 0)
        return;
    // The main transaction cannot see the new rows yet: the list shows what was saved, ready
    // to be chosen.
    const customers::DatosCliente& d = frmCliente_.registro().datos();
    // Builds a single FilaCliente with key, id and name, in that order, from the editor's saved
    // data.
    muestra({{d[customers::Campo::ClavePrincipal], id, d[customers::Campo::Nombre]}});
    dbVista->setFocus(Qt::OtherFocusReason);
}

// Every close passes through here. Any result other than Accepted zeroes the id and name, so
// closing the window also returns 0.
void TfrmBuscarCliente::done(int r) {
    if (r != QDialog::Accepted) {
        resultado_ = 0;
        nombre_.clear();
    }
    // Stores the mode in the same 0 = key, 1 = name encoding that SeleccionaCliente reads.
    base::ConfigIni().setFiltroCliente(rNombre->isChecked() ? 1 : 0);
    ui::TouchDialog::done(r);
}

bool TfrmBuscarCliente::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbVista && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consuming Enter here keeps it from also reaching the dialog's default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Elegir();
            return true;
        }
    }
    return ui::TouchDialog::eventFilter(watched, event);
}

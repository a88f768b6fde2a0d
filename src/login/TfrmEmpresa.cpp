#include "login/TfrmEmpresa.h"

#include "base/ConfigIni.h"
#include "login/SystemDb.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmpresa::TfrmEmpresa(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmEmpresa"));
    setWindowTitle(QStringLiteral("Seleccione la Empresa"));
    setMinimumSize(520, 480);

    lblTitulo = new QLabel(QStringLiteral("Seleccione la empresa con la que desea trabajar"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setWordWrap(true);
    LT = new QListWidget(this);
    LT->setObjectName(QStringLiteral("LT"));
    LT->setSelectionMode(QAbstractItemView::SingleSelection);

    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    ui::setEstilo(btnAceptar, QStringLiteral("aceptar"));
    // Default button: Enter in the list, or on "Aceptar" itself, chooses.
    btnAceptar->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui::setEstilo(btnCancel, QStringLiteral("cancelar"));
    btnCancel->setAutoDefault(false);
    for (QPushButton* b : {btnAceptar, btnCancel})
        b->setMinimumSize(150, ui::kButtonHeight);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnAceptar);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 24);
    root->setSpacing(16);
    root->addWidget(lblTitulo);
    root->addWidget(LT, 1);
    root->addLayout(buttons);

    connect(btnAceptar, &QPushButton::clicked, this, &TfrmEmpresa::btnAceptarClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEmpresa::reject);
    connect(LT, &QListWidget::itemDoubleClicked, this, &TfrmEmpresa::btnAceptarClick);
}

int TfrmEmpresa::mostrar(const login::Sesion& sesion) {
    sesion_ = sesion;
    resultado_ = {};
    try {
        cargar();
    } catch (...) {
        ui::messageBox(QMessageBox::Critical, QString(),
                       QStringLiteral("Error al tratar de realizar la conexión"));
        cerrarConexion();
        throw;
    }
    btnAceptar->setFocus();
    return ui::showModal(*this);
}

void TfrmEmpresa::cargar() {
    cerrarConexion();
    LT->clear();
    login::setupSystemDatabase(IBdb, sesion_.Ruta, sesion_.Usuario, sesion_.Pass);
    IBdb.open();
    for (const QString& name : login::companiesOf(IBdb, ibTrans, sesion_.Usuario)) {
        auto* item = new QListWidgetItem(name, LT);
        item->setSizeHint(QSize(0, ui::kRowHeight)); // a finger's height per company
    }
    LT->setCurrentRow(recordada());
}

int TfrmEmpresa::recordada() const {
    // Users see different lists on one station: the name is what was chosen, a position would
    // pick another user's neighbour (possibly a company whose database is gone).
    const base::ConfigIni ini;
    const QString nombre = ini.empresaNombre();
    if (!nombre.isEmpty()) {
        for (int i = 0; i < LT->count(); ++i)
            if (LT->item(i)->text() == nombre)
                return i;
        return -1;
    }
    const int pos = ini.empresa();
    return pos >= 0 && pos < LT->count() ? pos : -1;
}

void TfrmEmpresa::cerrarConexion() {
    if (ibTrans.active())
        ibTrans.rollback();
    IBdb.close();
}

void TfrmEmpresa::btnAceptarClick() {
    QListWidgetItem* item = LT->currentItem();
    resultado_.Empresa = item && item->isSelected() ? item->text() : QString();
    if (resultado_.Empresa.isEmpty()) {
        ui::beep();
        return;
    }
    const base::ConfigIni ini;
    ini.setEmpresa(LT->row(item));
    ini.setEmpresaNombre(resultado_.Empresa);
    cerrarConexion();
    resultado_.SeleccionoEmpresa = true;
    accept();
}

void TfrmEmpresa::reject() {
    resultado_.SeleccionoEmpresa = false;
    QDialog::reject();
}

/*
 * Builds the company-selection screen and runs one visit to it. mostrar stores the session, clears
 * the previous result and fills the list through CompanyList::load. It then preselects the
 * remembered row and shows the screen modally. Accepting by button, double click or Enter stores
 * both the row and the name in the configuration, closes the list's connection and marks the
 * choice. Cancelling only marks that no company was chosen.
 */
#include "login/TfrmEmpresa.h"

#include "base/ConfigIni.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmpresa::TfrmEmpresa(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmEmpresa"), QStringLiteral("Seleccione la Empresa"), parent) {
    setMinimumSize(520, 480);

    lblTitulo = new QLabel(QStringLiteral("Seleccione la empresa con la que desea trabajar"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setWordWrap(true);
    LT = new QListWidget(this);
    LT->setObjectName(QStringLiteral("LT"));
    LT->setSelectionMode(QAbstractItemView::SingleSelection);
    body()->addWidget(lblTitulo);
    body()->addWidget(LT, 1);

    btnCancel =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("btnCancel"), QStringLiteral("cancelar"));
    btnAceptar =
        addButton(QStringLiteral("Aceptar"), QStringLiteral("btnAceptar"), QStringLiteral("aceptar"));

    connect(btnAceptar, &QPushButton::clicked, this, &TfrmEmpresa::btnAceptarClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEmpresa::reject);
    connect(LT, &QListWidget::itemDoubleClicked, this, &TfrmEmpresa::btnAceptarClick);
}

int TfrmEmpresa::mostrar(const login::Sesion& sesion) {
    sesion_ = sesion;
    // Reset before loading so that a failed load or a cancel reports no company left over from an
    // earlier visit.
    resultado_ = {};
    try {
        cargar();
    } catch (...) {
        ui::messageBox(QMessageBox::Critical, QString(),
                       QStringLiteral("Error al tratar de realizar la conexión"));
        throw;
    }
    btnAceptar->setFocus();
    return ui::showModal(*this);
}

void TfrmEmpresa::cargar() {
    LT->clear();
    for (const QString& name : empresas_.load(sesion_)) {
        auto* item = new QListWidgetItem(name, LT);
        item->setSizeHint(QSize(0, ui::kRowHeight)); // a finger's height per company
    }
    // When recordada gives -1, no row is current, so Aceptar beeps until the user taps a company.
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
        // A stored name that is not in this user's list selects nothing instead of falling back to
        // the stored position.
        return -1;
    }
    const int pos = ini.empresa();
    // The position is used only when no name was stored; a position outside the list gives -1.
    return pos >= 0 && pos < LT->count() ? pos : -1;
}

void TfrmEmpresa::btnAceptarClick() {
    QListWidgetItem* item = LT->currentItem();
    // The current item must also be selected: a current but unselected row counts as no choice.
    resultado_.Empresa = item && item->isSelected() ? item->text() : QString();
    if (resultado_.Empresa.isEmpty()) {
        ui::beep();
        return;
    }
    const base::ConfigIni ini;
    // Both are kept: the name is what recordada looks for first, and the row is the fallback when
    // no name was stored.
    ini.setEmpresa(LT->row(item));
    ini.setEmpresaNombre(resultado_.Empresa);
    // The list's connection is closed before accepting; the result carries only the company's
    // name.
    empresas_.close();
    resultado_.SeleccionoEmpresa = true;
    accept();
}

void TfrmEmpresa::reject() {
    resultado_.SeleccionoEmpresa = false;
    ui::TouchDialog::reject();
}

bool TfrmEmpresa::enterPressed() {
    btnAceptarClick();
    return true;
}

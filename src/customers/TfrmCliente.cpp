#include "customers/TfrmCliente.h"

#include "customers/Calle.h"
#include "dialogs/TfrmMensaje.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using customers::Campo;

namespace {
// Three columns of the form: short codes, the long texts (name and address) in the widest one,
// how to reach the customer. The city list takes the place marked by the name's repetition.
const Campo kColumnas[3][6] = {
    {Campo::ClavePrincipal, Campo::ClaveAlterna, Campo::NumExterior, Campo::NumInterior, Campo::CodigoPostal,
     Campo::Rfc},
    {Campo::Nombre, Campo::NombreCalle, Campo::Colonia, Campo::Poblacion, Campo::Nombre, Campo::Referencia},
    {Campo::Contacto1, Campo::Contacto2, Campo::Telefono1, Campo::Telefono2, Campo::Fax, Campo::Email},
};
constexpr int kFilaCiudad = 4;
constexpr int kAlto = 48;
} // namespace

TfrmCliente::TfrmCliente(db::Database& db, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), registro_(db), mensaje_(mensaje) {
    setObjectName(QStringLiteral("TfrmCliente"));
    setWindowTitle(QStringLiteral("Clientes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    for (int i = 0; i < customers::kNumCampos; ++i) {
        const customers::DescCampo& d = customers::desc(Campo(i));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(d.control));
        e->setMaxLength(d.maximo);
        e->setMinimumHeight(kAlto);
        e->setMinimumWidth(150);
        campos_[size_t(i)] = e;
    }
    edClavePrincipal = campo(Campo::ClavePrincipal);
    edClaveAlterna = campo(Campo::ClaveAlterna);
    edNombre = campo(Campo::Nombre);
    edContacto1 = campo(Campo::Contacto1);
    edContacto2 = campo(Campo::Contacto2);
    edCalle = campo(Campo::NombreCalle);
    edExt = campo(Campo::NumExterior);
    edInt = campo(Campo::NumInterior);
    edCol = campo(Campo::Colonia);
    edPoblacion = campo(Campo::Poblacion);
    edCP = campo(Campo::CodigoPostal);
    edReferencia = campo(Campo::Referencia);
    edTelefono1 = campo(Campo::Telefono1);
    edTelefono2 = campo(Campo::Telefono2);
    edFax = campo(Campo::Fax);
    edEmail = campo(Campo::Email);
    edRFC = campo(Campo::Rfc);
    dbCiudad = new QComboBox(this);
    dbCiudad->setObjectName(QStringLiteral("dbCiudad"));
    dbCiudad->setMinimumHeight(kAlto);
    // A long city name must not take the room of the other columns.
    dbCiudad->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dbCiudad->setMinimumContentsLength(12);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 6; ++row) {
            QWidget* w;
            QString etiqueta;
            if (col == 1 && row == kFilaCiudad) {
                w = dbCiudad;
                etiqueta = QStringLiteral("Ciudad (*)");
            } else {
                w = campo(kColumnas[col][row]);
                etiqueta = QString::fromUtf8(customers::desc(kColumnas[col][row]).etiqueta);
            }
            auto* l = new QLabel(etiqueta, this);
            l->setBuddy(w);
            form->addWidget(l, row, col * 2);
            form->addWidget(w, row, col * 2 + 1);
            form->setColumnStretch(col * 2 + 1, col == 1 ? 2 : 1);
        }

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    const QSize tamano(160, 56);
    auto boton = [this, tamano](const char* name, const QString& text, const char* estilo) {
        return ui::touchButton(text, QString::fromLatin1(name), this, QString::fromLatin1(estilo), tamano);
    };
    pbtnVerDireccion = boton("pbtnVerDireccion", QStringLiteral("Modificar"), "");
    pbtnCancelar = boton("pbtnCancelar", QStringLiteral("Cancelar"), "cancelar");
    pbtnAgregar = boton("pbtnAgregar", QStringLiteral("Guardar"), "aceptar");
    connect(pbtnVerDireccion, &QPushButton::clicked, this, &TfrmCliente::pbtnVerDireccionClick);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbtnAgregar, &QPushButton::clicked, this, &TfrmCliente::pbtnAgregarClick);

    auto* botones = new QHBoxLayout;
    botones->addWidget(pbtnVerDireccion);
    botones->addStretch(1);
    botones->addWidget(pbtnCancelar);
    botones->addWidget(pbtnAgregar);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addLayout(form);
    main->addWidget(tAlfanumerico, 1);
    main->addLayout(botones);
    resize(1000, 740);
}

void TfrmCliente::ActivarCampos(bool Activar) {
    for (QLineEdit* e : campos_)
        e->setEnabled(Activar);
    dbCiudad->setEnabled(Activar);
}

void TfrmCliente::CargarCiudades() {
    dbCiudad->clear();
    for (const customers::Ciudad& c : registro_.CargarCiudades())
        dbCiudad->addItem(c.nCiudad, c.ciudadId);
    dbCiudad->setCurrentIndex(dbCiudad->count() > 0 ? 0 : -1);
}

void TfrmCliente::seleccionaCiudad(const QVariant& ciudadId) {
    dbCiudad->setCurrentIndex(ciudadId.isNull() ? -1 : dbCiudad->findData(ciudadId.toInt()));
}

void TfrmCliente::muestra(const customers::DatosCliente& d) {
    for (int i = 0; i < customers::kNumCampos; ++i)
        campos_[size_t(i)]->setText(d.textos[size_t(i)]);
}

customers::DatosCliente TfrmCliente::datos() const {
    customers::DatosCliente d;
    for (int i = 0; i < customers::kNumCampos; ++i)
        d.textos[size_t(i)] = campos_[size_t(i)]->text();
    if (dbCiudad->currentIndex() >= 0)
        d.ciudadId = dbCiudad->currentData();
    return d;
}

QString TfrmCliente::Calle() const {
    return customers::Calle(edCalle->text(), edExt->text(), edInt->text(), edCol->text());
}

void TfrmCliente::CargarCliente(int ClienteID) {
    ActivarCampos(false);
    nuevo_ = false;
    guardado_ = false;
    customers::DatosCliente d;
    if (!registro_.Cargar(ClienteID, d)) {
        registro_.Cancelar();
        return;
    }
    muestra(d);
    CargarCiudades();
    seleccionaCiudad(d.ciudadId);
    pbtnVerDireccion->setVisible(true);
    ui::showModal(*this);
}

int TfrmCliente::InsertaCliente() {
    nuevo_ = true;
    guardado_ = false;
    nuevoId_ = 0;
    registro_.Nuevo();
    muestra({});
    CargarCiudades();
    ActivarCampos(true);
    pbtnVerDireccion->setVisible(false); // already editable
    edClavePrincipal->setFocus(Qt::OtherFocusReason);
    ui::showModal(*this);
    nuevo_ = false;
    return guardado_ ? nuevoId_ : 0;
}

bool TfrmCliente::aviso(const base::Aviso& a) {
    if (a.vacio())
        return true;
    mensaje_.Mensaje(a);
    return false;
}

bool TfrmCliente::ValidarInfo(int IgnoraId) {
    return aviso(registro_.ValidarInfo(datos(), IgnoraId));
}

bool TfrmCliente::ModificarCliente() {
    return aviso(registro_.ModificarCliente(datos()));
}

bool TfrmCliente::InsertarCliente() {
    const customers::RegistroCliente::Alta r = registro_.InsertarCliente(datos());
    if (!aviso(r.aviso))
        return false;
    nuevoId_ = r.clienteId;
    return true;
}

void TfrmCliente::pbtnVerDireccionClick() {
    ActivarCampos(true);
    edClavePrincipal->setFocus(Qt::OtherFocusReason);
}

void TfrmCliente::pbtnAgregarClick() {
    if (!edNombre->isEnabled()) { // read-only: nothing to write
        reject();
        return;
    }
    const bool ok = nuevo_ ? InsertarCliente() : ModificarCliente();
    if (!ok)
        return;
    guardado_ = true;
    accept();
}

void TfrmCliente::done(int r) {
    // Whatever way the editor closes, nothing unsaved stays pending in its transaction.
    if (!guardado_)
        registro_.Cancelar();
    QDialog::done(r);
}

#include "login/TfrmNewConexion.h"

#include "login/ProfileFile.h"
#include "login/TfrmLogear.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using login::ProfileFile;

namespace {
const QString kCarpetaInicial = QStringLiteral("C:\\Microsip datos\\");
}

TfrmNewConexion::TfrmNewConexion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmNewConexion"));
    setWindowTitle(QStringLiteral("Conexión"));
    setMinimumWidth(560);

    TipoConexion = new QComboBox(this);
    TipoConexion->setObjectName(QStringLiteral("TipoConexion"));
    TipoConexion->addItems({QStringLiteral("Remota"), QStringLiteral("Local")});
    edNombre = new QLineEdit(this);
    edNombre->setObjectName(QStringLiteral("edNombre"));
    edServidor = new QLineEdit(this);
    edServidor->setObjectName(QStringLiteral("edServidor"));
    Protocolo = new QComboBox(this);
    Protocolo->setObjectName(QStringLiteral("Protocolo"));
    Protocolo->addItems({QStringLiteral("TCP/IP"), QStringLiteral("NetBeui"), QStringLiteral("SPX")});
    edCarpeta = new QLineEdit(this);
    edCarpeta->setObjectName(QStringLiteral("edCarpeta"));

    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    ui::setEstilo(btnAceptar, QStringLiteral("aceptar"));
    Button1 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    ui::setEstilo(Button1, QStringLiteral("cancelar"));
    Button2 = new QPushButton(QStringLiteral("Eliminar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    ui::setEstilo(Button2, QStringLiteral("peligro"));
    for (QPushButton* b : {btnAceptar, Button1, Button2}) {
        b->setAutoDefault(false);
        b->setMinimumSize(140, ui::kButtonHeight);
    }

    auto* form = new QFormLayout;
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setMinimumHeight(ui::kButtonHeight); // centred beside the finger-sized fields
        return l;
    };
    form->setVerticalSpacing(12);
    form->addRow(label(QStringLiteral("Tipo de conexión:")), TipoConexion);
    form->addRow(label(QStringLiteral("Nombre:")), edNombre);
    form->addRow(label(QStringLiteral("Servidor:")), edServidor);
    form->addRow(label(QStringLiteral("Protocolo")), Protocolo);
    form->addRow(label(QStringLiteral("Carpeta de datos:")), edCarpeta);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(btnAceptar);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 24, 24, 24);
    root->setSpacing(24);
    root->addLayout(form);
    root->addLayout(buttons);

    connect(btnAceptar, &QPushButton::clicked, this, &TfrmNewConexion::btnAceptarClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TfrmNewConexion::Button2Click);
    connect(TipoConexion, &QComboBox::activated, this, &TfrmNewConexion::TipoConexionSelect);

    valoresIniciales();
}

void TfrmNewConexion::valoresIniciales() {
    // "Local" and "TCP/IP" are only the lists' texts: nothing is chosen, so "-1" is stored.
    TipoConexion->setCurrentIndex(-1);
    TipoConexion->setPlaceholderText(QStringLiteral("Local"));
    Protocolo->setCurrentIndex(-1);
    Protocolo->setPlaceholderText(QStringLiteral("TCP/IP"));
    edNombre->setText(QStringLiteral("Local"));
    edNombre->setEnabled(true);
    edServidor->clear();
    edCarpeta->setText(kCarpetaInicial);
    TipoConexionSelect(-1);
}

void TfrmNewConexion::nuevaConexion() {
    elegir(TipoConexion, 1);
    elegir(Protocolo, 0);
    edNombre->clear();
    edServidor->clear();
    edCarpeta->setText(kCarpetaInicial);
    edNombre->setEnabled(true);
}

void TfrmNewConexion::abrirConexion(const QString& listText) {
    edNombre->setText(ProfileFile::displayName(listText));
    edNombre->setEnabled(false);
}

void TfrmNewConexion::elegir(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    if (list->currentIndex() < 0)
        list->setPlaceholderText(QString()); // no item and no text
    if (list == TipoConexion)
        TipoConexionSelect(list->currentIndex());
}

int TfrmNewConexion::mostrar() {
    const QString path = ProfileFile::defaultPath();
    if (!edNombre->text().isEmpty() && ProfileFile(path).exists())
        LeerXmlConexion(path, conexion());
    return ui::showModal(*this);
}

QString TfrmNewConexion::conexion() const {
    return ProfileFile::elementName(edNombre->text());
}

void TfrmNewConexion::TipoConexionSelect(int index) {
    const bool remota = index == 0;
    edServidor->setEnabled(remota);
    Protocolo->setEnabled(remota);
}

void TfrmNewConexion::LeerXmlConexion(const QString& Archivo, const QString& Conexion) {
    const auto t = ProfileFile(Archivo).read(Conexion);
    if (!t)
        return;
    // Field by field: a bad value stops here and what was read before it stays.
    elegir(TipoConexion, ProfileFile::toIndex(t->tipoDeAcceso, QStringLiteral("Tipo_de_acceso"), Conexion));
    elegir(Protocolo, ProfileFile::toIndex(t->protocolo, QStringLiteral("Protocolo"), Conexion));
    edServidor->setText(t->nombreDelServidor);
    edCarpeta->setText(t->directorioDeDatos);
}

namespace {
login::ProfileTexts valores(const TfrmNewConexion& f) {
    return {QString::number(f.TipoConexion->currentIndex()), f.edServidor->text(),
            QString::number(f.Protocolo->currentIndex()), f.edCarpeta->text()};
}
} // namespace

void TfrmNewConexion::GrabarXmlConexion(const QString& Archivo, const QString& Conexion) {
    ProfileFile(Archivo).append(Conexion, valores(*this));
}

void TfrmNewConexion::ModificarConexion(const QString& Archivo, const QString& Conexion) {
    ProfileFile(Archivo).modify(Conexion, valores(*this));
}

void TfrmNewConexion::EliminarConexion(const QString& Archivo, const QString& Conexion) {
    ProfileFile(Archivo).remove(Conexion);
}

void TfrmNewConexion::CrearArchivo() {
    ProfileFile().create();
}

void TfrmNewConexion::btnAceptarClick() {
    const QString path = ProfileFile::defaultPath();
    if (edNombre->isEnabled()) {
        if (!ProfileFile(path).exists())
            CrearArchivo();
        GrabarXmlConexion(path, conexion());
    } else {
        ModificarConexion(path, conexion());
    }
    accept();
}

void TfrmNewConexion::Button2Click() {
    EliminarConexion(ProfileFile::defaultPath(), conexion());
}

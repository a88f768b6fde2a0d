#include "login/TfrmNewConexion.h"

#include "login/ProfileFile.h"
#include "login/TfrmLogear.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

using login::ProfileFile;

namespace {

// A new profile's name is listed on the login beside the user name: no longer than an ERP user's.
constexpr int kLargoNombre = 31;

// A server's full network name and a folder a few levels deep show whole: the fields ask for
// that width, and give it up only on a screen too small for the editor.
class CampoAncho : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QSize sizeHint() const override {
        QSize s = QLineEdit::sizeHint();
        s.setWidth(std::max(s.width(), 520));
        return s;
    }
};

// The signs a data folder or a server's path needs and the full keyboard has no key for:
// "SRV:C:\Microsip datos\", "/srv/datos_erp/".
class TeclasRuta : public ui::KeyboardBase {
public:
    explicit TeclasRuta(QWidget* parent) : ui::KeyboardBase(parent) {
        const struct {
            const char* caption;
            int key;
        } signos[] = {{":", Qt::Key_Colon}, {"\\", Qt::Key_Backslash}, {"_", Qt::Key_Underscore}};
        int column = 0;
        for (const auto& s : signos) {
            const QString text = QString::fromLatin1(s.caption);
            QPushButton* b = addKey(text, 0, column++);
            connect(b, &QPushButton::clicked, this, [this, key = s.key, text] { sendKey(this, key, text); });
        }
    }
};

} // namespace

TfrmNewConexion::TfrmNewConexion(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmNewConexion"), QStringLiteral("Conexión"), parent) {
    setMinimumWidth(560);

    TipoConexion = new QComboBox(this);
    TipoConexion->setObjectName(QStringLiteral("TipoConexion"));
    TipoConexion->addItems({QStringLiteral("Remota"), QStringLiteral("Local")});
    edNombre = new CampoAncho(this);
    edNombre->setObjectName(QStringLiteral("edNombre"));
    edServidor = new CampoAncho(this);
    edServidor->setObjectName(QStringLiteral("edServidor"));
    Protocolo = new QComboBox(this);
    Protocolo->setObjectName(QStringLiteral("Protocolo"));
    Protocolo->addItems({QStringLiteral("TCP/IP"), QStringLiteral("NetBeui"), QStringLiteral("SPX")});
    edCarpeta = new CampoAncho(this);
    edCarpeta->setObjectName(QStringLiteral("edCarpeta"));

    auto* form = new QFormLayout;
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setMinimumHeight(ui::kButtonHeight); // centred beside the finger-sized fields
        return l;
    };
    form->setVerticalSpacing(8);
    form->addRow(label(QStringLiteral("Tipo de conexión:")), TipoConexion);
    form->addRow(label(QStringLiteral("Nombre:")), edNombre);
    form->addRow(label(QStringLiteral("Servidor:")), edServidor);
    form->addRow(label(QStringLiteral("Protocolo")), Protocolo);
    form->addRow(label(QStringLiteral("Carpeta de datos:")), edCarpeta);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    TouchKeyboard1 = new ui::NumericKeypad(this);
    TouchKeyboard1->setObjectName(QStringLiteral("TouchKeyboard1"));
    TouchKeyboard1->hide();
    teclasRuta = new TeclasRuta(this);
    teclasRuta->setObjectName(QStringLiteral("teclasRuta"));
    btnTeclado = new QPushButton(QStringLiteral("123"), this);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Teclado numérico"));
    ui::setEstilo(btnTeclado, QStringLiteral("tecla"));
    btnTeclado->setCheckable(true);
    btnTeclado->setChecked(true); // names, servers and folders are mostly letters
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnTeclado->setAutoDefault(false);
    btnTeclado->setStyleSheet(
        QStringLiteral("min-width: 104px; min-height: %1px; font-size: 20px;").arg(ui::kFieldHeight));

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();

    auto* teclas = new QVBoxLayout;
    teclas->setSpacing(8);
    teclas->addWidget(TouchKeyboard1, 1);
    teclas->addWidget(btnTeclado);
    teclas->addWidget(teclasRuta);
    teclas->addStretch(0);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(2 * ui::kDialogSpacing);
    arriba->addLayout(left, 1);
    arriba->addLayout(teclas);
    // Form, full keyboard and buttons together must fit a 1024x768 screen without a title bar.
    body()->addLayout(arriba, 1);
    body()->addWidget(tAlfanumerico);

    // "Eliminar" on the left, away from the two that close the editor.
    Button2 = ui::touchButton(QStringLiteral("Eliminar"), QStringLiteral("Button2"), this,
                              QStringLiteral("peligro"), ui::kActionButton);
    buttonRow()->insertWidget(0, Button2);
    Button1 = addButton(QStringLiteral("Cancelar"), QStringLiteral("Button1"), QStringLiteral("cancelar"));
    btnAceptar =
        addButton(QStringLiteral("Aceptar"), QStringLiteral("btnAceptar"), QStringLiteral("aceptar"));

    connect(btnAceptar, &QPushButton::clicked, this, &TfrmNewConexion::btnAceptarClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &TfrmNewConexion::Button2Click);
    connect(TipoConexion, &QComboBox::activated, this, &TfrmNewConexion::TipoConexionSelect);
    connect(btnTeclado, &QPushButton::toggled, this, &TfrmNewConexion::btnTecladoClick);

    valoresIniciales();
}

void TfrmNewConexion::valoresIniciales() {
    // "Local" and "TCP/IP" are only the lists' texts: nothing is chosen, so "-1" is stored.
    TipoConexion->setCurrentIndex(-1);
    TipoConexion->setPlaceholderText(QStringLiteral("Local"));
    Protocolo->setCurrentIndex(-1);
    Protocolo->setPlaceholderText(QStringLiteral("TCP/IP"));
    edNombre->setMaxLength(kLargoNombre);
    edNombre->setText(QStringLiteral("Local"));
    edNombre->setEnabled(true);
    edServidor->clear();
    edCarpeta->setText(ProfileFile::defaultDataFolder());
    TipoConexionSelect(-1);
}

void TfrmNewConexion::nuevaConexion() {
    elegir(TipoConexion, 1);
    elegir(Protocolo, 0);
    edNombre->setMaxLength(kLargoNombre);
    edNombre->clear();
    edServidor->clear();
    edCarpeta->setText(ProfileFile::defaultDataFolder());
    edNombre->setEnabled(true);
}

void TfrmNewConexion::abrirConexion(const QString& listText) {
    // A profile stored by another program may have a longer name: it is addressed by all of it.
    edNombre->setMaxLength(32767);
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
    // The keys type into the focused field: start in the first one there is to type.
    for (QLineEdit* e : {edNombre, edServidor, edCarpeta})
        if (e->isEnabled()) {
            e->setFocus();
            break;
        }
    ajustar();
    return ui::showModal(*this);
}

void TfrmNewConexion::btnTecladoClick(bool completo) {
    TouchKeyboard1->setVisible(!completo);
    tAlfanumerico->setVisible(completo);
    btnTeclado->setText(completo ? QStringLiteral("123") : QStringLiteral("ABC"));
    btnTeclado->setToolTip(completo ? QStringLiteral("Teclado numérico")
                                    : QStringLiteral("Teclado completo"));
    if (isVisible())
        ajustar();
}

void TfrmNewConexion::ajustar() {
    // The size the keyboard now shown needs, on the whole screen: adjustSize() would hold a
    // window to two thirds of it and squeeze the keys. Centred, never above the screen's top.
    layout()->activate(); // the keyboard just swapped: the window's minimum must follow now
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) {
        adjustSize();
        return;
    }
    const QRect area = sc->availableGeometry();
    resize(sizeHint().boundedTo(area.size()).expandedTo(minimumSizeHint()));
    QRect r = frameGeometry();
    r.moveCenter(area.center());
    r.moveTop(std::max(area.top(), r.top()));
    move(r.topLeft());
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

login::ProfileTexts TfrmNewConexion::valores() const {
    return {QString::number(TipoConexion->currentIndex()), edServidor->text(),
            QString::number(Protocolo->currentIndex()), edCarpeta->text()};
}

void TfrmNewConexion::GrabarXmlConexion(const QString& Archivo, const QString& Conexion) {
    ProfileFile(Archivo).append(Conexion, valores());
}

void TfrmNewConexion::ModificarConexion(const QString& Archivo, const QString& Conexion) {
    ProfileFile(Archivo).modify(Conexion, valores());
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

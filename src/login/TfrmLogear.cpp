/*
 * Builds the login screen and carries out each login attempt. mostrar first runs the profile
 * editor when no profile file exists. It then fills the connection box from the profile names,
 * restores the remembered profile position and user name, and shows the screen modally.
 * EstableceConexion turns the chosen profile into a data folder and opens the system database with
 * the typed user and password. On success it fills the result, remembers the user and the profile
 * position, and accepts; a failed open shows a message and leaves the screen open. The box's
 * context menu opens the editor for a new or the current profile.
 */
#include "login/TfrmLogear.h"

#include "base/ConfigIni.h"
#include "base/DataPath.h"
#include "db/Error.h"
#include "login/ProfileFile.h"
#include "login/SystemDb.h"
#include "login/TfrmNewConexion.h"
#include "ui/FullKeyboard.h"
#include "ui/MessageBox.h"
#include "ui/Modal.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

using login::ProfileFile;

TfrmLogear::TfrmLogear(TfrmNewConexion& editor, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmLogear"), QStringLiteral("Bienvenido"), parent), editor_(editor) {

    edUsuario = new QLineEdit(this);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    cboConexion = new QComboBox(this);
    cboConexion->setObjectName(QStringLiteral("cboConexion"));
    cboConexion->setEditable(true);
    cboConexion->setInsertPolicy(QComboBox::NoInsert);
    cboConexion->setContextMenuPolicy(Qt::ActionsContextMenu);
    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPass->setEchoMode(QLineEdit::Password);
    // Wide enough for the longest ERP user name (31 characters) and a profile name as long.
    edUsuario->setMinimumWidth(440);
    edPass->setMinimumWidth(440);
    cboConexion->setMinimumWidth(540); // its arrow takes part of it

    NuevaConexion1 = new QAction(QStringLiteral("Nueva Conexión"), this);
    NuevaConexion1->setObjectName(QStringLiteral("NuevaConexion1"));
    AbrirConexion1 = new QAction(QStringLiteral("Abrir Conexión"), this);
    AbrirConexion1->setObjectName(QStringLiteral("AbrirConexion1"));
    cboConexion->addAction(NuevaConexion1);
    cboConexion->addAction(AbrirConexion1);
    // The editable box's line edit has a context menu of its own, so the actions are added there
    // too; otherwise a press on the text would show the standard edit menu.
    cboConexion->lineEdit()->setContextMenuPolicy(Qt::ActionsContextMenu);
    cboConexion->lineEdit()->addAction(NuevaConexion1);
    cboConexion->lineEdit()->addAction(AbrirConexion1);

    TouchKeyboard1 = new ui::NumericKeypad(this);
    TouchKeyboard1->setObjectName(QStringLiteral("TouchKeyboard1"));
    TouchKeyboard1->setDecimalPoint(false);

    // Names and passwords with letters need the full keyboard; the key beside the keypad swaps
    // one for the other, and both type into the focused field.
    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->hide();
    btnTeclado = new QPushButton(QStringLiteral("ABC"), this);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Teclado completo"));
    ui::setEstilo(btnTeclado, QStringLiteral("tecla"));
    btnTeclado->setCheckable(true);
    // With no focus of its own the key leaves focus in the field being typed into, so either
    // keyboard keeps typing there after a swap.
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnTeclado->setAutoDefault(false);
    // The theme's keys are narrow; this one carries a word and stays a thumb's width or more.
    btnTeclado->setStyleSheet(
        QStringLiteral("min-width: 104px; min-height: %1px; font-size: 20px;").arg(ui::kFieldHeight));
    connect(btnTeclado, &QPushButton::toggled, this, &TfrmLogear::btnTecladoClick);

    lblVersion = new QLabel(QStringLiteral("ver1.8 2026"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto* form = new QFormLayout;
    const auto label = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setMinimumHeight(ui::kButtonHeight); // centred beside the finger-sized fields
        return l;
    };
    form->setVerticalSpacing(14);
    form->addRow(label(QStringLiteral("Usuario:")), edUsuario);
    form->addRow(label(QStringLiteral("Conexión:")), cboConexion);
    form->addRow(label(QStringLiteral("Contraseña:")), edPass);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    left->addWidget(lblVersion, 0, Qt::AlignRight);

    auto* teclas = new QVBoxLayout;
    teclas->setSpacing(8);
    teclas->addWidget(TouchKeyboard1, 1);
    teclas->addWidget(btnTeclado);
    teclas->addStretch(0); // with the full keyboard below, the key stays at the top

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(2 * ui::kDialogSpacing);
    arriba->addLayout(left, 1);
    arriba->addLayout(teclas);
    body()->addLayout(arriba, 1);
    body()->addWidget(tAlfanumerico);

    // Enter moves between the fields; only a tap on "Aceptar" logs in.
    pbsCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbsCancelar"), QStringLiteral("cancelar"));
    pbsAceptar =
        addButton(QStringLiteral("Aceptar"), QStringLiteral("pbsAceptar"), QStringLiteral("aceptar"));

    setTabOrder(edUsuario, cboConexion);
    setTabOrder(cboConexion, edPass);

    edUsuario->installEventFilter(this);
    cboConexion->installEventFilter(this);
    // The line edit inside the editable box receives the keys itself, so it is filtered as well as
    // the box.
    cboConexion->lineEdit()->installEventFilter(this);
    edPass->installEventFilter(this);

    connect(pbsAceptar, &QPushButton::clicked, this, &TfrmLogear::EstableceConexion);
    connect(pbsCancelar, &QPushButton::clicked, this, &TfrmLogear::reject);
    connect(NuevaConexion1, &QAction::triggered, this, &TfrmLogear::NuevaConexionClick);
    connect(AbrirConexion1, &QAction::triggered, this, &TfrmLogear::AbrirConexionClick);
}

bool TfrmLogear::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed here and only move focus onward; they never reach the
        // dialog's default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::TouchDialog::eventFilter(watched, event);
}

int TfrmLogear::mostrar() {
    const QString archivo = ProfileFile::defaultPath();
    // When there is no profile file, the editor runs first; if the file is still missing
    // afterwards, llenarConexiones throws ProfileError.
    if (!ProfileFile(archivo).exists()) {
        editor_.valoresIniciales();
        editor_.mostrar();
    }
    llenarConexiones();

    const base::ConfigIni ini;
    const int pos = ini.conexion();
    // A stored position out of range, such as 3 with two profiles, selects nothing and the text is
    // emptied.
    cboConexion->setCurrentIndex(pos >= 0 && pos < cboConexion->count() ? pos : -1);
    if (cboConexion->currentIndex() < 0)
        cboConexion->setEditText(QString());
    edUsuario->setText(ini.usuario());
    ini.setUsuario(edUsuario->text());
    edPass->setFocus();
    return ui::showModal(*this);
}

void TfrmLogear::llenarConexiones() {
    // Cleared first because this runs again after each accepted edit and would otherwise add the
    // names twice.
    cboConexion->clear();
    LeerXml(ProfileFile::defaultPath());
}

void TfrmLogear::LeerXml(const QString& Archivo) {
    cboConexion->addItems(ProfileFile(Archivo).names());
}

void TfrmLogear::LeerXmlConexion(const QString& Archivo, const QString& Conexion) {
    // A "Local" profile's folder goes through this machine's server, which checks the password.
    Ruta = base::reachableFolder(ProfileFile(Archivo).dataFolder(Conexion));
}

void TfrmLogear::EstableceConexion() {
    // The text in the box picks the profile, not the list position, so a typed name works when it
    // equals a profile's element name.
    LeerXmlConexion(ProfileFile::defaultPath(), cboConexion->currentText());
    login::setupSystemDatabase(IBdb, Ruta, edUsuario->text(), edPass->text());
    try {
        IBdb.open();
    } catch (const db::Error&) {
        ui::messageBox(QMessageBox::Critical, QString(),
                       QStringLiteral("Error al tratar de realizar la conexión") + QLatin1Char('\n') +
                           QStringLiteral("Verifique su conexion,Nombre de usuario y contraseña."));
        // Closing and clearing the parameters leaves no password in the database object after a
        // failed attempt; the screen stays open for another try.
        IBdb.close();
        IBdb.params().clear();
        return;
    }

    resultado_.Ruta = Ruta;
    resultado_.Usuario = edUsuario->text();
    resultado_.Pass = edPass->text();

    const base::ConfigIni ini;
    ini.setUsuario(edUsuario->text());
    const QString texto = cboConexion->currentText();
    // A typed name that is not an entry counts as no selection.
    const int pos =
        cboConexion->currentIndex() >= 0 && cboConexion->itemText(cboConexion->currentIndex()) == texto
            ? cboConexion->currentIndex()
            : -1;
    // With entries A and B, choosing B stores 1, while typing "B2" over it stores -1.
    ini.setConexion(pos);

    resultado_.Conecto = true;
    accept();
}

void TfrmLogear::btnTecladoClick(bool completo) {
    // The keyboards take turns: the key toggled on shows the full keyboard and relabels itself
    // "123" for the way back.
    TouchKeyboard1->setVisible(!completo);
    tAlfanumerico->setVisible(completo);
    btnTeclado->setText(completo ? QStringLiteral("123") : QStringLiteral("ABC"));
    // Before the screen is shown only the keyboards and the label change; its size and position
    // are settled when it appears.
    if (!isVisible())
        return;
    // The screen grows downwards with the full keyboard: keep all of it on the screen.
    adjustSize();
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        const QRect area = s->availableGeometry();
        // The resized frame is centred on the available area, then moved down to the area's top
        // when it would start above it, so its top edge stays reachable.
        r.moveCenter(area.center());
        r.moveTop(std::max(area.top(), r.top()));
        move(r.topLeft());
    }
}

void TfrmLogear::reject() {
    // A successful attempt sets Conecto in EstableceConexion; cancelling clears it.
    resultado_.Conecto = false;
    ui::TouchDialog::reject();
}

void TfrmLogear::NuevaConexionClick() {
    editor_.nuevaConexion();
    // The box is reloaded only after an accepted edit.
    if (editor_.mostrar() == QDialog::Accepted)
        llenarConexiones();
}

void TfrmLogear::AbrirConexionClick() {
    // The editor opens on the text now in the box, which may be a typed name rather than an entry.
    editor_.abrirConexion(cboConexion->currentText());
    if (editor_.mostrar() == QDialog::Accepted)
        llenarConexiones();
}

/*
 * A modal dialog in which a module user is chosen from a combo and a password is typed, either
 * directly or on the on-screen keyboard, to be checked against one permission name. Permisos lets
 * the SYSDBA login through without the dialog; otherwise it stores the permission and shows the
 * dialog. Each show reloads the users through staff::Acceso and empties the password.
 * ProcesarPermiso sends one attempt. A refusal is explained in a message and leaves the dialog
 * open for another try, while a grant sets resultado_ and accepts. Cancelar rejects with
 * resultado_ still false.
 */
#include "staff/users/TfrmAcceso.h"

#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/Claves.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The keyboard picture: a key board seen from above.
QPixmap dibujoTeclado() {
    // The 72 × 44 canvas matches the icon size given to imgTeclado.
    QPixmap pm(72, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3f, 0x4a, 0x57), 2));
    p.setBrush(QColor(0x5d, 0x6b, 0x7c));
    p.drawRoundedRect(QRectF(1, 1, 70, 42), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Rows 0 and 1 each hold 8 keys at x = 6 + col·8. Row 2 holds 7 keys shifted 4 px right. The
    // last key of row 0 ends at 6 + 7·8 + 6 = 68, inside the 70 px board.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8 - (row == 2 ? 1 : 0); ++col)
            p.drawRoundedRect(QRectF(6 + col * 8 + (row == 2 ? 4 : 0), 6 + row * 8, 6, 6), 1, 1);
    // The space bar is a wide key under the three rows.
    p.drawRoundedRect(QRectF(18, 32, 36, 6), 1, 1);
    return pm;
}

} // namespace

TfrmAcceso::TfrmAcceso(db::Database& ibBd, TfrmMensaje& mensaje, TfrmTeclado& teclado,
                       std::function<QString()> usuarioLogin, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmAcceso"), QStringLiteral("Acceso restringido"), parent),
      mensaje_(mensaje), teclado_(teclado), usuarioLogin_(std::move(usuarioLogin)), verificador_(ibBd) {
    lblUsuario = new QLabel(QStringLiteral("Usuario"), this);
    dbUsuario = new QComboBox(this);
    dbUsuario->setObjectName(QStringLiteral("dbUsuario"));
    dbUsuario->setMinimumHeight(ui::kFieldHeight);
    // At most 8 rows are visible in the open list; more users scroll.
    dbUsuario->setMaxVisibleItems(8);
    // Items drawn by an item delegate take the theme's finger-sized rows.
    dbUsuario->setItemDelegate(new QStyledItemDelegate(dbUsuario));
    lblUsuario->setBuddy(dbUsuario);

    lblClave = new QLabel(QStringLiteral("Clave"), this);
    edClave = new QLineEdit(this);
    edClave->setObjectName(QStringLiteral("edClave"));
    edClave->setEchoMode(QLineEdit::Password);
    edClave->setMinimumHeight(ui::kFieldHeight);
    lblClave->setBuddy(edClave);

    // The button has empty text, so only the drawn icon shows.
    imgTeclado = ui::touchButton(QString(), QStringLiteral("imgTeclado"), this, QStringLiteral("icono"));
    imgTeclado->setIcon(QIcon(dibujoTeclado()));
    imgTeclado->setIconSize(QSize(72, 44));
    // A width of 84 leaves 6 px on each side of the 72 px icon, and the height matches the input
    // fields.
    imgTeclado->setFixedSize(84, ui::kFieldHeight);

    btnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), QStringLiteral("cancelar"));
    btnContinuar =
        addButton(QStringLiteral("Continuar"), QStringLiteral("btnContinuar"), QStringLiteral("aceptar"));

    // Choosing another user starts the password again.
    connect(dbUsuario, &QComboBox::currentIndexChanged, edClave, &QLineEdit::clear);
    // Enter in the password box submits the attempt exactly as Continuar does.
    connect(edClave, &QLineEdit::returnPressed, this, &TfrmAcceso::ProcesarPermiso);
    connect(imgTeclado, &QPushButton::clicked, this, &TfrmAcceso::imgTecladoClick);
    connect(btnContinuar, &QPushButton::clicked, this, &TfrmAcceso::ProcesarPermiso);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(ui::kDialogSpacing);
    form->setVerticalSpacing(ui::kDialogSpacing);
    form->addWidget(lblUsuario, 0, 0);
    // The combo spans columns 1 and 2. The password box takes column 1 and the keyboard button
    // column 2.
    form->addWidget(dbUsuario, 0, 1, 1, 2);
    form->addWidget(lblClave, 1, 0);
    form->addWidget(edClave, 1, 1);
    form->addWidget(imgTeclado, 1, 2);
    form->setColumnStretch(1, 1);
    body()->addLayout(form);
    body()->addStretch(1);
    resize(560, 280);
}

bool TfrmAcceso::Permisos(const QString& Acceso) {
    // Without a login callback, the login counts as empty, which is never SYSDBA.
    if (staff::esSysdba(usuarioLogin_ ? usuarioLogin_() : QString()))
        return true;
    acceso_ = Acceso;
    // Reset on every call, so a grant from an earlier call is not returned when this one is
    // cancelled.
    resultado_ = false;
    ui::showModal(*this);
    return resultado_;
}

void TfrmAcceso::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    // Read again on every show, so users changed in maintenance since the last check appear.
    const QList<staff::UsuarioModulo>& usuarios = verificador_.leerUsuarios();
    // Blocks currentIndexChanged while the combo is refilled, so clearing, adding and deselecting
    // items do not trigger the connected clear of the password.
    const QSignalBlocker quiet(dbUsuario);
    dbUsuario->clear();
    for (const staff::UsuarioModulo& u : usuarios)
        dbUsuario->addItem(u.usuario, u.id);
    // No user is preselected, so Continuar without a choice gives SinUsuario.
    dbUsuario->setCurrentIndex(-1);
    edClave->clear();
    edClave->setFocus(Qt::OtherFocusReason);
}

const staff::UsuarioModulo* TfrmAcceso::elegido() const {
    if (dbUsuario->currentIndex() < 0)
        return nullptr;
    // The lookup goes through the id stored as item data, not the combo row, and yields nullptr if
    // no user with that id is in the list read at show.
    return verificador_.usuario(dbUsuario->currentData().toInt());
}

void TfrmAcceso::ProcesarPermiso() {
    const staff::UsuarioModulo* u = elegido();
    // Even with no user chosen the call is made; staff::verificar answers SinUsuario for nullptr
    // without touching the database.
    const staff::Resultado r = verificador_.verificar(u, edClave->text(), acceso_);
    switch (r.veredicto) {
    case staff::Veredicto::SinUsuario:
        mensaje_.Mensaje({QStringLiteral("Seleccione usuario"),
                          QStringLiteral("Aceptar"),
                          {},
                          messages::MessageIcon::Warning});
        return;
    case staff::Veredicto::ClaveIncorrecta:
        // u is not null here, because nullptr only ever produces SinUsuario.
        mensaje_.Mensaje({QStringLiteral("Clave incorrecta para el usuario, ") + u->usuario,
                          QStringLiteral("Aceptar"),
                          {},
                          messages::MessageIcon::Error});
        return;
    case staff::Veredicto::Bloqueado:
        mensaje_.Mensaje({QStringLiteral("Demasiados intentos con clave incorrecta para el usuario, %1. "
                                         "Intente de nuevo en %2.")
                              .arg(u->usuario, staff::textoEspera(r.espera)),
                          QStringLiteral("Aceptar"),
                          {},
                          messages::MessageIcon::Error});
        return;
    case staff::Veredicto::Denegado:
        mensaje_.Mensaje({QStringLiteral("Acceso denegado."),
                          QStringLiteral("Aceptar"),
                          {},
                          messages::MessageIcon::Error});
        return;
    case staff::Veredicto::Concedido:
        // Set before accept, so Permisos reads true once showModal returns.
        resultado_ = true;
        accept();
        return;
    }
}

void TfrmAcceso::hideEvent(QHideEvent* e) {
    // The password does not stay in the box once the dialog is gone.
    edClave->clear();
    ui::TouchDialog::hideEvent(e);
}

void TfrmAcceso::imgTecladoClick() {
    // Whatever the keyboard returns replaces the whole content of the password box.
    edClave->setText(teclado_.Teclado(true));
}

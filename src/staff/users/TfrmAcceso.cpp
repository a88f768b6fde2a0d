#include "staff/users/TfrmAcceso.h"

#include "db/Database.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "staff/Claves.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The keyboard picture: a key board seen from above.
QPixmap dibujoTeclado() {
    QPixmap pm(72, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3f, 0x4a, 0x57), 2));
    p.setBrush(QColor(0x5d, 0x6b, 0x7c));
    p.drawRoundedRect(QRectF(1, 1, 70, 42), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8 - (row == 2 ? 1 : 0); ++col)
            p.drawRoundedRect(QRectF(6 + col * 8 + (row == 2 ? 4 : 0), 6 + row * 8, 6, 6), 1, 1);
    p.drawRoundedRect(QRectF(18, 32, 36, 6), 1, 1);
    return pm;
}

} // namespace

TfrmAcceso::TfrmAcceso(db::Database& ibBd, TfrmMensaje& mensaje, TfrmTeclado& teclado,
                       std::function<QString()> usuarioLogin, QWidget* parent)
    : QDialog(parent), ibBd_(ibBd), mensaje_(mensaje), teclado_(teclado),
      usuarioLogin_(std::move(usuarioLogin)), tr_(ibBd) {
    setObjectName(QStringLiteral("TfrmAcceso"));
    setWindowTitle(QStringLiteral("Acceso restringido"));
    // Only the close box: no help or size buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    lblUsuario = new QLabel(QStringLiteral("Usuario"), this);
    dbUsuario = new QComboBox(this);
    dbUsuario->setObjectName(QStringLiteral("dbUsuario"));
    dbUsuario->setMinimumHeight(ui::kButtonHeight + 4);
    dbUsuario->setMaxVisibleItems(8);
    // Items drawn by an item delegate take the theme's finger-sized rows.
    dbUsuario->setItemDelegate(new QStyledItemDelegate(dbUsuario));
    lblUsuario->setBuddy(dbUsuario);

    lblClave = new QLabel(QStringLiteral("Clave"), this);
    edClave = new QLineEdit(this);
    edClave->setObjectName(QStringLiteral("edClave"));
    edClave->setEchoMode(QLineEdit::Password);
    edClave->setMinimumHeight(ui::kButtonHeight + 4);
    lblClave->setBuddy(edClave);

    imgTeclado = new QPushButton(this);
    imgTeclado->setObjectName(QStringLiteral("imgTeclado"));
    ui::setEstilo(imgTeclado, QStringLiteral("icono"));
    imgTeclado->setIcon(QIcon(dibujoTeclado()));
    imgTeclado->setIconSize(QSize(72, 44));
    imgTeclado->setFixedSize(84, 56);
    imgTeclado->setFocusPolicy(Qt::NoFocus);
    imgTeclado->setAutoDefault(false);

    btnContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    btnContinuar->setObjectName(QStringLiteral("btnContinuar"));
    ui::setEstilo(btnContinuar, QStringLiteral("aceptar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    ui::setEstilo(btnCancelar, QStringLiteral("cancelar"));
    for (QPushButton* b : {btnContinuar, btnCancelar}) {
        b->setMinimumSize(170, 60);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    // Choosing another user starts the password again.
    connect(dbUsuario, &QComboBox::currentIndexChanged, edClave, &QLineEdit::clear);
    connect(edClave, &QLineEdit::returnPressed, this, &TfrmAcceso::ProcesarPermiso);
    connect(imgTeclado, &QPushButton::clicked, this, &TfrmAcceso::imgTecladoClick);
    connect(btnContinuar, &QPushButton::clicked, this, &TfrmAcceso::ProcesarPermiso);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(14);
    form->addWidget(lblUsuario, 0, 0);
    form->addWidget(dbUsuario, 0, 1, 1, 2);
    form->addWidget(lblClave, 1, 0);
    form->addWidget(edClave, 1, 1);
    form->addWidget(imgTeclado, 1, 2);
    form->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancelar);
    buttons->addWidget(btnContinuar);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(24, 24, 24, 20);
    main->setSpacing(22);
    main->addLayout(form);
    main->addStretch(1);
    main->addLayout(buttons);
    resize(560, 280);
}

bool TfrmAcceso::Permisos(const QString& Acceso) {
    if (staff::esSysdba(usuarioLogin_ ? usuarioLogin_() : QString()))
        return true;
    acceso_ = Acceso;
    resultado_ = false;
    ui::showModal(*this);
    return resultado_;
}

void TfrmAcceso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (tr_.active())
        tr_.commit();
    tr_.start();
    usuarios_ = staff::leerUsuarios(ibBd_, tr_);
    // Everything is read: no transaction stays open on the shared connection meanwhile.
    tr_.commit();
    const QSignalBlocker quiet(dbUsuario);
    dbUsuario->clear();
    for (const staff::UsuarioModulo& u : usuarios_)
        dbUsuario->addItem(u.usuario, u.id);
    dbUsuario->setCurrentIndex(-1);
    edClave->clear();
    edClave->setFocus(Qt::OtherFocusReason);
}

const staff::UsuarioModulo* TfrmAcceso::elegido() const {
    if (dbUsuario->currentIndex() < 0)
        return nullptr;
    const int id = dbUsuario->currentData().toInt();
    for (const staff::UsuarioModulo& u : usuarios_)
        if (u.id == id)
            return &u;
    return nullptr;
}

void TfrmAcceso::ProcesarPermiso() {
    const staff::UsuarioModulo* u = elegido();
    staff::Resultado r;
    {
        // Checked on the server, in a transaction of its own: a grant for a maintenance screen is
        // committed for it, and nothing stays open on the shared connection.
        db::TransactionGuard guard(tr_);
        r = staff::verificar(ibBd_, tr_, u, edClave->text(), acceso_);
        guard.commit();
    }
    switch (r.veredicto) {
    case staff::Veredicto::SinUsuario:
        mensaje_.Mensaje({QStringLiteral("Seleccione usuario"),
                          QStringLiteral("Aceptar"),
                          {},
                          base::MessageIcon::Warning});
        return;
    case staff::Veredicto::ClaveIncorrecta:
        mensaje_.Mensaje({QStringLiteral("Clave incorrecta para el usuario, ") + u->usuario,
                          QStringLiteral("Aceptar"),
                          {},
                          base::MessageIcon::Error});
        return;
    case staff::Veredicto::Bloqueado:
        mensaje_.Mensaje({QStringLiteral("Demasiados intentos con clave incorrecta para el usuario, %1. "
                                         "Intente de nuevo en %2.")
                              .arg(u->usuario, staff::textoEspera(r.espera)),
                          QStringLiteral("Aceptar"),
                          {},
                          base::MessageIcon::Error});
        return;
    case staff::Veredicto::Denegado:
        mensaje_.Mensaje(
            {QStringLiteral("Acceso denegado."), QStringLiteral("Aceptar"), {}, base::MessageIcon::Error});
        return;
    case staff::Veredicto::Concedido:
        resultado_ = true;
        accept();
        return;
    }
}

void TfrmAcceso::hideEvent(QHideEvent* e) {
    // The password does not stay in the box once the dialog is gone.
    edClave->clear();
    QDialog::hideEvent(e);
}

void TfrmAcceso::imgTecladoClick() {
    edClave->setText(teclado_.Teclado(true));
}

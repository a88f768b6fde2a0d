#include "terminals/binding/TfrmSelCaja.h"

#include "base/AppError.h"
#include "base/ConfigIni.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "dialogs/TfrmMensaje.h"
#include "terminals/binding/CargaTerminalDatos.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Rows a finger can hit once the list of registers is dropped down.
class FilaAlta : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(qMax(s.height(), 60));
        return s;
    }
};

const QString kAceptar = QStringLiteral("Aceptar");
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
const QString kId = QStringLiteral("ZORVAN_OVT_TERMINAL_ID");
} // namespace

TfrmSelCaja::TfrmSelCaja(db::Query& ibVarios, TfrmMensaje& frmMensaje, QWidget* parent)
    : QDialog(parent), ibVarios_(ibVarios), frmMensaje_(frmMensaje) {
    setObjectName(QStringLiteral("TfrmSelCaja"));
    setWindowTitle(QStringLiteral("Seleccione su caja"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    QFont grande = font();
    grande.setPixelSize(24);

    lblCajas = new QLabel(QStringLiteral("Cajas disponibles."), this);
    lblCajas->setObjectName(QStringLiteral("lblCajas"));
    lblCajas->setFont(grande);

    dbTerminal = new QComboBox(this);
    dbTerminal->setObjectName(QStringLiteral("dbTerminal"));
    dbTerminal->setFont(grande);
    dbTerminal->setMinimumWidth(420);
    dbTerminal->setStyleSheet(QStringLiteral("QComboBox { min-height: 56px; font-size: 24px; }"));
    dbTerminal->setItemDelegate(new FilaAlta(dbTerminal));
    dbTerminal->view()->setFont(grande);
    dbTerminal->installEventFilter(this);

    cheRecordar = new QCheckBox(this);
    cheRecordar->setObjectName(QStringLiteral("cheRecordar"));
    cheRecordar->setMinimumSize(ui::kButtonHeight, ui::kButtonHeight);
    cheRecordar->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
    lblRecordar = new QLabel(QStringLiteral("Recordar"), this);
    lblRecordar->setObjectName(QStringLiteral("lblRecordar"));
    lblRecordar->setFont(grande);
    lblRecordar->setMinimumHeight(ui::kButtonHeight);
    lblRecordar->installEventFilter(this);

    btnAceptar = new QPushButton(kAceptar, this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    ui::setEstilo(btnAceptar, QStringLiteral("aceptar"));
    btnAceptar->setMinimumSize(200, 64);
    btnAceptar->setFont(grande);
    btnAceptar->setAutoDefault(false);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmSelCaja::btnAceptarClick);

    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    ui::setEstilo(btnSalir, QStringLiteral("cancelar"));
    btnSalir->setMinimumSize(160, 64);
    btnSalir->setFont(grande);
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);

    auto* recordar = new QHBoxLayout;
    recordar->setSpacing(8);
    recordar->addWidget(cheRecordar);
    recordar->addWidget(lblRecordar);
    recordar->addSpacing(32);
    recordar->addStretch(1);
    recordar->addWidget(btnSalir);
    recordar->addWidget(btnAceptar);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(28, 24, 28, 24);
    main->setSpacing(18);
    main->addWidget(lblCajas);
    main->addWidget(dbTerminal);
    main->addLayout(recordar);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmSelCaja::eventFilter(QObject* o, QEvent* e) {
    if (o == lblRecordar && e->type() == QEvent::MouseButtonRelease) {
        cheRecordar->toggle();
        return true;
    }
    if (o == dbTerminal && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmSelCaja::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    adjustSize();
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    dbTerminal->setFocus(Qt::OtherFocusReason);
}

void TfrmSelCaja::abrirLista() {
    terminals::leerTerminalesLibres(ibVarios_, ibTerminales_);

    dbTerminal->clear();
    for (int r = 0; r < ibTerminales_.rowCount(); ++r)
        dbTerminal->addItem(ibTerminales_.value(r, QStringLiteral("CAJA")).toString(),
                            ibTerminales_.value(r, kId));
}

void TfrmSelCaja::prepararLista() {
    int intentos = 0;
    for (;;) {
        db::Transaction& t = ibVarios_.transaction();
        if (t.active())
            t.rollback();
        cheRecordar->setChecked(base::ConfigIni().terminalId() != 0);
        abrirLista();
        if (ibTerminales_.rowCount() > 0) {
            dbTerminal->setCurrentIndex(0);
            return;
        }
        if (frmMensaje_.Mensaje(
                {QStringLiteral("No se encuentran terminales disponibles.\n¿Quiere intentar nuevamente?"),
                 kSi, kNo, base::MessageIcon::Warning}) != 0)
            throw base::ProgramEnd();
        if (++intentos < 3)
            continue;
        if (frmMensaje_.Mensaje(
                {QStringLiteral(
                     "Ha reintentado en tres ocasiones.\n¿Ha tenido fallas de energía, red o forzó "
                     "el cierre del sistema?"),
                 kSi, kNo, base::MessageIcon::Error}) == 0) {
            terminals::liberarTodas(ibVarios_);
            throw base::ProgramEnd();
        }
    }
}

int TfrmSelCaja::mostrar() {
    elegida_ = 0;
    fin_ = false;
    prepararLista();
    ui::showModal(*this);
    if (fin_)
        throw base::ProgramEnd();
    return elegida_;
}

void TfrmSelCaja::btnAceptarClick() {
    const int id = dbTerminal->currentIndex() < 0 ? 0 : dbTerminal->currentData().toInt();
    if (id <= 0) {
        frmMensaje_.Mensaje(
            {QStringLiteral("Seleccione un caja."), kAceptar, {}, base::MessageIcon::Warning});
        return;
    }
    base::ConfigIni().setTerminalId(cheRecordar->isChecked() ? id : 0);

    abrirLista();
    int fila = -1;
    for (int r = 0; r < ibTerminales_.rowCount() && fila < 0; ++r)
        if (ibTerminales_.value(r, kId).toInt() == id)
            fila = r;
    if (fila >= 0) {
        terminals::tomarTerminal(ibVarios_, ibTerminales_, fila);
        elegida_ = id;
        accept();
        return;
    }
    frmMensaje_.Mensaje(
        {QStringLiteral("Está caja ya no esta disponible."), kAceptar, {}, base::MessageIcon::Warning});
    // An end of the program asked for while the screen is up leaves through mostrar().
    try {
        prepararLista();
    } catch (const base::ProgramEnd&) {
        fin_ = true;
        reject();
    }
}

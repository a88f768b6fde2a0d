/*
 * Builds the touch dialog that lists the free terminals and lets the user take one. mostrar resets
 * the choice, fills the list through prepararLista and runs the dialog modally. btnAceptarClick
 * takes the selected id through TerminalesLibres::tomar, then either accepts with it or fills the
 * list again. An end of program raised while the dialog is open becomes fin_ and a reject, and
 * mostrar throws it again after the modal loop returns. The three overrides at the end serve the
 * binding flow: messages, choosing a terminal and hiding the screen.
 */
#include "terminals/binding/TfrmSelCaja.h"

#include "base/ConfigIni.h"
#include "base/ProgramEnd.h"
#include "dialogs/TfrmMensaje.h"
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
    // Rows are only raised to ui::kFieldHeight; rows already taller keep their own height.
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(qMax(s.height(), ui::kFieldHeight));
        return s;
    }
};

const QString kAceptar = QStringLiteral("Aceptar");
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
} // namespace

TfrmSelCaja::TfrmSelCaja(db::Query& ibVarios, TfrmMensaje& frmMensaje, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmSelCaja"), QStringLiteral("Seleccione su caja"), parent),
      ibVarios_(ibVarios), frmMensaje_(frmMensaje), libres_(ibVarios) {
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
    dbTerminal->setStyleSheet(
        QStringLiteral("QComboBox { min-height: %1px; font-size: 24px; }").arg(ui::kFieldHeight));
    // The delegate is parented to the combo box, which owns it.
    dbTerminal->setItemDelegate(new FilaAlta(dbTerminal));
    dbTerminal->view()->setFont(grande);
    // The filter turns Return or Enter in the list into a move to the next control instead of
    // passing the key on.
    dbTerminal->installEventFilter(this);

    cheRecordar = new QCheckBox(this);
    cheRecordar->setObjectName(QStringLiteral("cheRecordar"));
    cheRecordar->setMinimumSize(ui::kButtonHeight, ui::kButtonHeight);
    cheRecordar->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
    lblRecordar = new QLabel(QStringLiteral("Recordar"), this);
    lblRecordar->setObjectName(QStringLiteral("lblRecordar"));
    lblRecordar->setFont(grande);
    lblRecordar->setMinimumHeight(ui::kButtonHeight);
    // The label is filtered so that a release on the word toggles the box, as a tap on the box
    // itself would.
    lblRecordar->installEventFilter(this);

    body()->addWidget(lblCajas);
    body()->addWidget(dbTerminal);

    // A touch screen has no Escape key and may show no close box: the same way out, in reach.
    btnSalir = addButton(QStringLiteral("Salir"), QStringLiteral("btnSalir"), QStringLiteral("cancelar"));
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
    btnAceptar = addButton(kAceptar, QStringLiteral("btnAceptar"), QStringLiteral("aceptar"));
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmSelCaja::btnAceptarClick);
    // "Recordar" shares the buttons' row, at its other end.
    QHBoxLayout* fila = buttonRow();
    // Indexes 0 and 1 put the check box and its label before the buttons already added to the row.
    fila->insertWidget(0, cheRecordar);
    fila->insertWidget(1, lblRecordar);
    // A fixed-size constraint keeps the dialog at its layout's size hint, which is the size
    // showEvent centres.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmSelCaja::eventFilter(QObject* o, QEvent* e) {
    if (o == lblRecordar && e->type() == QEvent::MouseButtonRelease) {
        cheRecordar->toggle();
        // Returning true consumes the release, so the label gets no further handling.
        return true;
    }
    if (o == dbTerminal && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::TouchDialog::eventFilter(o, e);
}

void TfrmSelCaja::showEvent(QShowEvent* e) {
    ui::TouchDialog::showEvent(e);
    adjustSize();
    // Falls back to the primary screen when the dialog has none yet; with neither, the dialog
    // stays where it was.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    dbTerminal->setFocus(Qt::OtherFocusReason);
}

void TfrmSelCaja::mostrarLista() {
    dbTerminal->clear();
    for (int r = 0; r < libres_.cuantas(); ++r)
        dbTerminal->addItem(libres_.caja(r), libres_.id(r));
}

void TfrmSelCaja::prepararLista() {
    int intentos = 0;
    for (;;) {
        // The box starts ticked when the configuration file already holds a terminal id.
        cheRecordar->setChecked(base::ConfigIni().terminalId() != 0);
        libres_.leer();
        mostrarLista();
        if (libres_.cuantas() > 0) {
            dbTerminal->setCurrentIndex(0);
            return;
        }
        // Any answer other than 0 (the first button, "Si") ends the program.
        if (frmMensaje_.Mensaje(
                {QStringLiteral("No se encuentran terminales disponibles.\n¿Quiere intentar nuevamente?"),
                 kSi, kNo, messages::MessageIcon::Warning}) != 0)
            throw base::ProgramEnd();
        // Example: the first two "Si" answers read the list again at once. From the third empty
        // list on, intentos is 3 or more, so every further empty list also asks the recovery
        // question.
        if (++intentos < 3)
            continue;
        if (frmMensaje_.Mensaje(
                {QStringLiteral(
                     "Ha reintentado en tres ocasiones.\n¿Ha tenido fallas de energía, red o forzó "
                     "el cierre del sistema?"),
                 kSi, kNo, messages::MessageIcon::Error}) == 0) {
            // A "Si" frees every terminal of every station and ends the program, so the next start
            // finds them all free.
            terminals::liberarTodas(ibVarios_);
            throw base::ProgramEnd();
        }
    }
}

int TfrmSelCaja::mostrar() {
    // Both are reset so that a second showing neither returns nor ends on an earlier showing's
    // result.
    elegida_ = 0;
    fin_ = false;
    prepararLista();
    ui::showModal(*this);
    // Only btnAceptarClick sets fin_, when prepararLista throws inside the modal loop.
    if (fin_)
        throw base::ProgramEnd();
    return elegida_;
}

void TfrmSelCaja::btnAceptarClick() {
    // An index below zero means an empty list. Item data that is 0, or is not a number (which
    // converts to 0), is refused as well.
    const int id = dbTerminal->currentIndex() < 0 ? 0 : dbTerminal->currentData().toInt();
    if (id <= 0) {
        frmMensaje_.Mensaje(
            {QStringLiteral("Seleccione un caja."), kAceptar, {}, messages::MessageIcon::Warning});
        return;
    }
    // The configuration file is written before tomar: a ticked box stores this id, and an unticked
    // one stores 0.
    base::ConfigIni().setTerminalId(cheRecordar->isChecked() ? id : 0);

    if (libres_.tomar(id)) {
        elegida_ = id;
        accept();
        return;
    }
    mostrarLista(); // the terminals free now
    frmMensaje_.Mensaje(
        {QStringLiteral("Está caja ya no esta disponible."), kAceptar, {}, messages::MessageIcon::Warning});
    // An end of the program asked for while the screen is up leaves through mostrar().
    try {
        prepararLista();
    } catch (const base::ProgramEnd&) {
        fin_ = true;
        // The reject ends the modal loop; mostrar then sees fin_ and throws.
        reject();
    }
}

int TfrmSelCaja::mensaje(const messages::Aviso& aviso) {
    return frmMensaje_.Mensaje(aviso);
}

int TfrmSelCaja::elegirTerminal() {
    // The binding flow's choice is this same showing, with the same ProgramEnd.
    return mostrar();
}

void TfrmSelCaja::cerrarEleccion() {
    // Hides the screen only when it is still shown. The binding flow calls this before it loads a
    // terminal.
    if (isVisible())
        hide();
}

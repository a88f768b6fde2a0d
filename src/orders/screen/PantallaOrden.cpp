/*
 * The order screen widget over a TomaOrdenes core that it does not own. The constructor builds the
 * widgets, then connects the folder and product tile grids, the key field, the lines grid, the
 * line menu actions and the buttons to its slots. It also hands the injected exchange check to the
 * working order, and the destructor clears that check again. A press held on the lines grid opens
 * the line menu, detected through an event filter and a single-shot timer. Messages go through the
 * injected message dialog.
 */
#include "orders/screen/PantallaOrden.h"

#include "dialogs/TfrmMensaje.h"
#include "orders/screen/ModeloLineas.h"
#include "ui/TileGrid.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {
// A finger held this long on a line opens the line menu.
constexpr int kPulsacionLargaMs = 600;
} // namespace

// The model refers to the order's lines, so the core must outlive this screen.
PantallaOrden::PantallaOrden(orders::TomaOrdenes& toma, Dependencias deps, QWidget* parent)
    : QWidget(parent), toma_(toma), deps_(std::move(deps)),
      modelo_(new orders::ModeloLineas(toma.orden().lineas(), this)), pulsacion_(new QTimer(this)) {
    setObjectName(QStringLiteral("PantallaOrden"));
    // The widgets must exist before the connect calls below use their pointers.
    construye();
    toma_.orden().setValidarIntercambio(deps_.ValidarIntercambio);

    connect(dbBotonFldr, &ui::TileGrid::tileClicked, this, &PantallaOrden::botonFldrClick);
    connect(Image1, &QPushButton::clicked, this, &PantallaOrden::Image1Click);
    connect(Image4, &QPushButton::clicked, this, &PantallaOrden::Image4Click);
    connect(dbBotones, &ui::TileGrid::currentChanged, this, &PantallaOrden::productoActualCambio);
    connect(dbBotones, &ui::TileGrid::tileClicked, this, &PantallaOrden::dbCampoClick);
    connect(edCodigo, &QLineEdit::returnPressed, this, &PantallaOrden::edCodigoKeyPress);
    connect(imgClave, &QPushButton::clicked, this, &PantallaOrden::imgClaveClick);
    connect(imgOpciones, &QPushButton::clicked, this, &PantallaOrden::imgOpcionesClick);

    connect(dbPedidos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PantallaOrden::lineaActualCambio);
    connect(dbPedidos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pMenu->popup(dbPedidos->viewport()->mapToGlobal(p)); });
    // Key presses reach the view itself while mouse presses reach its viewport, so both are
    // filtered.
    dbPedidos->installEventFilter(this);
    dbPedidos->viewport()->installEventFilter(this);
    // Single-shot, so a held press fires pulsacionLarga once.
    pulsacion_->setSingleShot(true);
    pulsacion_->setInterval(kPulsacionLargaMs);
    connect(pulsacion_, &QTimer::timeout, this, &PantallaOrden::pulsacionLarga);

    connect(MasUno1, &QAction::triggered, this, &PantallaOrden::MasUno1Click);
    connect(MenosUno1, &QAction::triggered, this, &PantallaOrden::MenosUno1Click);
    connect(Cantidad1, &QAction::triggered, this, &PantallaOrden::CantidadClick);
    connect(Nota1, &QAction::triggered, this, &PantallaOrden::Nota1Click);
    connect(QuitarNota1, &QAction::triggered, this, &PantallaOrden::QuitarNota1Click);
    connect(Eliminarpartida1, &QAction::triggered, this, &PantallaOrden::Eliminarpartida1Click);
    // Without an Intercambios callback, the menu entry stays disabled.
    Intercambios2->setEnabled(bool(deps_.Intercambios));
    connect(Intercambios2, &QAction::triggered, this, &PantallaOrden::Intercambios2Click);

    connect(pbtnNuevo, &QPushButton::clicked, this, &PantallaOrden::pbtnNuevoClick);
    connect(pbtnCobrar, &QPushButton::clicked, this, &PantallaOrden::pbtnCobrarClick);
    connect(pbtnCancel, &QPushButton::clicked, this, &PantallaOrden::pbtnCancelClick);
    connect(imgVendedores, &QPushButton::clicked, this, &PantallaOrden::imgVendedoresClick);
    connect(imgTeclado, &QPushButton::clicked, this, &PantallaOrden::imgTecladoClick);
    connect(imgNuevoCliente, &QPushButton::clicked, this, &PantallaOrden::AsignarCliente1Click);
    connect(pbtnSalir, &QPushButton::clicked, this, [this] {
        // Salir is optional, and the button does nothing when it is unset.
        if (deps_.Salir)
            deps_.Salir();
    });
    connect(dbVendedores, &QComboBox::currentIndexChanged, this, &PantallaOrden::datosOrdenCambio);
    connect(edReferencia, &QLineEdit::textChanged, this, &PantallaOrden::datosOrdenCambio);

    muestraLineas();
    // Giving focus to the screen puts it in the key field.
    setFocusProxy(edCodigo);
}

PantallaOrden::~PantallaOrden() {
    // The core outlives this screen; it must not call back into it.
    toma_.orden().setValidarIntercambio({});
}

void PantallaOrden::setPanelFolders(int filas, int columnas) {
    dbBotonFldr->setGridSize(filas, columnas);
}

void PantallaOrden::setPanelProductos(int filas, int columnas) {
    dbBotones->setGridSize(filas, columnas);
}

void PantallaOrden::setColorSeleccion(const QColor& color) {
    // An invalid colour leaves both grids' selection colours unchanged.
    if (!color.isValid())
        return;
    dbBotonFldr->setSelectionColor(color);
    dbBotones->setSelectionColor(color);
}

void PantallaOrden::setLogoEmpresa(const QPixmap& logo) {
    // A null pixmap clears any logo shown before.
    if (logo.isNull()) {
        imgLogEmpresa->clear();
        return;
    }
    imgLogEmpresa->setPixmap(
        logo.scaled(QSize(400, imgLogEmpresa->height()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool PantallaOrden::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbPedidos && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Only Control, Shift and Alt are compared, so Ctrl+Delete matches even with other flags
        // such as keypad set, while Ctrl+Shift+Delete does not.
        const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (k->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            dbPedidosKeyDown();
            return true; // the grid does nothing else with it
        }
    }
    if (watched == dbPedidos->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) {
                // The press point is kept so that later moves can be measured from it.
                pulsacionPos_ = m->position().toPoint();
                pulsacion_->start();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            // A move of more than 16 pixels, measured by Manhattan length, counts as a drag or
            // scroll and cancels the long press. For example, a move of (10, 7) counts as 17 and
            // cancels it.
            if ((m->position().toPoint() - pulsacionPos_).manhattanLength() > 16)
                pulsacion_->stop();
            break;
        }
        case QEvent::MouseButtonRelease:
            // Releasing before 600 ms stops the timer, so a short tap never opens the menu.
            pulsacion_->stop();
            break;
        default:
            break;
        }
    }
    // Mouse events are never consumed here, so the grid still selects rows as usual.
    return QWidget::eventFilter(watched, event);
}

int PantallaOrden::aviso(const messages::Aviso& a) {
    // Returns the message dialog's result, for example which button was chosen.
    return deps_.frmMensaje.Mensaje(a);
}

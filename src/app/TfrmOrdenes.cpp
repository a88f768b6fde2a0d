// Order screen: window, main menu and status bar.
#include "app/TfrmOrdenes.h"
#include "orders/core/DiarioOrden.h"
#include "terminals/binding/RegistroTerminal.h"

#include "app/Screens.h"
#include "orders/core/TomaOrdenes.h"
#include "orders/dialogs/TfrmAyudaInfo.h"
#include "orders/screen/PantallaOrden.h"
#include "terminals/binding/Vinculacion.h"
#include "ui/Modal.h"
#include "ui/PanelRecortado.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmOrdenes::TfrmOrdenes(app::Screens& screens) : screens_(screens) {
    setObjectName(QStringLiteral("TfrmOrdenes"));
    setWindowTitle(QStringLiteral("Zorvan Velquor v1.8 2026"));
    // Maximised by the window manager; a kiosk without one still gets the whole screen.
    if (QScreen* sc = QGuiApplication::primaryScreen())
        setGeometry(sc->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pPrincipal"));
    central->setLayout(new QVBoxLayout);
    setCentralWidget(central);

    crearMenu();
    crearBarra();
}

TfrmOrdenes::~TfrmOrdenes() {
    // The working area calls into the order core when it goes; it must go first.
    delete pantalla_;
}

void TfrmOrdenes::crearMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu"));

    // A command is enabled by the group that connects it; until then the item is inert.
    auto item = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {},
                       bool enabled = false) {
        // The shortcut is written into the item: Qt's Spanish translation would draw "Control+N"
        // where a Spanish keyboard and every Spanish program say "Ctrl+N".
        QAction* a = menu->addAction(
            keys.isEmpty() ? text : text + QLatin1Char('\t') + keys.toString(QKeySequence::PortableText));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(enabled);
        addAction(a);
        return a;
    };

    QMenu* archivo = bar->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    // Shortcuts without a command of their own.
    Nuevo1 = item(archivo, "Nuevo1", QStringLiteral("Nuevo"), QKeySequence(Qt::CTRL | Qt::Key_N), true);
    Cancelar1 =
        item(archivo, "Cancelar1", QStringLiteral("Cancelar"), QKeySequence(Qt::CTRL | Qt::Key_Y), true);
    Cobrar1 = item(archivo, "Cobrar1", QStringLiteral("Cobrar"), QKeySequence(Qt::Key_F12), true);
    Reimprimir = item(archivo, "Reimprimir", QStringLiteral("Reimprimir"));
    OrdenesSinDocumento1 = item(archivo, "OrdenesSinDocumento1", QStringLiteral("Órdenes sin documento"));
    AcercaDe1 = item(archivo, "AcercaDe1", QStringLiteral("Información"), {}, true);
    connect(AcercaDe1, &QAction::triggered, this, &TfrmOrdenes::AcercaDe1Click);

    QMenu* edicion = bar->addMenu(QStringLiteral("Edicion"));
    edicion->setObjectName(QStringLiteral("Edicion1"));
    mCantidad = item(edicion, "mCantidad", QStringLiteral("Cantidad"), QKeySequence(Qt::Key_F2));
    Masuno2 = item(edicion, "Masuno2", QStringLiteral("Mas uno"), QKeySequence(Qt::Key_F7));
    MenosUno2 = item(edicion, "MenosUno2", QStringLiteral("Menos Uno"), QKeySequence(Qt::Key_F8));
    AgregarNota1 =
        item(edicion, "AgregarNota1", QStringLiteral("Agregar Nota"), QKeySequence(Qt::CTRL | Qt::Key_R));
    QuitarNota2 =
        item(edicion, "QuitarNota2", QStringLiteral("Quitar Nota"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    Intercambios3 =
        item(edicion, "Intercambios3", QStringLiteral("Intercambios"), QKeySequence(Qt::CTRL | Qt::Key_I));
    BuscarEnCatalogo1 =
        item(edicion, "BuscarEnCatalogo1", QStringLiteral("Buscar en catalogo"), QKeySequence(Qt::Key_F4));
    AsignarCliente1 =
        item(edicion, "AsignarCliente1", QStringLiteral("Asignar Cliente"), QKeySequence(Qt::Key_F3));

    QMenu* config = bar->addMenu(QStringLiteral("Configuracion"));
    config->setObjectName(QStringLiteral("Configuracion1"));
    Configuracin1 = item(config, "Configuracin1", QStringLiteral("Preferencia del modulo"));
    Folders1 = item(config, "Folders1", QStringLiteral("Folder's"));
    Intercambios1 = item(config, "Intercambios1", QStringLiteral("Intercambios"));
    Usuarios1 = item(config, "Usuarios1", QStringLiteral("Acceso a vendedores"));
    Usuarios2 = item(config, "Usuarios2", QStringLiteral("Usuarios"));
    QMenu* reportes = config->addMenu(QStringLiteral("Modificar Reportes"));
    reportes->setObjectName(QStringLiteral("ModificarReportes1"));
    icketsincomponentes1 = item(reportes, "icketsincomponentes1", QStringLiteral("Ticket sin componentes"));
    icketconcomponentes1 = item(reportes, "icketconcomponentes1", QStringLiteral("Ticket con componentes"));
}

void TfrmOrdenes::crearBarra() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("estBarra"));
    bar->setSizeGripEnabled(false);
    static const char* const initial[kPanels] = {"Conexion", "Usuario: ?", "CAJA SELECCIONADA",
                                                 "Caja",     "Cajero",     ""};
    // User, terminal, cashier and price list show whole; the database path takes what is left
    // and is cut in its middle, whole in its tooltip.
    static const int stretch[kPanels] = {1, 0, 0, 0, 0, 0};
    for (int i = 0; i < kPanels; ++i) {
        QLabel* l = i == 0 ? new ui::PanelRecortado(QString::fromUtf8(initial[i]), bar)
                           : new QLabel(QString::fromUtf8(initial[i]), bar);
        l->setObjectName(QStringLiteral("estBarraPanel%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        bar->addWidget(l, stretch[i]);
        panels_[size_t(i)] = l;
        ajustaPanel(l);
    }
    crearEsquina();
}

void TfrmOrdenes::crearEsquina() {
    // The last folio and the reminder of orders without a document sit in the menu bar's free
    // corner: at 1024 pixels the status bar has no room beside its panels, which would be cut.
    esquina_ = new QWidget(menuBar());
    esquina_->setObjectName(QStringLiteral("estEsquina"));
    auto* lay = new QHBoxLayout(esquina_);
    lay->setContentsMargins(0, 0, 8, 0);
    lay->setSpacing(8);
    auto etiqueta = [this, lay](const char* name, const QString& estilo) {
        auto* l = new QLabel(esquina_);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(estilo);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        lay->addWidget(l);
        l->hide();
        return l;
    };
    // The cashier's proof of the last sale whatever the printer did with its ticket.
    estUltimoFolio_ = etiqueta("estBarraUltimoFolio",
                               QStringLiteral("QLabel { color: #0d3c75; font-weight: bold; font-size: 15px; "
                                              "background: #ffffff; border: 1px solid #8a97a8; "
                                              "border-radius: 4px; padding: 2px 8px; }"));
    estPendientes_ =
        etiqueta("estBarraPendientes", QStringLiteral("QLabel { color: #b71c1c; font-weight: bold; "
                                                      "font-size: 15px; padding: 2px 4px; }"));
    estPendientes_->setToolTip(QStringLiteral("Archivo > Órdenes sin documento"));
    menuBar()->setCornerWidget(esquina_, Qt::TopRightCorner);
}

void TfrmOrdenes::acomodaEsquina() {
    for (QLabel* l : {estUltimoFolio_, estPendientes_})
        l->setMinimumWidth(l->sizeHint().width());
    esquina_->adjustSize();
    // The menu bar places its corner only when told of it again.
    menuBar()->setCornerWidget(esquina_, Qt::TopRightCorner);
}

void TfrmOrdenes::ajustaPanel(QLabel* l) {
    if (l == panels_[0])
        return;
    // The others keep the width of their whole text; the unused one takes none while empty.
    l->setMinimumWidth(l->sizeHint().width());
    if (l == panels_[kPanels - 1])
        l->setVisible(!l->text().isEmpty());
}

void TfrmOrdenes::MostrarUltimoFolio(const QString& folio) {
    estUltimoFolio_->setText(QStringLiteral("Último folio: %1").arg(folio));
    estUltimoFolio_->setVisible(!folio.isEmpty());
    acomodaEsquina();
}

QString TfrmOrdenes::ultimoFolio() const {
    return estUltimoFolio_->isHidden() ? QString() : estUltimoFolio_->text();
}

void TfrmOrdenes::AcercaDe1Click() {
    ui::showModal(screens_.frmAyudaInfo());
}

void TfrmOrdenes::setPanel(int i, const QString& text) {
    QLabel* l = panels_.at(size_t(i));
    l->setText(text);
    l->setToolTip(text);
    ajustaPanel(l);
}

QString TfrmOrdenes::panel(int i) const {
    return panels_.at(size_t(i))->text();
}

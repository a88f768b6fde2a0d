/*
 * Provides the template designer dialog, plus a smaller dialog for typing an item's content with
 * an on-screen keyboard. The designer holds an EdicionPlantilla, ed_, and shares it by reference
 * with the canvas. Canvas signals, toolbar buttons and property widgets all end in refrescar,
 * which resizes the canvas, refills the properties panel and recomposes the preview. Property
 * widgets edit through cambiar, which is ignored while mostrarPropiedades fills them. Modificar
 * loads the file, picks a sample document and shows the dialog modally. Guardar writes through
 * guardarPlantilla, and reject asks before unsaved changes are lost.
 */
#include "tickets/designer/TfrmModificarTicket.h"

#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "dialogs/TfrmTeclado.h"
#include "tickets/Funciones.h"
#include "tickets/designer/GuardarPlantilla.h"
#include "tickets/designer/LienzoPlantilla.h"
#include "ui/FullKeyboard.h"
#include "ui/KeyboardBase.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using tickets::Alineacion;
using tickets::Elemento;

namespace {

QPushButton* boton(const QString& texto, const char* nombre, QWidget* padre, const QString& estilo = {},
                   int ancho = 0) {
    // A touch button whose height is the theme's button height; ancho is the width passed along
    // with it.
    return ui::touchButton(texto, QString::fromLatin1(nombre), padre, estilo,
                           QSize(ancho, ui::kButtonHeight));
}

QPushButton* interruptor(const QString& texto, const char* nombre, QWidget* padre) {
    QPushButton* b = boton(texto, nombre, padre, QStringLiteral("tecla"));
    // Checkable, so its clicked signal carries the new checked state.
    b->setCheckable(true);
    return b;
}

QLabel* etiqueta(const QString& texto, QWidget* padre) {
    // These headings get no object name. mostrarPropiedades relies on that to show and hide them
    // together with the text properties.
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(QStringLiteral("color: #4a5a70; font-size: 13px; font-weight: bold;"));
    return l;
}

// Formats the shop is likely to want; any other can be typed.
const QStringList kFormatos = {
    QString(),
    QStringLiteral("$#,0.00;-$#,0.00"),
    QStringLiteral("#,0.00;-#,0.00"),
    QStringLiteral("#,0.###"),
    QStringLiteral("0"),
    QStringLiteral("d/mmm/yyyy h:nn"),
    QStringLiteral("d/mm/yyyy"),
    QStringLiteral("h:nn"),
};

// Used for the heading of the properties panel.
QString tipoEnPalabras(Elemento::Tipo t) {
    switch (t) {
    case Elemento::Tipo::Texto:
        return QStringLiteral("Texto fijo");
    case Elemento::Tipo::Campo:
        return QStringLiteral("Campo del documento");
    case Elemento::Tipo::Expresion:
        return QStringLiteral("Expresión");
    case Elemento::Tipo::Imagen:
        return QStringLiteral("Logotipo");
    case Elemento::Tipo::Barras:
        return QStringLiteral("Código de barras");
    case Elemento::Tipo::Linea:
        return QStringLiteral("Línea");
    }
    return {};
}

// Shorter than the canvas's strip labels, to fit the panel heading.
QString nombreBanda(tickets::Banda::Tipo t) {
    switch (t) {
    case tickets::Banda::Tipo::Titulo:
        return QStringLiteral("Título");
    case tickets::Banda::Tipo::Encabezado:
        return QStringLiteral("Encabezado");
    case tickets::Banda::Tipo::Detalle:
        return QStringLiteral("Detalle");
    case tickets::Banda::Tipo::Resumen:
        return QStringLiteral("Resumen");
    }
    return {};
}

QString mm(double v) {
    // Spanish formatting, with a comma as the decimal separator. Whole values get no decimals and
    // others get one: 12 gives "12" and 2.5 gives "2,5".
    return QLocale(QLocale::Spanish).toString(v, 'f', v == std::round(v) ? 0 : 1);
}

// Item 0 is a prompt. Each other item shows a function's category and signature and carries its
// name as item data. Handlers skip index 0 and insert the name followed by "()".
void llenarFunciones(QComboBox* cb) {
    cb->clear();
    cb->addItem(QStringLiteral("Agregar función…"));
    for (const tickets::FuncionScript& f : tickets::funciones())
        cb->addItem(QStringLiteral("%1: %2").arg(f.categoria, f.firma), f.nombre);
}

} // namespace

// --- TfrmTextoTicket

TfrmTextoTicket::TfrmTextoTicket(QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmTextoTicket"), QStringLiteral("Escribir texto"), parent) {

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    edTexto = new QLineEdit(this);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    edTexto->setMinimumHeight(56);
    // Enter in the field accepts the dialog like the Aceptar button.
    connect(edTexto, &QLineEdit::returnPressed, this, &QDialog::accept);

    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbCampo->setMinimumHeight(ui::kButtonHeight);
    cbFuncion = new QComboBox(this);
    cbFuncion->setObjectName(QStringLiteral("cbFuncion"));
    cbFuncion->setMinimumHeight(ui::kButtonHeight);
    connect(cbCampo, &QComboBox::activated, this, [this](int i) {
        // The chosen field goes in at the cursor. The box then goes back to its prompt, so the
        // same entry can be chosen again.
        if (i > 0)
            insertar(cbCampo->itemText(i));
        cbCampo->setCurrentIndex(0);
    });
    connect(cbFuncion, &QComboBox::activated, this, [this](int i) {
        if (i > 0)
            insertar(cbFuncion->itemData(i).toString() + QStringLiteral("()"));
        cbFuncion->setCurrentIndex(0);
    });

    // The signs expressions need, which the letter keyboard lacks.
    auto* signos = new QHBoxLayout;
    signos->setSpacing(6);
    // Each sign button inserts its own character at the cursor.
    for (const QString& s :
         {QStringLiteral("\""), QStringLiteral("+"), QStringLiteral("("), QStringLiteral(")"),
          QStringLiteral("?"), QStringLiteral(":"), QStringLiteral("$"), QStringLiteral("'"),
          QStringLiteral(";"), QStringLiteral("=")}) {
        QPushButton* b = boton(s, "teclaSigno", this, QStringLiteral("tecla"), 56);
        connect(b, &QPushButton::clicked, this, [this, s] { insertar(s); });
        signos->addWidget(b);
    }
    signos->addStretch();

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));

    pbtnAceptar = boton(QStringLiteral("Aceptar"), "pbtnAceptar", this, QStringLiteral("aceptar"), 180);
    pbtnCancelar = boton(QStringLiteral("Cancelar"), "pbtnCancelar", this, QStringLiteral("cancelar"), 180);
    connect(pbtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* insertos = new QHBoxLayout;
    insertos->addWidget(cbCampo, 1);
    insertos->addWidget(cbFuncion, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(pbtnCancelar);
    botones->addWidget(pbtnAceptar);
    setFrame(QMargins(ui::kDialogMargin, ui::kDialogMargin, ui::kDialogMargin, ui::kDialogMargin), 10, false);
    body()->setSpacing(10);
    body()->addWidget(lblTitulo);
    body()->addWidget(edTexto);
    body()->addLayout(insertos);
    body()->addLayout(signos);
    body()->addWidget(tAlfanumerico, 1);
    body()->addLayout(botones);
    resize(1000, 600);
}

// The keyboard types into the focused field of the active window: this one, over the designer.
void TfrmTextoTicket::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    activateWindow();
    edTexto->setFocus(Qt::OtherFocusReason);
}

void TfrmTextoTicket::insertar(const QString& t) {
    // Inserts at the cursor, replacing any selected text. Focus returns to the field because
    // pressing a button or list took it away, and the keyboard types into the focused field.
    edTexto->insert(t);
    edTexto->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> TfrmTextoTicket::Editar(const QString& titulo, const QString& texto, bool expresion,
                                               const QStringList& campos) {
    lblTitulo->setText(titulo);
    edTexto->setText(texto);
    edTexto->setFocus(Qt::OtherFocusReason);
    // The field list is rebuilt on each call with its prompt at index 0. Both pickers show only
    // when the content is an expression.
    cbCampo->clear();
    cbCampo->addItem(QStringLiteral("Agregar campo…"));
    cbCampo->addItems(campos);
    llenarFunciones(cbFuncion);
    cbCampo->setVisible(expresion);
    cbFuncion->setVisible(expresion);
    // Cancelling gives nullopt. Accepting returns the text even when it is unchanged.
    if (ui::showModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return edTexto->text();
}

// --- TfrmModificarTicket

TfrmModificarTicket::TfrmModificarTicket(db::Database& ibBd, TfrmMensaje& mensaje, TfrmTeclado& teclado,
                                         std::function<int()> caja, QWidget* parent)
    : ui::TouchDialog(QStringLiteral("TfrmModificarTicket"), QStringLiteral("Modificar Ticket Ordenes"),
                      parent),
      bd_(ibBd), mensaje_(mensaje), teclado_(teclado), caja_(std::move(caja)) {
    // The designer is the one window worth maximising.
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Toolbar: add, remove, undo; the document of the preview; save and close.
    pbtnTexto = boton(QStringLiteral("+ Texto"), "pbtnTexto", this);
    pbtnCampo = boton(QStringLiteral("+ Campo"), "pbtnCampo", this);
    pbtnExpresion = boton(QStringLiteral("+ Expresión"), "pbtnExpresion", this);
    pbtnLinea = boton(QStringLiteral("+ Línea"), "pbtnLinea", this);
    pbtnEliminar = boton(QStringLiteral("Eliminar"), "pbtnEliminar", this, QStringLiteral("peligro"));
    pbtnDeshacer = boton(QStringLiteral("Deshacer"), "pbtnDeshacer", this);
    pbtnRehacer = boton(QStringLiteral("Rehacer"), "pbtnRehacer", this);
    pbtnDocumento = boton(QStringLiteral("Otro folio…"), "pbtnDocumento", this);
    pbtnGuardar = boton(QStringLiteral("Guardar"), "pbtnGuardar", this, QStringLiteral("aceptar"), 110);
    pbtnCerrar = boton(QStringLiteral("Cerrar"), "pbtnCerrar", this, QStringLiteral("cancelar"), 100);
    connect(pbtnTexto, &QPushButton::clicked, this, [this] { agregar(Elemento::Tipo::Texto); });
    connect(pbtnCampo, &QPushButton::clicked, this, [this] { agregar(Elemento::Tipo::Campo); });
    connect(pbtnExpresion, &QPushButton::clicked, this, [this] { agregar(Elemento::Tipo::Expresion); });
    connect(pbtnLinea, &QPushButton::clicked, this, [this] { agregar(Elemento::Tipo::Linea); });
    connect(pbtnEliminar, &QPushButton::clicked, this, [this] {
        // Each action edits ed_ and then refreshes everything shown.
        ed_.eliminar();
        refrescar();
    });
    connect(pbtnDeshacer, &QPushButton::clicked, this, [this] {
        ed_.deshacer();
        refrescar();
    });
    connect(pbtnRehacer, &QPushButton::clicked, this, [this] {
        ed_.rehacer();
        refrescar();
    });
    connect(pbtnDocumento, &QPushButton::clicked, this, [this] {
        // If no document has the folio typed, CargarDocumento returns before touching doc_, so the
        // preview keeps its document.
        const QString folio = teclado_.Teclado(false).trimmed();
        if (!CargarDocumento(folio))
            mensaje_.Mensaje(QStringLiteral("No se encontró un documento con el folio \"%1\".").arg(folio),
                             QStringLiteral("Aceptar"), QString(), 2);
    });
    connect(pbtnGuardar, &QPushButton::clicked, this, [this] { Guardar(); });
    // Cerrar goes through reject, which asks about unsaved changes.
    connect(pbtnCerrar, &QPushButton::clicked, this, &TfrmModificarTicket::reject);

    auto* barra = new QHBoxLayout;
    barra->setSpacing(6);
    // The document, save and close buttons are not in this bar; they go in the preview column.
    for (QPushButton* b :
         {pbtnTexto, pbtnCampo, pbtnExpresion, pbtnLinea, pbtnEliminar, pbtnDeshacer, pbtnRehacer})
        barra->addWidget(b);
    barra->addStretch();

    // The design.
    lienzo = new tickets::LienzoPlantilla(ed_, this);
    sbDiseno = new QScrollArea(this);
    sbDiseno->setObjectName(QStringLiteral("sbDiseno"));
    sbDiseno->setWidget(lienzo);
    // No horizontal scrolling: escalar sizes the canvas to the viewport's width.
    sbDiseno->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbDiseno->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    sbDiseno->setStyleSheet(QStringLiteral("QScrollArea { background: #d9dde3; }"));
    // A finished drag or a new selection refreshes everything. During a drag, cambiado only
    // updates the undo button, so the preview is not recomposed on every move.
    connect(lienzo, &tickets::LienzoPlantilla::seleccionCambiada, this, [this] { refrescar(); });
    connect(lienzo, &tickets::LienzoPlantilla::cambiado, this,
            [this] { pbtnDeshacer->setEnabled(ed_.puedeDeshacer()); });

    // The properties of the chosen item.
    pPropiedades = new QWidget(this);
    pPropiedades->setObjectName(QStringLiteral("pPropiedades"));
    lblElemento = new QLabel(pPropiedades);
    lblElemento->setObjectName(QStringLiteral("lblElemento"));
    lblElemento->setWordWrap(true);
    lblElemento->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #1f2d3d;"));
    lblContenido = etiqueta(QStringLiteral("Texto"), pPropiedades);
    lblContenido->setObjectName(QStringLiteral("lblContenido"));
    edContenido = new QLineEdit(pPropiedades);
    edContenido->setObjectName(QStringLiteral("edContenido"));
    edContenido->setMinimumHeight(ui::kButtonHeight);
    // editingFinished also fires when the field loses focus, and the whole text is then written to
    // the item.
    connect(edContenido, &QLineEdit::editingFinished, this,
            [this] { cambiar([this](Elemento& e) { e.texto = edContenido->text(); }); });
    pbtnTeclado = boton(QStringLiteral("Teclado"), "pbtnTeclado", pPropiedades, {}, 90);
    connect(pbtnTeclado, &QPushButton::clicked, this, [this] { editarContenido(); });
    cbCampo = new QComboBox(pPropiedades);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbCampo->setMinimumHeight(ui::kButtonHeight);
    connect(cbCampo, &QComboBox::activated, this, [this](int i) {
        // A Campo item's content is the chosen field's name.
        const QString c = cbCampo->itemText(i);
        cambiar([c](Elemento& e) { e.texto = c; });
    });
    cbFuncion = new QComboBox(pPropiedades);
    cbFuncion->setObjectName(QStringLiteral("cbFuncion"));
    cbFuncion->setMinimumHeight(ui::kButtonHeight);
    connect(cbFuncion, &QComboBox::activated, this, [this](int i) {
        // A function is appended to the expression with " + ", or becomes the whole expression
        // when it is empty. For example, "FOLIO" becomes "FOLIO + name()".
        if (i > 0) {
            const QString f = cbFuncion->itemData(i).toString() + QStringLiteral("()");
            cambiar(
                [f](Elemento& e) { e.texto = e.texto.isEmpty() ? f : e.texto + QStringLiteral(" + ") + f; });
        }
        cbFuncion->setCurrentIndex(0);
    });

    cbLetra = new QComboBox(pPropiedades);
    cbLetra->setObjectName(QStringLiteral("cbLetra"));
    cbLetra->setMinimumHeight(ui::kButtonHeight);
    // Lists only the system font families that are not private.
    QStringList letras;
    for (const QString& f : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(f))
            letras << f;
    cbLetra->addItems(letras);
    connect(cbLetra, &QComboBox::activated, this, [this](int i) {
        const QString f = cbLetra->itemText(i);
        cambiar([f](Elemento& e) { e.letra = f; });
    });
    pbtnMenos = boton(QStringLiteral("−"), "pbtnMenos", pPropiedades, {}, 56);
    pbtnMas = boton(QStringLiteral("+"), "pbtnMas", pPropiedades, {}, 56);
    lblTamano = new QLabel(pPropiedades);
    lblTamano->setObjectName(QStringLiteral("lblTamano"));
    lblTamano->setAlignment(Qt::AlignCenter);
    lblTamano->setStyleSheet(QStringLiteral("font-size: 16px;"));
    // Steps of 0.5 pt, kept between 4 and 72 pt.
    connect(pbtnMenos, &QPushButton::clicked, this,
            [this] { cambiar([](Elemento& e) { e.tamano = std::max(4.0, e.tamano - 0.5); }); });
    connect(pbtnMas, &QPushButton::clicked, this,
            [this] { cambiar([](Elemento& e) { e.tamano = std::min(72.0, e.tamano + 0.5); }); });
    pbtnNegrita = interruptor(QStringLiteral("Negrita"), "pbtnNegrita", pPropiedades);
    connect(pbtnNegrita, &QPushButton::clicked, this,
            [this](bool on) { cambiar([on](Elemento& e) { e.negrita = on; }); });
    pbtnAjuste = interruptor(QStringLiteral("Varias líneas"), "pbtnAjuste", pPropiedades);
    connect(pbtnAjuste, &QPushButton::clicked, this,
            [this](bool on) { cambiar([on](Elemento& e) { e.ajuste = on; }); });
    pbtnIzquierda = interruptor(QStringLiteral("Izquierda"), "pbtnIzquierda", pPropiedades);
    pbtnCentro = interruptor(QStringLiteral("Centro"), "pbtnCentro", pPropiedades);
    pbtnDerecha = interruptor(QStringLiteral("Derecha"), "pbtnDerecha", pPropiedades);
    // Each button's id is the Alineacion value it sets. mostrarPropiedades checks a button by that
    // same id.
    alineacion_ = new QButtonGroup(this);
    alineacion_->addButton(pbtnIzquierda, int(Alineacion::Izquierda));
    alineacion_->addButton(pbtnCentro, int(Alineacion::Centro));
    alineacion_->addButton(pbtnDerecha, int(Alineacion::Derecha));
    connect(alineacion_, &QButtonGroup::idClicked, this,
            [this](int id) { cambiar([id](Elemento& e) { e.alineacion = Alineacion(id); }); });
    cbFormato = new QComboBox(pPropiedades);
    cbFormato->setObjectName(QStringLiteral("cbFormato"));
    cbFormato->setMinimumHeight(ui::kButtonHeight);
    cbFormato->setEditable(true);
    // The empty format is shown as "(sin formato)" but kept as an empty item data. Picking from
    // the list uses that data.
    for (const QString& f : kFormatos)
        cbFormato->addItem(f.isEmpty() ? QStringLiteral("(sin formato)") : f, f);
    connect(cbFormato, &QComboBox::activated, this, [this](int i) {
        const QString f = cbFormato->itemData(i).toString();
        cambiar([f](Elemento& e) { e.formato = f; });
    });
    // A format typed by hand is taken from the text. The placeholder's own words become an empty
    // format.
    connect(cbFormato->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        QString f = cbFormato->currentText().trimmed();
        if (f == QStringLiteral("(sin formato)"))
            f.clear();
        cambiar([f](Elemento& e) { e.formato = f; });
    });
    pbtnVacioCero = interruptor(QStringLiteral("En blanco si es cero"), "pbtnVacioCero", pPropiedades);
    connect(pbtnVacioCero, &QPushButton::clicked, this,
            [this](bool on) { cambiar([on](Elemento& e) { e.vacioSiCero = on; }); });
    lblMedidas = new QLabel(pPropiedades);
    lblMedidas->setObjectName(QStringLiteral("lblMedidas"));
    lblMedidas->setStyleSheet(QStringLiteral("color: #4a5a70;"));
    lblMedidas->setWordWrap(true);
    lblAyuda =
        new QLabel(QStringLiteral("Toque un elemento del ticket para cambiarlo; arrástrelo para moverlo y "
                                  "arrastre el punto naranja para cambiar su tamaño. Los botones de arriba "
                                  "agregan elementos nuevos."),
                   pPropiedades);
    lblAyuda->setObjectName(QStringLiteral("lblAyuda"));
    lblAyuda->setWordWrap(true);
    lblAyuda->setStyleSheet(QStringLiteral("color: #4a5a70; font-size: 14px;"));

    // Long font names and signatures must not widen the panel beyond the screen.
    for (QComboBox* cb : {cbCampo, cbFuncion, cbLetra, cbFormato}) {
        cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cb->setMinimumContentsLength(8);
    }
    auto* prop = new QGridLayout(pPropiedades);
    prop->setContentsMargins(8, 0, 8, 0);
    prop->setVerticalSpacing(6);
    prop->setHorizontalSpacing(6);
    int fila = 0;
    // Rows are numbered as they are added, so a row can be inserted without renumbering the rest.
    prop->addWidget(lblElemento, fila++, 0, 1, 3);
    prop->addWidget(cbFuncion, fila++, 0, 1, 3);
    prop->addWidget(etiqueta(QStringLiteral("Letra y tamaño"), pPropiedades), fila++, 0, 1, 3);
    prop->addWidget(cbLetra, fila++, 0, 1, 3);
    prop->addWidget(pbtnMenos, fila, 0);
    prop->addWidget(lblTamano, fila, 1);
    prop->addWidget(pbtnMas, fila++, 2);
    prop->addWidget(pbtnNegrita, fila, 0, 1, 2);
    prop->addWidget(pbtnAjuste, fila++, 2);
    prop->addWidget(pbtnIzquierda, fila, 0);
    prop->addWidget(pbtnCentro, fila, 1);
    prop->addWidget(pbtnDerecha, fila++, 2);
    prop->addWidget(etiqueta(QStringLiteral("Formato"), pPropiedades), fila++, 0, 1, 3);
    prop->addWidget(cbFormato, fila++, 0, 1, 3);
    prop->addWidget(pbtnVacioCero, fila++, 0, 1, 3);
    prop->addWidget(lblMedidas, fila++, 0, 1, 3);
    prop->addWidget(lblAyuda, fila++, 0, 1, 3);
    // The last, stretching row keeps the controls packed at the top.
    prop->setRowStretch(fila, 1);
    prop->setColumnStretch(1, 1);
    auto* sbPropiedades = new QScrollArea(this);
    sbPropiedades->setObjectName(QStringLiteral("sbPropiedades"));
    sbPropiedades->setWidget(pPropiedades);
    sbPropiedades->setWidgetResizable(true);
    sbPropiedades->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbPropiedades->setFrameShape(QFrame::NoFrame);
    // A fixed width, so the design and the preview share the rest.
    sbPropiedades->setFixedWidth(330);
    // Three buttons to a row in the panel: a little less padding than the theme's; the lists at
    // the buttons' type, so that the machine's long font names show whole.
    pPropiedades->setStyleSheet(
        QStringLiteral("QPushButton { padding: 4px 6px; font-size: 15px; } QComboBox { font-size: 15px; }"));

    // The preview.
    lblDocumento = new QLabel(this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    lblDocumento->setWordWrap(true);
    lblDocumento->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f2d3d;"));
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setStyleSheet(
        QStringLiteral("background: #fdecea; color: #8e1b1b; padding: 6px; font-weight: bold;"));
    // Shown only while the template cannot be composed.
    lblError->hide();
    vista = new tickets::VistaTicket(this);
    sbVista = new QScrollArea(this);
    sbVista->setObjectName(QStringLiteral("sbVista"));
    sbVista->setWidget(vista);
    sbVista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbVista->setStyleSheet(QStringLiteral("QScrollArea { background: #5b636e; }"));
    // The preview's document above it; saving and closing below, at the right hand.
    auto* documento = new QHBoxLayout;
    documento->addWidget(lblDocumento, 1);
    documento->addWidget(pbtnDocumento);
    auto* cierre = new QHBoxLayout;
    cierre->addStretch();
    cierre->addWidget(pbtnGuardar);
    cierre->addWidget(pbtnCerrar);
    auto* columnaVista = new QVBoxLayout;
    columnaVista->setSpacing(6);
    columnaVista->addLayout(documento);
    columnaVista->addWidget(lblError);
    columnaVista->addWidget(sbVista, 1);
    columnaVista->addLayout(cierre);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(8);
    // The design takes 11 parts and the preview 8 of the width the fixed panel leaves.
    cuerpo->addWidget(sbDiseno, 11);
    cuerpo->addWidget(sbPropiedades);
    cuerpo->addLayout(columnaVista, 8);
    setFrame(QMargins(8, 8, 8, 8), 8, false);
    QVBoxLayout* main = body();
    main->setSpacing(8);
    // The chosen item's content on a row of the window's whole width: an expression is read whole.
    auto* contenido = new QHBoxLayout;
    contenido->setSpacing(8);
    contenido->addWidget(lblContenido);
    contenido->addWidget(edContenido, 1);
    contenido->addWidget(cbCampo, 1);
    contenido->addWidget(pbtnTeclado);
    main->addLayout(barra);
    main->addLayout(contenido);
    main->addLayout(cuerpo, 1);
    resize(1024, 740);
    // The last child: a search by name in the designer meets its own cbCampo and cbFuncion first.
    texto_ = new TfrmTextoTicket(this);
}

TfrmModificarTicket::~TfrmModificarTicket() = default;

void TfrmModificarTicket::Modificar(const QString& archivo) {
    archivo_ = archivo;
    tickets::Plantilla p;
    try {
        // cargarPlantilla may fall back to the backup copy. In that case p.respaldo names it and
        // the user is told below. A load that fails entirely shows its message and the dialog does
        // not open.
        p = tickets::cargarPlantilla(archivo);
    } catch (const tickets::ErrorPlantilla& e) {
        mensaje_.Mensaje(e.mensaje(), QStringLiteral("Aceptar"), QString(), 1);
        return;
    }
    if (!p.respaldo.isEmpty())
        mensaje_.Mensaje(
            QStringLiteral("La plantilla \"%1\" no se puede usar (%2). Se abrió su copia de respaldo "
                           "\"%3\"; al guardar, reemplazará al archivo dañado.")
                .arg(QDir::toNativeSeparators(archivo), p.motivoRespaldo,
                     QDir::toNativeSeparators(p.respaldo)),
            QStringLiteral("Aceptar"), QString(), 1);
    // Loading clears undo and marks the template as unmodified.
    ed_.cargar(std::move(p));
    // With no logo loader set, the preview composes with an empty image.
    logo_ = cargarLogo_ ? cargarLogo_() : QImage();
    campos_ = tickets::camposTicket(bd_);
    cbCampo->clear();
    // The lists are filled before CargarDocumento, because its refrescar reads them through
    // mostrarPropiedades.
    cbCampo->addItems(campos_);
    llenarFunciones(cbFuncion);
    CargarDocumento(QString());
    // Modal: this call returns once the dialog closes.
    ui::showModal(*this);
}

bool TfrmModificarTicket::CargarDocumento(const QString& folio) {
    // Without a caja_ function the register is 0.
    auto d = tickets::buscarDocumento(bd_, caja_ ? caja_() : 0, folio);
    // An unknown folio leaves doc_ as it was and reports failure. An empty folio always replaces
    // doc_, with nothing when no document is found.
    if (!d && !folio.isEmpty())
        return false;
    doc_ = std::move(d);
    refrescar();
    return doc_.has_value();
}

tickets::Datos TfrmModificarTicket::muestra() const {
    // A document with rows is used as it is. Otherwise there is one row of empty fields for the
    // known field names. Saving and the preview use the same rows.
    if (doc_ && !doc_->datos.filas.empty())
        return doc_->datos;
    return tickets::datosVacios(campos_);
}

bool TfrmModificarTicket::Guardar() {
    const tickets::ResultadoGuardar r = tickets::guardarPlantilla(ed_.plantilla(), archivo_, muestra());
    if (!r.ok) {
        mensaje_.Mensaje(r.mensaje, QStringLiteral("Aceptar"), QString(), 0);
        return false;
    }
    // Only a successful save becomes the template compared against by modificado.
    ed_.marcarGuardado();
    refrescar();
    QString texto = QStringLiteral("Se guardó la plantilla \"%1\".").arg(QDir::toNativeSeparators(archivo_));
    if (!r.respaldo.isEmpty())
        texto += QStringLiteral(" La anterior quedó en \"%1\".").arg(QDir::toNativeSeparators(r.respaldo));
    mensaje_.Mensaje(texto, QStringLiteral("Aceptar"), QString(), 2);
    return true;
}

void TfrmModificarTicket::reject() {
    // Also reached with Escape. With unsaved changes, only an answer of 0 (the first button, "Si")
    // closes the dialog.
    if (ed_.modificado() &&
        mensaje_.Mensaje(
            QStringLiteral("La plantilla tiene cambios sin guardar. ¿Desea cerrar y perder los cambios?"),
            QStringLiteral("Si"), QStringLiteral("No"), 3) != 0)
        return;
    QDialog::reject();
}

void TfrmModificarTicket::agregar(Elemento::Tipo tipo) {
    // Below the chosen item, in its band; else at the top of the first band.
    int banda = 0;
    QPointF donde(0, 0);
    if (const Elemento* e = ed_.elemento()) {
        banda = ed_.seleccion().banda;
        // The new item goes 0.5 mm below the chosen one. For example, an item at y 3 and 4 mm tall
        // puts it at 7.5. A flat line counts as 0.5 mm tall, so its new item lands 1 mm below.
        donde = QPointF(e->x, e->y + std::max(e->alto, 0.5) + 0.5);
    }
    QString texto;
    if (tipo == Elemento::Tipo::Texto)
        texto = QStringLiteral("Texto nuevo");
    else if (tipo == Elemento::Tipo::Campo)
        texto = campos_.contains(QStringLiteral("FOLIO")) || campos_.isEmpty() ? QStringLiteral("FOLIO")
                                                                               : campos_.first();
    else if (tipo == Elemento::Tipo::Expresion)
        texto = QStringLiteral("\"Folio: \" + FOLIO");
    // The new item becomes the chosen one. refrescar runs before rectPixeles, so the canvas size
    // already includes any band that grew.
    ed_.agregar(tipo, banda, donde, texto);
    refrescar();
    // Bring the new item into view.
    const QRect r = lienzo->rectPixeles(ed_.seleccion());
    sbDiseno->ensureVisible(r.center().x(), r.center().y(), 50, 80);
}

void TfrmModificarTicket::cambiar(const std::function<void(Elemento&)>& f) {
    // Does nothing while the panel is being filled or when nothing is chosen.
    if (llenando_ || !ed_.elemento())
        return;
    // The item is copied, changed and handed back whole, so each property change is one
    // ed_.cambiar call.
    Elemento e = *ed_.elemento();
    f(e);
    ed_.cambiar(e);
    refrescar();
}

void TfrmModificarTicket::editarContenido() {
    const Elemento* e = ed_.elemento();
    if (!e)
        return;
    // The field and function pickers are offered only for expressions and bar codes. The dialog's
    // title is the current content label.
    const bool expresion = e->tipo == Elemento::Tipo::Expresion || e->tipo == Elemento::Tipo::Barras;
    const auto t = texto_->Editar(lblContenido->text(), e->texto, expresion, campos_);
    // Cancelling leaves the item as it was.
    if (t)
        cambiar([&t](Elemento& el) { el.texto = *t; });
}

void TfrmModificarTicket::refrescar() {
    // The canvas size first, since an edit may have grown a band.
    lienzo->setFixedSize(lienzo->sizeHint());
    lienzo->update();
    mostrarPropiedades();
    pbtnEliminar->setEnabled(ed_.elemento() != nullptr);
    pbtnDeshacer->setEnabled(ed_.puedeDeshacer());
    pbtnRehacer->setEnabled(ed_.puedeRehacer());
    actualizarVista();
}

void TfrmModificarTicket::mostrarPropiedades() {
    // Every property widget is hidden first, then shown by the item's kind. Text, fields and
    // expressions get the font, alignment and format controls. A bar code gets only its
    // expression. Lines and logos show only their measures.
    llenando_ = true;
    const Elemento* e = ed_.elemento();
    const bool hay = e != nullptr;
    const bool texto = hay && e->tipo != Elemento::Tipo::Linea && e->tipo != Elemento::Tipo::Imagen &&
                       e->tipo != Elemento::Tipo::Barras;
    for (QWidget* w : std::initializer_list<QWidget*>{lblContenido, edContenido, pbtnTeclado, cbCampo,
                                                      cbFuncion, cbLetra, pbtnMenos, lblTamano, pbtnMas,
                                                      pbtnNegrita, pbtnAjuste, pbtnIzquierda, pbtnCentro,
                                                      pbtnDerecha, cbFormato, pbtnVacioCero, lblMedidas})
        w->setVisible(false);
    // Only the unnamed headings made by etiqueta follow the text properties. Named labels such as
    // lblContenido are set one by one.
    for (QLabel* l : pPropiedades->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l->objectName().isEmpty())
            l->setVisible(texto);
    // The help shows only when nothing is chosen.
    lblAyuda->setVisible(!hay);
    if (!hay) {
        lblElemento->setText(QStringLiteral("Ningún elemento elegido"));
        llenando_ = false;
        return;
    }
    lblElemento->setText(QStringLiteral("%1 — banda %2")
                             .arg(tipoEnPalabras(e->tipo),
                                  nombreBanda(ed_.plantilla().bandas[size_t(ed_.seleccion().banda)].tipo)));
    lblMedidas->setText(QStringLiteral("Posición %1, %2 mm · tamaño %3 × %4 mm")
                            .arg(mm(e->x), mm(e->y), mm(e->ancho), mm(e->alto)));
    lblMedidas->setVisible(true);
    const bool conContenido = texto || e->tipo == Elemento::Tipo::Barras;
    lblContenido->setVisible(conContenido);
    if (e->tipo == Elemento::Tipo::Campo) {
        lblContenido->setText(QStringLiteral("Campo"));
        int i = cbCampo->findText(e->texto);
        // A field name missing from the list is appended, so the current value still shows. It
        // stays in the list until Modificar refills it.
        if (i < 0) {
            cbCampo->addItem(e->texto);
            i = cbCampo->count() - 1;
        }
        cbCampo->setCurrentIndex(i);
        cbCampo->setVisible(true);
    } else if (conContenido) {
        const bool expresion = e->tipo != Elemento::Tipo::Texto;
        lblContenido->setText(e->tipo == Elemento::Tipo::Texto ? QStringLiteral("Texto")
                              : e->tipo == Elemento::Tipo::Barras
                                  ? QStringLiteral("Expresión del código de barras")
                                  : QStringLiteral("Expresión"));
        edContenido->setText(e->texto);
        edContenido->setCursorPosition(0);
        edContenido->setVisible(true);
        pbtnTeclado->setVisible(true);
        // The function picker is offered for expressions and bar codes, not for fixed text.
        cbFuncion->setVisible(expresion);
    }
    if (texto) {
        for (QWidget* w : std::initializer_list<QWidget*>{cbLetra, pbtnMenos, lblTamano, pbtnMas, pbtnNegrita,
                                                          pbtnAjuste, pbtnIzquierda, pbtnCentro, pbtnDerecha,
                                                          cbFormato, pbtnVacioCero})
            w->setVisible(true);
        int i = cbLetra->findText(e->letra);
        if (i < 0) {
            cbLetra->addItem(e->letra);
            i = cbLetra->count() - 1;
        }
        cbLetra->setCurrentIndex(i);
        lblTamano->setText(QStringLiteral("%1 pt").arg(mm(e->tamano)));
        pbtnNegrita->setChecked(e->negrita);
        pbtnAjuste->setChecked(e->ajuste);
        alineacion_->button(int(e->alineacion))->setChecked(true);
        // The format is looked up by its real value. A format not in the list is shown as typed
        // text.
        const int f = cbFormato->findData(e->formato);
        if (f >= 0)
            cbFormato->setCurrentIndex(f);
        else
            cbFormato->setEditText(e->formato);
        pbtnVacioCero->setChecked(e->vacioSiCero);
    }
    llenando_ = false;
}

void TfrmModificarTicket::actualizarVista() {
    // The label names the preview's document, or says that there is no data.
    if (doc_)
        lblDocumento->setText(QStringLiteral("Vista previa con el documento %1").arg(doc_->folio));
    else
        lblDocumento->setText(QStringLiteral("Vista previa sin datos: aún no hay documentos de esta caja"));
    try {
        tickets::Contexto c;
        c.archivo = archivo_;
        c.logo = logo_;
        // If composing fails, setComposicion is never reached and the preview keeps its last good
        // composition; only the reason is shown above it.
        vista->setComposicion(tickets::componer(ed_.plantilla(), muestra(), c));
        lblError->hide();
    } catch (const tickets::ErrorPlantilla& e) {
        lblError->setText(QStringLiteral("Así no se puede imprimir: %1").arg(e.motivo()));
        lblError->show();
    }
}

void TfrmModificarTicket::escalar() {
    // The printable width fills the viewport less the canvas border, at no less than 2 px/mm. For
    // example, a 600 px viewport and 72 mm give (600 − 24) / 72 = 8 px/mm.
    const int disponible = sbDiseno->viewport()->width() - 2 * tickets::LienzoPlantilla::kBorde;
    lienzo->setEscala(std::max(2.0, disponible / ed_.ancho()));
    vista->setAncho(sbVista->viewport()->width());
}

void TfrmModificarTicket::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The dialog opens over the screen's whole available area, then scales to it.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    escalar();
    refrescar();
}

void TfrmModificarTicket::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // setEscala and setAncho set the new sizes themselves, so a resize needs no full refrescar.
    escalar();
}

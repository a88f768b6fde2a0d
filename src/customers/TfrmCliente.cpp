#include "customers/TfrmCliente.h"

#include "customers/Calle.h"
#include "dialogs/TfrmMensaje.h"
#include "ui/FullKeyboard.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

using customers::Campo;

namespace {

constexpr int kAlto = 48;
// Longer texts than this wrap in a box of several lines.
constexpr int kLargoCorto = 20;

// The form's rows, each a few fields side by side under their labels; a field marked `ancho`
// takes what its row leaves over. The city list takes the last row.
struct Lugar {
    Campo campo;
    bool ancho;
};
const std::vector<std::vector<Lugar>> kFilas = {
    {{Campo::ClavePrincipal, false}, {Campo::ClaveAlterna, false}, {Campo::Rfc, false}},
    {{Campo::Nombre, true}},
    {{Campo::Contacto1, true}, {Campo::Contacto2, true}},
    {{Campo::Telefono1, true}, {Campo::Telefono2, true}, {Campo::Fax, true}},
    {{Campo::NombreCalle, true},
     {Campo::NumExterior, false},
     {Campo::NumInterior, false},
     {Campo::CodigoPostal, false}},
    {{Campo::Colonia, true}, {Campo::Poblacion, true}},
    {{Campo::Referencia, true}, {Campo::Email, true}},
};

bool esNumero(Campo c) {
    return c == Campo::NumExterior || c == Campo::NumInterior || c == Campo::CodigoPostal;
}

// A box of several lines for a long one-line text: it shows the whole text wrapped, as tall as
// the text needs. The text itself lives in `campo`, the form's (hidden) line edit, which keeps
// its length limit; the box and the line edit follow each other, and no line break is typed,
// pasted or stored.
class CajaLarga : public QPlainTextEdit {
public:
    CajaLarga(QLineEdit* campo, QWidget* parent) : QPlainTextEdit(parent), campo_(campo) {
        setObjectName(campo->objectName() + QStringLiteral("Caja"));
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(kAlto);
        campo->hide();
        campo->installEventFilter(this);
        setEnabled(campo->isEnabled());
        connect(campo, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!copiando_ && t != toPlainText()) {
                const QScopedValueRollback<bool> guard(copiando_, true);
                setPlainText(t);
            }
            ajustarAlto();
        });
        connect(this, &QPlainTextEdit::textChanged, this, &CajaLarga::alCambiar);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->ignore(); // as a line edit does: the text stays one line
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (source->hasText())
            insertPlainText(unaLinea(source->text()));
    }
    void resizeEvent(QResizeEvent* e) override {
        QPlainTextEdit::resizeEvent(e);
        ajustarAlto();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == campo_ && e->type() == QEvent::EnabledChange)
            setEnabled(campo_->isEnabled());
        return QPlainTextEdit::eventFilter(watched, e);
    }

private:
    static QString unaLinea(QString t) {
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
        t.replace(QChar::LineSeparator, QLatin1Char(' '));
        return t;
    }

    // What was typed goes to the line edit, as long as it takes; the box shows what it kept.
    void alCambiar() {
        if (copiando_)
            return;
        const QScopedValueRollback<bool> guard(copiando_, true);
        const QString escrito = toPlainText();
        const QString limpio = unaLinea(escrito).left(campo_->maxLength());
        campo_->setText(limpio);
        if (limpio != escrito) {
            const int pos = std::min(textCursor().position(), int(limpio.size()));
            setPlainText(limpio);
            QTextCursor c = textCursor();
            c.setPosition(pos);
            setTextCursor(c);
        }
        ajustarAlto();
    }

    // As tall as the wrapped text, never below a finger's height; one line sits in the middle,
    // as in a line edit.
    void ajustarAlto() {
        const int marco = height() - viewport()->height();
        const qreal margen = std::max(4, (kAlto - marco - fontMetrics().lineSpacing()) / 2);
        if (!qFuzzyCompare(document()->documentMargin(), margen))
            document()->setDocumentMargin(margen);
        auto* capa = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
        if (!capa)
            return;
        const QTextBlock b = document()->firstBlock();
        capa->ensureBlockLayout(b);
        // The only block's rectangle holds the margin below it; the one above comes on top.
        const qreal texto = capa->blockBoundingRect(b).height() + document()->documentMargin();
        const int alto = std::max(kAlto, int(std::ceil(texto)) + marco);
        if (alto != height())
            setFixedHeight(alto);
    }

    QLineEdit* campo_;
    bool copiando_ = false;
};

} // namespace

TfrmCliente::TfrmCliente(db::Database& db, TfrmMensaje& mensaje, QWidget* parent)
    : QDialog(parent), registro_(db), mensaje_(mensaje) {
    setObjectName(QStringLiteral("TfrmCliente"));
    setWindowTitle(QStringLiteral("Clientes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // The theme's next type size down: more of a customer's long texts in view at once.
    setStyleSheet(QStringLiteral("QWidget#formaCliente QLineEdit, QWidget#formaCliente QPlainTextEdit, "
                                 "QWidget#formaCliente QComboBox { font-size: 18px; }"
                                 "QPlainTextEdit:disabled { background: #e3e7ec; color: #6b7684; }"));

    auto* forma = new QWidget(this); // under the screen's style sheet already when measured
    forma->setObjectName(QStringLiteral("formaCliente"));
    for (int i = 0; i < customers::kNumCampos; ++i) {
        const customers::DescCampo& d = customers::desc(Campo(i));
        auto* e = new QLineEdit(forma);
        e->setObjectName(QString::fromLatin1(d.control));
        e->setMaxLength(d.maximo);
        e->setMinimumHeight(kAlto);
        campos_[size_t(i)] = e;
    }
    edClavePrincipal = campo(Campo::ClavePrincipal);
    edClaveAlterna = campo(Campo::ClaveAlterna);
    edNombre = campo(Campo::Nombre);
    edContacto1 = campo(Campo::Contacto1);
    edContacto2 = campo(Campo::Contacto2);
    edCalle = campo(Campo::NombreCalle);
    edExt = campo(Campo::NumExterior);
    edInt = campo(Campo::NumInterior);
    edCol = campo(Campo::Colonia);
    edPoblacion = campo(Campo::Poblacion);
    edCP = campo(Campo::CodigoPostal);
    edReferencia = campo(Campo::Referencia);
    edTelefono1 = campo(Campo::Telefono1);
    edTelefono2 = campo(Campo::Telefono2);
    edFax = campo(Campo::Fax);
    edEmail = campo(Campo::Email);
    edRFC = campo(Campo::Rfc);
    dbCiudad = new QComboBox(forma);
    dbCiudad->setObjectName(QStringLiteral("dbCiudad"));
    dbCiudad->setMinimumHeight(kAlto);
    // "city, state, country": the row is the list's own, its names whole.
    dbCiudad->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    dbCiudad->setMinimumContentsLength(12);

    forma->ensurePolished();
    const auto conEtiqueta = [forma](QWidget* w, const QString& texto) {
        auto* l = new QLabel(texto, forma);
        l->setBuddy(w);
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(l);
        v->addWidget(w);
        v->addStretch(1);
        return v;
    };
    auto* filas = new QVBoxLayout(forma);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(8);
    QWidget* anterior = nullptr; // Tab goes through the form as it reads
    for (const std::vector<Lugar>& fila : kFilas) {
        auto* h = new QHBoxLayout;
        h->setSpacing(8);
        for (const Lugar& lugar : fila) {
            const customers::DescCampo& d = customers::desc(lugar.campo);
            QLineEdit* e = campo(lugar.campo);
            QWidget* w = e;
            if (d.maximo > kLargoCorto) {
                w = new CajaLarga(e, forma);
            } else {
                // Its longest text whole: wide letters, or digits for the numbers.
                e->ensurePolished();
                const QString muestra(d.maximo, QLatin1Char(esNumero(lugar.campo) ? '0' : 'N'));
                e->setFixedWidth(QFontMetrics(e->font()).horizontalAdvance(muestra) + 28);
            }
            h->addLayout(conEtiqueta(w, QString::fromUtf8(d.etiqueta)), lugar.ancho ? 1 : 0);
            if (anterior)
                setTabOrder(anterior, w);
            anterior = w;
        }
        if (std::none_of(fila.begin(), fila.end(), [](const Lugar& l) { return l.ancho; }))
            h->addStretch(1);
        filas->addLayout(h);
    }
    filas->addLayout(conEtiqueta(dbCiudad, QStringLiteral("Ciudad (*)")));
    setTabOrder(anterior, dbCiudad);
    filas->addStretch(1);

    // The form scrolls when the keyboard takes the lower half of the screen; the field being
    // typed into stays in view.
    scrForma = new QScrollArea(this);
    scrForma->setObjectName(QStringLiteral("scrForma"));
    scrForma->setWidget(forma);
    scrForma->setWidgetResizable(true);
    scrForma->setFrameShape(QFrame::NoFrame);
    scrForma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora && scrForma->widget()->isAncestorOf(ahora))
            QTimer::singleShot(0, this, &TfrmCliente::muestraFoco); // once the form is laid out
    });

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->hide();

    const QSize tamano(160, 56);
    auto boton = [this, tamano](const char* name, const QString& text, const char* estilo) {
        return ui::touchButton(text, QString::fromLatin1(name), this, QString::fromLatin1(estilo), tamano);
    };
    pbtnVerDireccion = boton("pbtnVerDireccion", QStringLiteral("Modificar"), "");
    btnTeclado = boton("btnTeclado", QStringLiteral("Teclado"), "");
    btnTeclado->setCheckable(true);
    btnTeclado->setStyleSheet(
        QStringLiteral("QPushButton:checked { background: #cfe0f5; border-color: #1f5fa8; }"));
    pbtnCancelar = boton("pbtnCancelar", QStringLiteral("Cancelar"), "cancelar");
    pbtnAgregar = boton("pbtnAgregar", QStringLiteral("Guardar"), "aceptar");
    connect(pbtnVerDireccion, &QPushButton::clicked, this, &TfrmCliente::pbtnVerDireccionClick);
    connect(btnTeclado, &QPushButton::toggled, this, [this](bool ver) {
        tAlfanumerico->setVisible(ver);
        QTimer::singleShot(0, this, &TfrmCliente::muestraFoco); // once the form has its new height
    });
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbtnAgregar, &QPushButton::clicked, this, &TfrmCliente::pbtnAgregarClick);

    auto* botones = new QHBoxLayout;
    botones->addWidget(pbtnVerDireccion);
    botones->addWidget(btnTeclado);
    botones->addStretch(1);
    botones->addWidget(pbtnCancelar);
    botones->addWidget(pbtnAgregar);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 12);
    main->setSpacing(10);
    main->addWidget(scrForma, 1);
    main->addWidget(tAlfanumerico);
    main->addLayout(botones);
    resize(1000, 740);
}

void TfrmCliente::muestraFoco() {
    if (QWidget* f = focusWidget(); f && scrForma->widget()->isAncestorOf(f))
        scrForma->ensureWidgetVisible(f, 8, 8);
}

void TfrmCliente::ActivarCampos(bool Activar) {
    for (QLineEdit* e : campos_)
        e->setEnabled(Activar);
    dbCiudad->setEnabled(Activar);
}

void TfrmCliente::CargarCiudades() {
    dbCiudad->clear();
    for (const customers::Ciudad& c : registro_.CargarCiudades())
        dbCiudad->addItem(c.nCiudad, c.ciudadId);
    dbCiudad->setCurrentIndex(dbCiudad->count() > 0 ? 0 : -1);
}

void TfrmCliente::seleccionaCiudad(const QVariant& ciudadId) {
    dbCiudad->setCurrentIndex(ciudadId.isNull() ? -1 : dbCiudad->findData(ciudadId.toInt()));
}

void TfrmCliente::muestra(const customers::DatosCliente& d) {
    for (int i = 0; i < customers::kNumCampos; ++i)
        campos_[size_t(i)]->setText(d.textos[size_t(i)]);
}

customers::DatosCliente TfrmCliente::datos() const {
    customers::DatosCliente d;
    for (int i = 0; i < customers::kNumCampos; ++i)
        d.textos[size_t(i)] = campos_[size_t(i)]->text();
    if (dbCiudad->currentIndex() >= 0)
        d.ciudadId = dbCiudad->currentData();
    return d;
}

QString TfrmCliente::Calle() const {
    return customers::Calle(edCalle->text(), edExt->text(), edInt->text(), edCol->text());
}

void TfrmCliente::CargarCliente(int ClienteID) {
    ActivarCampos(false);
    nuevo_ = false;
    guardado_ = false;
    customers::DatosCliente d;
    if (!registro_.Cargar(ClienteID, d)) {
        registro_.Cancelar();
        return;
    }
    muestra(d);
    CargarCiudades();
    seleccionaCiudad(d.ciudadId);
    pbtnVerDireccion->setVisible(true);
    ui::showModal(*this);
}

int TfrmCliente::InsertaCliente() {
    nuevo_ = true;
    guardado_ = false;
    nuevoId_ = 0;
    registro_.Nuevo();
    muestra({});
    CargarCiudades();
    ActivarCampos(true);
    pbtnVerDireccion->setVisible(false); // already editable
    edClavePrincipal->setFocus(Qt::OtherFocusReason);
    ui::showModal(*this);
    nuevo_ = false;
    return guardado_ ? nuevoId_ : 0;
}

bool TfrmCliente::aviso(const base::Aviso& a) {
    if (a.vacio())
        return true;
    mensaje_.Mensaje(a);
    return false;
}

bool TfrmCliente::ValidarInfo(int IgnoraId) {
    return aviso(registro_.ValidarInfo(datos(), IgnoraId));
}

bool TfrmCliente::ModificarCliente() {
    return aviso(registro_.ModificarCliente(datos()));
}

bool TfrmCliente::InsertarCliente() {
    const customers::RegistroCliente::Alta r = registro_.InsertarCliente(datos());
    if (!aviso(r.aviso))
        return false;
    nuevoId_ = r.clienteId;
    return true;
}

void TfrmCliente::pbtnVerDireccionClick() {
    ActivarCampos(true);
    edClavePrincipal->setFocus(Qt::OtherFocusReason);
}

void TfrmCliente::pbtnAgregarClick() {
    if (!edNombre->isEnabled()) { // read-only: nothing to write
        reject();
        return;
    }
    const bool ok = nuevo_ ? InsertarCliente() : ModificarCliente();
    if (!ok)
        return;
    guardado_ = true;
    accept();
}

void TfrmCliente::done(int r) {
    // Whatever way the editor closes, nothing unsaved stays pending in its transaction.
    if (!guardado_)
        registro_.Cancelar();
    QDialog::done(r);
}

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

constexpr int kAlto = ui::kButtonHeight;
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
    : ui::TouchDialog(QStringLiteral("TfrmCliente"), QStringLiteral("Clientes"), parent), registro_(db),
      mensaje_(mensaje) {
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

    body()->addWidget(scrForma, 1);
    body()->addWidget(tAlfanumerico);

    // "Modificar" and the keyboard's key on the left, before the row's stretch.
    pbtnVerDireccion = ui::touchButton(QStringLiteral("Modificar"), QStringLiteral("pbtnVerDireccion"), this,
                                       QString(), ui::kActionButton);
    btnTeclado = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, QString(),
                                 ui::kActionButton);
    btnTeclado->setCheckable(true);
    btnTeclado->setStyleSheet(QStringLiteral("QPushButton:checked { background: #cfe0f5; border-color: %1; }")
                                  .arg(QLatin1String(ui::color::acento)));
    buttonRow()->insertWidget(0, pbtnVerDireccion);
    buttonRow()->insertWidget(1, btnTeclado);
    pbtnCancelar =
        addButton(QStringLiteral("Cancelar"), QStringLiteral("pbtnCancelar"), QStringLiteral("cancelar"));
    pbtnAgregar =
        addButton(QStringLiteral("Guardar"), QStringLiteral("pbtnAgregar"), QStringLiteral("aceptar"));
    connect(pbtnVerDireccion, &QPushButton::clicked, this, &TfrmCliente::pbtnVerDireccionClick);
    connect(btnTeclado, &QPushButton::toggled, this, [this](bool ver) {
        tAlfanumerico->setVisible(ver);
        QTimer::singleShot(0, this, &TfrmCliente::muestraFoco); // once the form has its new height
    });
    connect(pbtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbtnAgregar, &QPushButton::clicked, this, &TfrmCliente::pbtnAgregarClick);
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
    return customers::Calle(campo(Campo::NombreCalle)->text(), campo(Campo::NumExterior)->text(),
                            campo(Campo::NumInterior)->text(), campo(Campo::Colonia)->text());
}

void TfrmCliente::CargarCliente(int ClienteID) {
    ActivarCampos(false);
    if (!registro_.Cargar(ClienteID))
        return;
    muestra(registro_.datos());
    CargarCiudades();
    seleccionaCiudad(registro_.datos().ciudadId);
    pbtnVerDireccion->setVisible(true);
    ui::showModal(*this);
}

int TfrmCliente::InsertaCliente() {
    registro_.Nuevo();
    muestra(registro_.datos());
    CargarCiudades();
    ActivarCampos(true);
    pbtnVerDireccion->setVisible(false); // already editable
    campo(Campo::ClavePrincipal)->setFocus(Qt::OtherFocusReason);
    ui::showModal(*this);
    return registro_.guardado() ? registro_.clienteId() : 0;
}

bool TfrmCliente::aviso(const messages::Aviso& a) {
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
    return aviso(registro_.InsertarCliente(datos()).aviso);
}

bool TfrmCliente::guarda() {
    registro_.datos() = datos();
    return aviso(registro_.Guardar());
}

void TfrmCliente::pbtnVerDireccionClick() {
    ActivarCampos(true);
    campo(Campo::ClavePrincipal)->setFocus(Qt::OtherFocusReason);
}

void TfrmCliente::pbtnAgregarClick() {
    if (!campo(Campo::Nombre)->isEnabled()) { // read-only: nothing to write
        reject();
        return;
    }
    if (guarda())
        accept();
}

void TfrmCliente::done(int r) {
    // Whatever way the editor closes, nothing unsaved stays pending in its transaction.
    registro_.Cancelar();
    ui::TouchDialog::done(r);
}

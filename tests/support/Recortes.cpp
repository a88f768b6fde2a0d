/*
 * Walks a widget tree and reports, as readable strings, each visible text that needs more room
 * than its widget gives it, and each widget that sticks out of its parent or screen or overlaps a
 * layout sibling. A second pass reports enabled controls smaller than touch minimums taken from
 * the theme. recortes hands each visible widget to one Revision method chosen by its type. That
 * method measures the text with QFontMetrics or QTextDocument, asks the widget's style for the
 * rectangle it draws into, and records a fault through compara or falta in Revision::faltas. The
 * small subclasses expose protected Qt members so the style options match what each widget would
 * paint.
 */
#include "support/Recortes.h"

#include "ui/PanelRecortado.h"
#include "ui/Theme.h"
#include "ui/TileGrid.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace zvtest {
namespace {

// The protected pieces of Qt's widgets that tell how they lay their text out.
struct Boton : QPushButton {
    using QPushButton::initStyleOption;
};
struct Casilla : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct Radio : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct Linea : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct Combo : QComboBox {
    using QComboBox::initStyleOption;
};
struct Grupo : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct Pestanas : QTabBar {
    using QTabBar::tabSizeHint;
};
struct Vista : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
struct Delegado : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};
struct Encabezado : QHeaderView {
    using QHeaderView::initStyleOptionForIndex;
};

// Stands for an unbounded width or height when measuring: 1 << 20 is 1048576 px, far beyond any
// widget.
constexpr int kSinLimite = 1 << 20;

// "edNombre", or the class and the nearest named ancestor for a widget without a name.
QString nombre(const QWidget* w) {
    // An unnamed QLineEdit whose nearest named ancestor is dlgAlta gives "QLineEdit en dlgAlta";
    // with no named ancestor it gives just "QLineEdit".
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString n = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return n + QStringLiteral(" en ") + p->objectName();
    return n;
}

QString tam(QSize s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

class Revision {
public:
    QStringList faltas;

    void falta(const QString& donde, const QString& texto, QSize necesita, QSize tiene) {
        QString t = texto;
        // Newlines become ⏎ so each fault stays on one line of the report that enLineas joins.
        t.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
        faltas << QStringLiteral("%1 «%2»: needs %3, has %4").arg(donde, t, tam(necesita), tam(tiene));
    }
    // The text's box against the room; a fault when it is wider or taller.
    void compara(const QString& donde, const QString& texto, QSize necesita, QSize tiene) {
        // Each side is checked on its own: a text of 120x16 in a 100x20 box fails on width alone.
        if (necesita.width() > tiene.width() || necesita.height() > tiene.height())
            falta(donde, texto, necesita, tiene);
    }

    void etiqueta(QLabel* l);
    void boton(QAbstractButton* b);
    void linea(QLineEdit* e);
    void combo(QComboBox* c);
    void grupo(QGroupBox* g);
    void pestanas(QTabBar* t);
    void vista(QAbstractItemView* v);
    void encabezado(QHeaderView* h);
    void mosaico(ui::TileGrid* g);
    void dentro(QWidget* w);
    void encimados(QWidget* w);
};

// Plain text laid out in `ancho` (wrapped) or unbounded.
QSize textoPlano(const QFontMetrics& fm, const QString& texto, int flags, int ancho = kSinLimite) {
    // Layout starts at the origin in a box ancho wide and kSinLimite tall, so only the width can
    // make the text wrap.
    return fm.boundingRect(QRect(0, 0, ancho, kSinLimite), flags, texto).size();
}

void Revision::etiqueta(QLabel* l) {
    // Empty labels and labels showing a pixmap have no text to cut.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const QFontMetrics fm(l->font());
    // The room is the contents rect less the margin on every side; a framed label with a negative
    // indent also loses half the advance of an 'x'.
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0)
        r.setWidth(r.width() - indent);
    // Measured by textoVisible, the text after the panel's own cutting, unwrapped.
    if (auto* p = qobject_cast<ui::PanelRecortado*>(l)) { // cuts paths in the middle on purpose
        const QString visible = p->textoVisible();
        compara(nombre(l), visible, textoPlano(fm, visible, Qt::AlignLeft), r.size());
        return;
    }
    const bool rico = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    QSize necesita;
    if (rico) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap())
            doc.setTextWidth(r.width());
        // Wrapped rich text uses the document width after setTextWidth; unwrapped rich text uses
        // idealWidth. Both sides are rounded up with qCeil.
        necesita =
            QSize(qCeil(l->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        // Measured from the top left: centring in an unbounded box rounds a pixel up.
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (l->wordWrap())
            flags |= Qt::TextWordWrap;
        necesita = textoPlano(fm, l->text(), flags, l->wordWrap() ? r.width() : kSinLimite);
    }
    compara(nombre(l), l->text(), necesita, r.size());
}

void Revision::boton(QAbstractButton* b) {
    if (b->text().isEmpty())
        return;
    const QFontMetrics fm(b->font());
    // TextShowMnemonic keeps the '&' out of the width, so "&Guardar" is measured as "Guardar".
    QSize necesita = textoPlano(fm, b->text(), Qt::TextShowMnemonic);
    QRect r;
    if (auto* p = qobject_cast<QPushButton*>(b)) {
        // &Boton::initStyleOption names QPushButton's own protected member, so ->* applies it to
        // the real button without a cast; the other helper structs are used the same way.
        QStyleOptionButton opt;
        (p->*(&Boton::initStyleOption))(&opt);
        // The style's contents rectangle is the room, not the whole widget; an icon adds its width
        // plus 4 px of spacing to the need.
        r = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
        if (!opt.icon.isNull())
            necesita.rwidth() += opt.iconSize.width() + 4;
        if (p->menu())
            r.setWidth(r.width() - p->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, p));
    } else if (auto* c = qobject_cast<QCheckBox*>(b)) {
        QStyleOptionButton opt;
        (c->*(&Casilla::initStyleOption))(&opt);
        r = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, c);
        if (!opt.icon.isNull())
            necesita.rwidth() += opt.iconSize.width() + 4;
    } else if (auto* o = qobject_cast<QRadioButton*>(b)) {
        QStyleOptionButton opt;
        (o->*(&Radio::initStyleOption))(&opt);
        r = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o);
        if (!opt.icon.isNull())
            necesita.rwidth() += opt.iconSize.width() + 4;
    } else {
        // Other buttons, tool buttons among them, get the whole contents rect; an icon only adds
        // width when a tool button shows its text beside the icon.
        r = b->contentsRect();
        if (!b->icon().isNull() && qobject_cast<QToolButton*>(b) &&
            static_cast<QToolButton*>(b)->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            necesita.rwidth() += b->iconSize().width() + 4;
    }
    compara(nombre(b), b->text(), necesita, r.size());
}

// Room a line edit leaves for its text, as it lays the text out (2 px a side, 1 above and below).
QSize espacioLinea(QLineEdit* e) {
    QStyleOptionFrame opt;
    (e->*(&Linea::initStyleOption))(&opt);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    // A contents rect of 100x22 with no text margins leaves 96x20.
    return {r.width() - m.left() - m.right() - 2 * 2, r.height() - m.top() - m.bottom() - 2 * 1};
}

void Revision::linea(QLineEdit* e) {
    // An empty edit is measured by its placeholder; otherwise displayText is used, so a password
    // edit counts its mask characters.
    const QString texto = e->text().isEmpty() ? e->placeholderText() : e->displayText();
    if (texto.isEmpty())
        return;
    const QFontMetrics fm(e->font());
    // A single line: the need is the text's advance by the font height, never wrapped.
    compara(nombre(e), texto, QSize(fm.horizontalAdvance(texto), fm.height()), espacioLinea(e));
}

void Revision::combo(QComboBox* c) {
    const QFontMetrics fm(c->font());
    QSize tiene;
    if (QLineEdit* e = c->lineEdit()) {
        tiene = espacioLinea(e); // its current text is the line edit's
    } else {
        QStyleOptionComboBox opt;
        (c->*(&Combo::initStyleOption))(&opt);
        // The theme gives combo boxes a box: the text is drawn in the edit field, whole or clipped.
        tiene = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).size();
        if (!opt.currentText.isEmpty()) {
            QSize necesita(fm.horizontalAdvance(opt.currentText), fm.height());
            if (!opt.currentIcon.isNull())
                necesita.rwidth() += opt.iconSize.width() + 4;
            compara(nombre(c), opt.currentText, necesita, tiene);
        }
    }
    // Whatever entry is chosen shows whole as well.
    for (int i = 0; i < c->count(); ++i) {
        const QString t = c->itemText(i);
        // Empty items and the current item are skipped; the current text was already checked
        // above, or belongs to the line edit.
        if (t.isEmpty() || t == c->currentText())
            continue;
        QSize necesita(fm.horizontalAdvance(t), fm.height());
        if (!c->itemIcon(i).isNull())
            necesita.rwidth() += c->iconSize().width() + 4;
        // Only width is compared for the other entries.
        if (necesita.width() > tiene.width())
            falta(nombre(c) + QStringLiteral(" (entry %1)").arg(i), t, necesita, tiene);
    }
}

void Revision::grupo(QGroupBox* g) {
    if (g->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    (g->*(&Grupo::initStyleOption))(&opt);
    const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QFontMetrics fm(g->font());
    const QSize necesita(fm.horizontalAdvance(g->title()), fm.height());
    // The title box is the text's own size; it must lie within the frame.
    const QSize tiene(std::min(titulo.width(), g->width() - titulo.left()), titulo.height());
    compara(nombre(g), g->title(), necesita, tiene);
}

void Revision::pestanas(QTabBar* t) {
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        // tabSizeHint is what the tab asks for; a tab cut by the bar's right edge only has the
        // room up to that edge.
        const QSize necesita = (t->*(&Pestanas::tabSizeHint))(i);
        QSize tiene = t->tabRect(i).size();
        if (t->tabRect(i).right() >= t->width())
            tiene.setWidth(t->width() - t->tabRect(i).left());
        compara(nombre(t) + QStringLiteral(" (tab %1)").arg(i), t->tabText(i), necesita, tiene);
    }
}

// A list view shows only its model column, so every other column counts as hidden; views of other
// types hide none.
bool columnaOculta(QAbstractItemView* v, int columna) {
    if (auto* t = qobject_cast<QTableView*>(v))
        return t->isColumnHidden(columna);
    if (auto* t = qobject_cast<QTreeView*>(v))
        return t->isColumnHidden(columna);
    if (auto* l = qobject_cast<QListView*>(v))
        return columna != l->modelColumn();
    return false;
}

void Revision::vista(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    if (!m)
        return;
    const QRect vp = v->viewport()->rect();
    QStyle* st = v->style();
    // Trimmed from each side of the style's text rect before comparing.
    const int margen = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    const bool sinBarra = v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    // Top-level rows (and the children a tree shows).
    std::vector<QModelIndex> padres{QModelIndex()};
    for (size_t k = 0; k < padres.size(); ++k) {
        const QModelIndex padre = padres[k];
        for (int f = 0; f < m->rowCount(padre); ++f) {
            for (int c = 0; c < m->columnCount(padre); ++c) {
                if (columnaOculta(v, c))
                    continue;
                const QModelIndex i = m->index(f, c, padre);
                if (c == 0)
                    if (auto* tv = qobject_cast<QTreeView*>(v); tv && tv->isExpanded(i))
                        padres.push_back(i);
                const QRect celda = v->visualRect(i);
                // Invalid cells, cells outside the viewport and cells covered by an index widget
                // are skipped.
                if (!celda.isValid() || !celda.intersects(vp) || v->indexWidget(i))
                    continue;
                QStyleOptionViewItem opt;
                (v->*(&Vista::initViewItemOption))(&opt);
                opt.rect = celda;
                QAbstractItemDelegate* d = v->itemDelegateForIndex(i);
                // A styled delegate fills in the text, font and features it would paint with; any
                // other delegate only gets the display text.
                if (auto* sd = qobject_cast<QStyledItemDelegate*>(d))
                    (sd->*(&Delegado::initStyleOption))(&opt, i);
                else
                    opt.text = i.data(Qt::DisplayRole).toString();
                const QString donde = QStringLiteral("%1 [%2,%3]").arg(nombre(v)).arg(f).arg(c);
                // With the horizontal bar switched off, a cell reaching past the viewport cannot
                // be scrolled to, so the whole cell is compared with what remains of the view and
                // its text is not measured.
                if (sinBarra && celda.right() > vp.right()) {
                    falta(donde + QStringLiteral(" (past the grid's edge)"), opt.text, celda.size(),
                          QSize(vp.right() - celda.left() + 1, celda.height()));
                    continue;
                }
                if (opt.text.isEmpty())
                    continue;
                QRect r = st->subElementRect(QStyle::SE_ItemViewItemText, &opt, v);
                r.adjust(margen, 0, -margen, 0);
                const QFontMetrics fm(opt.font);
                // Only wrapping items are measured at the text rect's width; the others are
                // measured unbounded.
                const bool envuelve = opt.features & QStyleOptionViewItem::WrapText;
                const QSize necesita =
                    textoPlano(fm, opt.text, Qt::AlignLeft | (envuelve ? Qt::TextWordWrap : 0),
                               envuelve ? r.width() : kSinLimite);
                compara(donde, opt.text, necesita, r.size());
            }
        }
    }
}

void Revision::encabezado(QHeaderView* h) {
    QAbstractItemModel* m = h->model();
    if (!m)
        return;
    const bool horizontal = h->orientation() == Qt::Horizontal;
    // The visible length along the header, used to skip sections scrolled wholly out of view.
    const int largo = horizontal ? h->viewport()->width() : h->viewport()->height();
    // The theme draws the titles bold.
    QFont negrita = h->font();
    negrita.setBold(true);
    const QFontMetrics fm(negrita);
    const QString donde =
        h->objectName().isEmpty() && h->parentWidget() ? nombre(h->parentWidget()) : nombre(h);
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s) || h->sectionSize(s) == 0)
            continue;
        const int pos = h->sectionViewportPosition(s);
        if (pos >= largo || pos + h->sectionSize(s) <= 0)
            continue;
        const QString texto = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        if (texto.isEmpty())
            continue;
        QStyleOptionHeader opt;
        (h->*(&Encabezado::initStyleOptionForIndex))(&opt, s);
        opt.rect = horizontal ? QRect(pos, 0, h->sectionSize(s), h->height())
                              : QRect(0, pos, h->width(), h->sectionSize(s));
        // The header elides a title wider than its label rectangle at the header's own type; the
        // title is then drawn bold, clipped by its section (less the grid's line).
        const QRect r = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
        // Example: a 90 px title passes a 95 px label rect at normal weight, but fails if its bold
        // width of 100 px exceeds a 100 px section less 2, that is 98 px.
        const QSize elision = textoPlano(QFontMetrics(h->font()), texto, Qt::TextShowMnemonic);
        const QSize dibujo = textoPlano(fm, texto, Qt::TextShowMnemonic);
        const QSize seccion = opt.rect.size() - QSize(2, 2);
        const QString d = QStringLiteral("%1 (section %2)").arg(donde).arg(s);
        // Only the side along the header counts: width for horizontal headers, height for vertical
        // ones. The bold check runs only when the elision check passes.
        if (horizontal ? elision.width() > r.width() : elision.height() > r.height())
            falta(d, texto, elision, r.size());
        else if (horizontal ? dibujo.width() > seccion.width() : dibujo.height() > seccion.height())
            falta(d, texto, dibujo, seccion);
    }
}

void Revision::mosaico(ui::TileGrid* g) {
    const QFontMetrics fm(g->captionFont());
    for (int i = 0; i < g->count(); ++i) {
        const QStringList lineas = g->captionLines(i);
        if (lineas.isEmpty())
            continue;
        int ancho = 0;
        for (const QString& l : lineas)
            ancho = std::max(ancho, fm.horizontalAdvance(l));
        // The last line needs its full height; the ones above it, their spacing.
        const QSize necesita(ancho, int(lineas.size() - 1) * fm.lineSpacing() + fm.height());
        // Three lines with a line spacing of 18 and a height of 16 need 2*18+16 = 52 px.
        compara(QStringLiteral("%1 (tile %2)").arg(nombre(g)).arg(i), g->tileText(i), necesita,
                g->captionRect(i).size());
    }
}

// Scroll areas show part of their content on purpose; elsewhere a child reaching past its parent
// is cut by it.
bool desplazable(const QWidget* padre) {
    // True only when padre is the viewport of a scroll area, whose children may extend past it.
    auto* a = qobject_cast<const QAbstractScrollArea*>(padre->parentWidget());
    return a && a->viewport() == padre;
}

void Revision::dentro(QWidget* w) {
    if (w->isWindow()) {
        const QScreen* s = w->screen();
        // A window is checked with its frame against the screen's available geometry; with no
        // screen it is skipped.
        if (s && !s->availableGeometry().contains(w->frameGeometry()))
            falta(nombre(w) + QStringLiteral(" (window past the screen)"), w->windowTitle(),
                  w->frameGeometry().size(), s->availableGeometry().size());
        return;
    }
    QWidget* p = w->parentWidget();
    // Parentless widgets, scroll area contents and widgets fully inside their parent are skipped;
    // the fault reports the part that stays visible.
    if (!p || desplazable(p) || p->rect().contains(w->geometry()))
        return;
    const QRect visible = p->rect().intersected(w->geometry());
    falta(nombre(w) + QStringLiteral(" (reaches past %1)").arg(nombre(p)), QString(), w->size(),
          visible.size());
}

// The widgets a layout places, its nested layouts' included.
void widgetsDe(QLayout* l, QList<QWidget*>& out) {
    // Items with neither a widget nor a layout, such as spacers, add nothing.
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (QWidget* w = it->widget())
            out << w;
        else if (QLayout* sub = it->layout())
            widgetsDe(sub, out);
    }
}

// A layout squeezed below what its widgets need lays them over each other: the one below is cut.
void Revision::encimados(QWidget* w) {
    if (!w->layout())
        return;
    QList<QWidget*> hijos;
    widgetsDe(w->layout(), hijos);
    // Each pair is checked once (j > i); hidden widgets and windows are skipped. Two widgets
    // sharing a 10x5 area are reported with 10x5 as the room.
    for (int i = 0; i < hijos.size(); ++i)
        for (int j = i + 1; j < hijos.size(); ++j) {
            QWidget* a = hijos[i];
            QWidget* b = hijos[j];
            if (!a->isVisible() || !b->isVisible() || a->isWindow() || b->isWindow())
                continue;
            const QRect comun = a->geometry().intersected(b->geometry());
            if (!comun.isEmpty())
                falta(QStringLiteral("%1 (overlaps %2)").arg(nombre(a), nombre(b)), QString(), a->size(),
                      comun.size());
        }
}

bool esParteDe(const QWidget* w) {
    // The line edit of a combo box or spin box is measured as that control.
    const QWidget* p = w->parentWidget();
    // Such an edit is skipped by dedosChicos, since its parent is measured as a whole.
    return p && (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
}

} // namespace

QStringList recortes(QWidget& raiz) {
    Revision r;
    QList<QWidget*> todos{&raiz};
    // The root first, then every descendant at any depth.
    todos += raiz.findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        r.dentro(w);
        r.encimados(w);
        // At most one type check matches per widget, in this order. QHeaderView must come before
        // QAbstractItemView because a header is an item view too.
        if (auto* l = qobject_cast<QLabel*>(w))
            r.etiqueta(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            r.boton(b);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            r.linea(e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            r.combo(c);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            r.grupo(g);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            r.pestanas(t);
        else if (auto* h = qobject_cast<QHeaderView*>(w))
            r.encabezado(h);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            r.vista(v);
        else if (auto* m = qobject_cast<ui::TileGrid*>(w))
            r.mosaico(m);
    }
    return r.faltas;
}

QStringList dedosChicos(QWidget& raiz) {
    QStringList faltas;
    // Smaller on either side is a fault; a minimum of 0 leaves that side unchecked for any
    // non-negative size.
    const auto mide = [&](const QString& donde, QSize tiene, QSize minimo) {
        if (tiene.width() < minimo.width() || tiene.height() < minimo.height())
            faltas << QStringLiteral("%1: %2, minimum %3").arg(donde, tam(tiene), tam(minimo));
    };
    // Buttons need kRowHeight in width and kButtonHeight in height; rows only need kRowHeight in
    // height.
    const QSize boton(ui::kRowHeight, ui::kButtonHeight);
    const QSize fila(0, ui::kRowHeight);
    QList<QWidget*> todos{&raiz};
    todos += raiz.findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            mide(nombre(w), w->size(), fila);
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            if (!qobject_cast<QTabBar*>(w->parentWidget())) // a tab bar's scroll arrows
                mide(nombre(w), w->size(), boton);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            mide(nombre(w), w->size(), fila);
            // A date box's calendar opens from its arrow alone.
            if (auto* d = qobject_cast<QDateTimeEdit*>(w); d && d->calendarPopup()) {
                // A style option built by hand as an editable combo box, so the style says where
                // the arrow sits; only the arrow's width is held to kRowHeight.
                QStyleOptionComboBox opt;
                opt.initFrom(d);
                opt.editable = true;
                opt.subControls = QStyle::SC_All;
                const QRect flecha =
                    d->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, d);
                mide(nombre(w) + QStringLiteral(" (calendar arrow)"), flecha.size(),
                     QSize(ui::kRowHeight, 0));
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Read-only edits are skipped, as are edits inside combo and spin boxes, which are
            // measured as the whole box.
            if (!esParteDe(e) && !e->isReadOnly())
                mide(nombre(w), w->size(), fila);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                mide(QStringLiteral("%1 (tab %2)").arg(nombre(t)).arg(i), t->tabRect(i).size(), fila);
        } else if (auto* g = qobject_cast<ui::TileGrid*>(w)) {
            // Only the first tile is measured, against a square of kButtonHeight.
            if (g->count() > 0)
                mide(nombre(g) + QStringLiteral(" (tiles)"), g->tileRect(0).size(),
                     QSize(ui::kButtonHeight, ui::kButtonHeight));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w)) {
            QAbstractItemModel* m = v->model();
            // Views without a model or without selection are skipped.
            if (!m || v->selectionMode() == QAbstractItemView::NoSelection)
                continue;
            int c = 0;
            // Rows are measured in the first shown column; only top-level rows count.
            while (c < m->columnCount() && columnaOculta(v, c))
                ++c;
            const QRect vp = v->viewport()->rect();
            for (int f = 0; f < m->rowCount(); ++f) {
                const QRect r = v->visualRect(m->index(f, c));
                if (!r.isValid() || !r.intersects(vp))
                    continue;
                // A grid's row counts its line.
                auto* grid = qobject_cast<QTableView*>(v);
                mide(QStringLiteral("%1 (row %2)").arg(nombre(v)).arg(f),
                     QSize(0, grid ? grid->rowHeight(f) : r.height()), fila);
            }
        }
    }
    return faltas;
}

QString enLineas(const QStringList& faltas) {
    // Faults are joined one per line; an empty list gives an empty string.
    return faltas.join(QLatin1Char('\n'));
}

} // namespace zvtest

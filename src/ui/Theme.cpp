/*
 * Sets up the station's look in two layers: TouchStyle, a proxy over Fusion, answers the sizes and
 * behaviours a style sheet cannot set, and themeStyleSheet builds the sheet, filling its @ tokens
 * from the Theme.h colours and sizes. applyTheme installs the style, a 17-pixel font and the sheet
 * on the application. Buttons pick a look through the "estilo" property: touchButton sets it at
 * creation and setEstilo changes it later, re-polishing the widget so the sheet's property
 * selectors match the new value.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QFont>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

// Sizes a style sheet cannot set for every widget (grid rows, scroll bars, check marks)
// come from the base style.
class TouchStyle : public QProxyStyle {
public:
    // Fusion is the base whose answers the overrides below replace; every metric and hint not
    // listed falls through to it.
    TouchStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // Each listed metric gets a fixed pixel size, several taken from Theme.h so screens can rely
    // on them.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        // Height of vertical header sections, so table rows come out kRowHeight tall.
        case PM_HeaderDefaultSectionSizeVertical:
            return kRowHeight;
        case PM_HeaderDefaultSectionSizeHorizontal:
            return 120;
        case PM_ScrollBarExtent:
            return kScrollBarWidth;
        // A long list still gets a thumb at least 60 pixels long, big enough for a finger.
        case PM_ScrollBarSliderMin:
            return 60;
        case PM_IndicatorWidth:
        // Check box and radio marks share one size in both directions.
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kCheckSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 12;
        case PM_SmallIconSize:
            return 24;
        case PM_ListViewIconSize:
        case PM_TabBarIconSize:
        case PM_ButtonIconSize:
            return 32;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        switch (hint) {
        // Tapping the groove moves the bar straight to that spot.
        case SH_ScrollBar_LeftClickAbsolutePosition:
            return 1;
        // Menus taller than the screen can scroll.
        case SH_Menu_Scrollable:
            return 1;
        case SH_LineEdit_PasswordCharacter:
            return '*';
        // A zero delay hides each typed password character at once.
        case SH_LineEdit_PasswordMaskDelay:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, ret);
        }
    }
};

} // namespace

// Builds the sheet text afresh on each call; nothing is cached.
QString themeStyleSheet() {
    QString qss = QStringLiteral(R"QSS(
QWidget { color: @texto; }
QMainWindow, QDialog { background: @fondo; }

QPushButton, QToolButton {
    background: #fdfeff;
    color: @texto;
    border: 2px solid @borde;
    border-radius: 8px;
    padding: 6px 16px;
    min-height: 40px;
    font-weight: bold;
}
QPushButton:hover, QToolButton:hover { border-color: @acento; }
QPushButton:pressed, QToolButton:pressed { background: #d5dee9; }
QPushButton:focus, QToolButton:focus { border-color: @acento; }
QPushButton:disabled, QToolButton:disabled { background: #e3e7ec; color: #8c96a3; border-color: #c3cad3; }

QLabel[estilo="titulo"] { font-size: @titulopx; font-weight: bold; color: @acento; }

QPushButton[estilo="aceptar"] { background: @aceptar; border-color: #1b5e20; color: #ffffff; }
QPushButton[estilo="aceptar"]:pressed { background: #1b5e20; }
QPushButton[estilo="cancelar"] { background: @cancelar; border-color: #3f4a57; color: #ffffff; }
QPushButton[estilo="cancelar"]:pressed { background: #3f4a57; }
QPushButton[estilo="peligro"] { background: @peligro; border-color: #8e1b1b; color: #ffffff; }
QPushButton[estilo="peligro"]:pressed { background: #8e1b1b; }
QPushButton[estilo="tecla"] {
    background: #ffffff;
    border: 1px solid #9aa6b4;
    border-bottom: 3px solid #9aa6b4;
    border-radius: 6px;
    padding: 0px;
    min-height: 48px;
    min-width: 44px;
    font-size: 22px;
}
QPushButton[estilo="tecla"][palabra="true"] { font-size: 16px; }
QPushButton[estilo="tecla"]:pressed { background: #cfe0f5; border-bottom-width: 1px; }
QPushButton[estilo="tecla"]:checked { background: @acento; color: #ffffff; border-color: #174a83; }
QPushButton[estilo="tecla"][bloqueo="true"]:checked { background: #b35c00; color: #ffffff; border-color: #7f4100; }
QPushButton[estilo="icono"], QPushButton[estilo="icono"]:pressed, QPushButton[estilo="icono"]:focus {
    background: transparent;
    border: none;
    padding: 0px;
}

QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit {
    background: #ffffff;
    border: 2px solid @borde;
    border-radius: 6px;
    padding: 4px 8px;
    font-size: 20px;
    selection-background-color: @acento;
    selection-color: #ffffff;
}
QLineEdit { lineedit-password-character: 42; }
QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit { min-height: 36px; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus { border-color: @acento; }
QLineEdit:disabled, QComboBox:disabled { background: #e3e7ec; color: #6b7684; }
QComboBox::drop-down { width: 44px; border-left: 1px solid @borde; }
QComboBox::down-arrow { image: url(:/ui/flecha-abajo.png); width: 20px; height: 12px; }
QComboBox::down-arrow:disabled { image: none; }
/* The calendar opens from the arrow alone: finger-sized, and the date beside it whole. */
QDateEdit { min-width: 180px; }
QDateEdit::drop-down { width: 44px; border-left: 1px solid @borde; }
QDateEdit::down-arrow { image: url(:/ui/flecha-abajo.png); width: 20px; height: 12px; }
QComboBox QAbstractItemView { font-size: 18px; selection-background-color: @acento; }
QComboBox QAbstractItemView::item { min-height: 44px; }

QTableView, QTreeView, QListView {
    background: #ffffff;
    alternate-background-color: #f4f7fb;
    gridline-color: #c9d1db;
    border: 1px solid @borde;
    selection-background-color: @acento;
    selection-color: #ffffff;
    font-size: 17px;
}
QHeaderView::section {
    background: #dde4ec;
    color: @texto;
    font-weight: bold;
    padding: 8px 6px;
    border: none;
    border-right: 1px solid #c0c9d4;
    border-bottom: 1px solid #c0c9d4;
}

QCheckBox, QRadioButton { spacing: 12px; min-height: 44px; }

QMenuBar { background: #dde4ec; font-size: 17px; }
QMenuBar::item { padding: 10px 16px; background: transparent; }
QMenuBar::item:selected { background: @acento; color: #ffffff; }
QMenu { background: #ffffff; border: 1px solid @borde; font-size: 17px; }
QMenu::item { padding: 12px 40px 12px 24px; }
QMenu::item:selected { background: @acento; color: #ffffff; }
QMenu::item:disabled { color: #8c96a3; }
QMenu::separator { height: 2px; background: #c9d1db; margin: 4px 8px; }

QStatusBar, QStatusBar QLabel { background: #dde4ec; font-size: 15px; }
QStatusBar::item { border-right: 1px solid #b3bdc9; }

QGroupBox { font-weight: bold; border: 1px solid #b3bdc9; border-radius: 6px; margin-top: 14px; padding-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0px 4px; }

QToolTip { background: #ffffe6; color: @texto; border: 1px solid @borde; font-size: 15px; }
)QSS");
    // The colour and size tokens of Theme.h, so that the sheet and hand-drawn widgets agree.
    const std::pair<const char*, QString> tokens[] = {
        {"@titulopx", QStringLiteral("%1px").arg(kTitleFontPx)},
        {"@texto", QLatin1String(color::texto)},
        {"@fondo", QLatin1String(color::fondo)},
        {"@acento", QLatin1String(color::acento)},
        {"@aceptar", QLatin1String(color::aceptar)},
        {"@cancelar", QLatin1String(color::cancelar)},
        {"@peligro", QLatin1String(color::peligro)},
        {"@borde", QLatin1String(color::borde)},
    };
    // Each token is replaced wherever it appears; no token is the start of another, so the order
    // of the list does not matter, and a new token must keep that true.
    for (const auto& [token, value] : tokens)
        qss.replace(QLatin1String(token), value);
    return qss;
}

void applyTheme(QApplication& app) {
    // QApplication takes ownership of the style.
    app.setStyle(new TouchStyle);
    QFont f = app.font();
    // A pixel size keeps text the same number of pixels on any screen density.
    f.setPixelSize(17);
    app.setFont(f);
    // Sheet rules win over the style for what they set; everything else falls to TouchStyle.
    app.setStyleSheet(themeStyleSheet());
    // Records the theme's name as a dynamic property of the application object.
    app.setProperty("tema", kThemeName);
}

void setEstilo(QWidget* w, const QString& estilo) {
    w->setProperty("estilo", estilo);
    // Property selectors are matched when a widget is polished.
    w->style()->unpolish(w);
    // Re-polishing makes a widget already shown take the new value's rules at once; update then
    // repaints it.
    w->style()->polish(w);
    w->update();
}

QPushButton* touchButton(const QString& text, const QString& name, QWidget* parent, const QString& estilo,
                         QSize minimum) {
    // The button belongs to parent and is deleted with it; a null parent leaves the caller owning
    // it.
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // With no estilo the property stays unset and only the plain QPushButton rules apply.
    if (!estilo.isEmpty())
        b->setProperty("estilo", estilo);
    // Neither auto-default nor default, so Enter in a dialog never presses it.
    b->setAutoDefault(false);
    b->setDefault(false);
    // A tap on the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(minimum);
    return b;
}

} // namespace ui

#pragma once

#include <QSize>
#include <QString>

class QApplication;
class QPushButton;
class QWidget;

namespace ui {

// The station's one visual theme: a style sheet over a touch-sized base style.
inline const QString kThemeName = QStringLiteral("Zorvan 2025");

// Touch sizes every screen can count on once the theme is applied.
inline constexpr int kButtonHeight = 48;
inline constexpr int kRowHeight = 44;
inline constexpr int kScrollBarWidth = 40;
inline constexpr int kCheckSize = 32;

void applyTheme(QApplication& app);
QString themeStyleSheet();

// Button styles are chosen by the dynamic property "estilo": "aceptar" (green), "cancelar",
// "peligro" (red), "tecla" (on-screen keys), "icono" (a picture without frame). Set it before
// the widget is shown, or through this, which also refreshes a widget already shown.
void setEstilo(QWidget* w, const QString& estilo);

// The station's touch button: named, styled by `estilo` (none: the plain button), at least
// `minimum` in size, and never taking the keyboard focus or Enter, which belong to the screen's
// fields (a scanner's keys never land on a button).
QPushButton* touchButton(const QString& text, const QString& name, QWidget* parent,
                         const QString& estilo = {}, QSize minimum = QSize(0, kButtonHeight));

} // namespace ui

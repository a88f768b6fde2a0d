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
// Layout tokens every dialog shares.
inline constexpr int kDialogMargin = 16;
inline constexpr int kDialogSpacing = 12;
inline constexpr int kFieldHeight = 56;                // a dialog's main text field
inline constexpr QSize kActionButton = QSize(200, 60); // Aceptar, Cancelar and their kin
inline constexpr int kTitleFontPx = 22;

// Colours the style sheet and hand-drawn widgets share.
namespace color {
inline constexpr const char* texto = "#1a1f29";
inline constexpr const char* fondo = "#eef1f5";
inline constexpr const char* acento = "#1f5fa8";
inline constexpr const char* aceptar = "#2e7d32";
inline constexpr const char* cancelar = "#5d6b7c";
inline constexpr const char* peligro = "#c62828";
inline constexpr const char* borde = "#8a97a8";
} // namespace color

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

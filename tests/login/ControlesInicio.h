#pragma once

#include "support/Controles.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The controls of the start-up screens (login, profile editor, company list), by the object
// names the station's documents give them.
namespace logintest {

inline QLineEdit* campo(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QLineEdit>(pantalla, QLatin1String(nombre));
}
inline QComboBox* lista(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QComboBox>(pantalla, QLatin1String(nombre));
}
inline QPushButton* boton(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QPushButton>(pantalla, QLatin1String(nombre));
}
inline QWidget* teclado(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QWidget>(pantalla, QLatin1String(nombre));
}
inline QAction* accion(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QAction>(pantalla, QLatin1String(nombre));
}
// The company list of TfrmEmpresa.
inline QListWidget* empresas(const QObject& pantalla) {
    return zvtest::control<QListWidget>(pantalla, QStringLiteral("LT"));
}

} // namespace logintest

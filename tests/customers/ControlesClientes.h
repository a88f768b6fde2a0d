/*
 * Inline lookups of the customer screens' controls by object name, each through zvtest::control
 * typed to its widget class. The const char* names are wrapped in QLatin1String, so they must be
 * plain Latin-1 text.
 */
#pragma once

#include "support/Controles.h"
#include "ui/FullKeyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>

// The controls of the customer screens, by the object names the station's documents give them.
namespace clitest {

inline QLineEdit* campo(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QLineEdit>(pantalla, QLatin1String(nombre));
}
inline QPushButton* boton(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QPushButton>(pantalla, QLatin1String(nombre));
}
inline QRadioButton* filtro(const QObject& pantalla, const char* nombre) {
    return zvtest::control<QRadioButton>(pantalla, QLatin1String(nombre));
}
inline QComboBox* ciudad(const QObject& editor) {
    return zvtest::control<QComboBox>(editor, QStringLiteral("dbCiudad"));
}
inline QTableView* rejilla(const QObject& busqueda) {
    return zvtest::control<QTableView>(busqueda, QStringLiteral("dbVista"));
}
// The on-screen keyboard is found under the same object name on both the search dialog and the
// editor.
inline ui::FullKeyboard* teclado(const QObject& pantalla) {
    return zvtest::control<ui::FullKeyboard>(pantalla, QStringLiteral("tAlfanumerico"));
}

} // namespace clitest

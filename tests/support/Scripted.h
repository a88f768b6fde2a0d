#pragma once

#include "support/Gestures.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>

class QDialog;
class QPushButton;
class QWidget;

// Widget tests: the station's theme, scripted modals and the touches a user makes.
namespace zvtest {

// Dialogs are shown under the station's theme, as the program shows them (applied once).
void themed();

// A test whose modals are all answered by queued responders: none may show unexpected and
// none may be left waiting when it ends.
class ScriptedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The same under the station's theme.
class ThemedTest : public ScriptedTest {
protected:
    void SetUp() override;
};

// Lets queued events (repaints, deferred slots) run.
void procesar();

// Queues `f` as the responder of the next modal. What it throws becomes a test failure and
// closes the dialog, instead of escaping through the event loop.
void responder(std::function<void(QDialog&)> f);

// The child with that object name (a test fault when absent).
template <class T> T* hijo(QObject& padre, const char* nombre) {
    T* w = padre.findChild<T*>(QLatin1String(nombre));
    if (!w)
        throw std::runtime_error(std::string("control not found: ") + nombre);
    return w;
}

// The position of the column whose `campo` is `campo` in a grid's column list.
template <class Columnas> int columnaDe(const Columnas& columnas, const char* campo) {
    for (size_t i = 0; i < std::size(columnas); ++i)
        if (qstrcmp(columnas[i].campo, campo) == 0)
            return int(i);
    throw std::runtime_error(std::string("no column ") + campo);
}

} // namespace zvtest

#pragma once

#include "db/Database.h"
#include "support/TestEnv.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

class QDialog;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}

// The demo company with the module installed, for the screens that live on the module's tables.
namespace modtest {

// A private copy of the demo company database with the module installed by the schema check
// as SYSDBA (installed once per run of the group, then copied per case).
QString installedDemo(const QString& group);

// Small looks into the database, each in a transaction of its own.
QVariantList column(db::Database& d, const QString& sql);
QVariant scalar(db::Database& d, const QString& sql);
void exec(db::Database& d, const QString& sql);

// Queues `f` as the responder of the next modal. What it throws becomes a test failure and
// closes the dialog, instead of escaping through the event loop.
void responder(std::function<void(QDialog&)> f);

// Queues a responder for the next message dialog: records its text (and which buttons it
// showed, as "Si|No" captions) and presses the button with `boton` as caption.
void responderMensaje(const QString& boton, QStringList* textos, QStringList* botones = nullptr);

// The dialog's child with that object name (a test fault when absent).
template <class T> T* hijo(QObject& padre, const char* nombre) {
    T* w = padre.findChild<T*>(QLatin1String(nombre));
    if (!w)
        throw std::runtime_error(std::string("control not found: ") + nombre);
    return w;
}

} // namespace modtest

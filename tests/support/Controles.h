#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// Screens keep their controls private; tests reach them by the object name the user-facing
// documents give them, as an automation tool would.
namespace zvtest {

// The control called `name` inside `screen` (searched recursively). A missing control, or one of
// another kind, throws, which fails the running test with the name in the message.
template <class T> T* control(const QObject& screen, const QString& name) {
    if (auto* found = screen.findChild<T*>(name))
        return found;
    throw std::runtime_error("no hay control \"" + name.toStdString() + "\" del tipo esperado en " +
                             screen.objectName().toStdString());
}

// The menu item called `name` inside `window` (its menus' items, its pop-up menus'), as control().
inline QAction* action(const QObject& window, const QString& name) {
    return control<QAction>(window, name);
}

} // namespace zvtest

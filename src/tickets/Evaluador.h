#pragma once

#include <QJSEngine>
#include <QObject>
#include <QVariantMap>

// Runs a template's JavaScript expressions with the fields of the current row as variables and
// the registered functions (Funciones.h) callable by name.
namespace tickets {

class Evaluador : public QObject {
    Q_OBJECT
public:
    Evaluador();
    void fijarFila(const QVariantMap& fila);
    // Throws ErrorPlantilla (file `archivo`) naming the expression and the script's error.
    QVariant evaluar(const QString& expresion, const QString& archivo = {});

    Q_INVOKABLE QVariant llamar(const QString& nombre, const QVariantList& argumentos);

private:
    QJSEngine js_;
    QStringList campos_;
};

} // namespace tickets

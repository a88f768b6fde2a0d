#pragma once

#include <QJSEngine>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Runs a template's JavaScript expressions with the fields of the current row as variables and
// the registered functions (Funciones.h) callable by name.
namespace tickets {

// The longest an expression may run. An honest one takes microseconds; one that loops would
// hold the designer or a "Guardar" forever.
inline constexpr std::chrono::milliseconds kLimiteExpresion{1000};

class Evaluador : public QObject {
    Q_OBJECT
public:
    explicit Evaluador(std::chrono::milliseconds limite = kLimiteExpresion);
    ~Evaluador() override;
    void fijarFila(const QVariantMap& fila);
    // Throws ErrorPlantilla (file `archivo`) naming the expression and the script's error, or
    // that it was stopped after running longer than the limit.
    QVariant evaluar(const QString& expresion, const QString& archivo = {});

    Q_INVOKABLE QVariant llamar(const QString& nombre, const QVariantList& argumentos);

private:
    // The watchdog: interrupts the engine when an evaluation outlives its deadline.
    void vigilar();
    void empezar();
    bool terminar(); // whether the evaluation was interrupted

    QJSEngine js_;
    QStringList campos_;
    const std::chrono::milliseconds limite_;
    std::mutex m_;
    std::condition_variable cv_;
    bool evaluando_ = false;
    bool interrumpida_ = false;
    bool fin_ = false;
    unsigned long long turno_ = 0;
    std::chrono::steady_clock::time_point plazo_;
    std::thread vigia_;
};

} // namespace tickets

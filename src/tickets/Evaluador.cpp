/*
 * Runs a ticket template's JavaScript expressions in a QJSEngine while a watchdog thread
 * interrupts any evaluation that outlives its deadline. The constructor publishes the object to
 * scripts as __zv and defines one global wrapper per registered function, each forwarding its
 * arguments to llamar; functions registered after construction get no wrapper. fijarFila sets the
 * current row's fields as globals before expressions run. evaluar brackets each run with empezar
 * and terminar, which share evaluando_, interrumpida_, turno_ and plazo_ with vigilar under m_.
 * The destructor sets fin_, wakes the watchdog and joins it.
 */
#include "tickets/Evaluador.h"

#include "tickets/Funciones.h"
#include "tickets/Plantilla.h"

namespace tickets {

Evaluador::Evaluador(std::chrono::milliseconds limite) : limite_(limite) {
    // The wrappers reach llamar through __zv; CppOwnership keeps the engine from deleting this
    // object, which C++ owns.
    js_.globalObject().setProperty(QStringLiteral("__zv"), js_.newQObject(this));
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    for (const FuncionScript& f : funciones())
        js_.evaluate(
            QStringLiteral(
                "function %1() { return __zv.llamar(\"%1\", Array.prototype.slice.call(arguments)); }")
                .arg(f.nombre));
    // The thread starts last, once the engine and the wrappers are ready; it touches the engine
    // only through setInterrupted.
    vigia_ = std::thread([this] { vigilar(); });
}

Evaluador::~Evaluador() {
    {
        const std::lock_guard lock(m_);
        fin_ = true;
    }
    cv_.notify_all();
    vigia_.join();
}

// Sleeps while nothing runs or the current run is already interrupted; otherwise waits until
// plazo_ and interrupts only if the same run is still going when the wait times out.
void Evaluador::vigilar() {
    std::unique_lock lock(m_);
    while (!fin_) {
        if (!evaluando_ || interrumpida_) {
            cv_.wait(lock);
            continue;
        }
        // The run's number is kept so that a run which ended and a new one that started with a
        // fresh deadline are told apart, and the new one is not stopped on the old deadline.
        const unsigned long long turno = turno_;
        if (cv_.wait_until(lock, plazo_, [&] { return fin_ || !evaluando_ || turno_ != turno; }))
            continue;
        // Safe from another thread: the engine stops at its next check and the evaluation
        // returns an error.
        js_.setInterrupted(true);
        interrumpida_ = true;
    }
}

void Evaluador::empezar() {
    {
        const std::lock_guard lock(m_);
        // A new turn and deadline per evaluation; the notify wakes the watchdog so it waits on
        // this deadline instead of sleeping.
        ++turno_;
        plazo_ = std::chrono::steady_clock::now() + limite_;
        evaluando_ = true;
        interrumpida_ = false;
    }
    cv_.notify_all();
}

// Clears the engine's interrupted state so the next evaluation runs; done under the lock so the
// watchdog cannot interrupt between reading and clearing.
bool Evaluador::terminar() {
    const std::lock_guard lock(m_);
    evaluando_ = false;
    const bool r = interrumpida_;
    if (interrumpida_) {
        js_.setInterrupted(false);
        interrumpida_ = false;
    }
    return r;
}

void Evaluador::fijarFila(const QVariantMap& fila) {
    QJSValue global = js_.globalObject();
    // Fields of the previous row missing from this one are deleted so an expression cannot read a
    // stale value.
    for (const QString& c : std::as_const(campos_))
        if (!fila.contains(c))
            global.deleteProperty(c);
    campos_ = fila.keys();
    for (auto it = fila.cbegin(); it != fila.cend(); ++it)
        global.setProperty(it.key(), it.value().isNull() ? QJSValue(QJSValue::NullValue)
                                                         : js_.toScriptValue(valorScript(it.value())));
}

QVariant Evaluador::evaluar(const QString& expresion, const QString& archivo) {
    empezar();
    const QJSValue r = js_.evaluate(expresion);
    const bool interrumpida = terminar();
    // An interrupted run whose result is not an error finished right at the deadline and is kept
    // as a normal result.
    if (interrumpida && r.isError())
        throw ErrorPlantilla(archivo, QStringLiteral("la expresión \"%1\" se detuvo porque tardaba demasiado "
                                                     "(más de %2 s)")
                                          .arg(expresion)
                                          .arg(double(limite_.count()) / 1000.0));
    if (r.isError())
        throw ErrorPlantilla(archivo,
                             QStringLiteral("la expresión \"%1\" falla: %2").arg(expresion, r.toString()));
    // Null and undefined come back as an invalid QVariant, which formatoValor prints as blank.
    if (r.isNull() || r.isUndefined())
        return {};
    if (r.isDate())
        return r.toDateTime();
    // Numbers always come back as double, so formatoValor takes its double path.
    if (r.isNumber())
        return r.toNumber();
    return r.toVariant();
}

QVariant Evaluador::llamar(const QString& nombre, const QVariantList& argumentos) {
    for (const FuncionScript& f : funciones())
        if (f.nombre == nombre)
            return f.llamar(argumentos);
    // The error is raised inside the calling script, so evaluar sees it as an error result; the
    // returned value is not used.
    js_.throwError(QStringLiteral("la función %1 no está registrada").arg(nombre));
    return {};
}

} // namespace tickets

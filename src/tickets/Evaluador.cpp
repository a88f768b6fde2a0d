#include "tickets/Evaluador.h"

#include "tickets/Funciones.h"
#include "tickets/Plantilla.h"

namespace tickets {

Evaluador::Evaluador() {
    js_.globalObject().setProperty(QStringLiteral("__zv"), js_.newQObject(this));
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    for (const FuncionScript& f : funciones())
        js_.evaluate(
            QStringLiteral(
                "function %1() { return __zv.llamar(\"%1\", Array.prototype.slice.call(arguments)); }")
                .arg(f.nombre));
}

void Evaluador::fijarFila(const QVariantMap& fila) {
    QJSValue global = js_.globalObject();
    for (const QString& c : std::as_const(campos_))
        if (!fila.contains(c))
            global.deleteProperty(c);
    campos_ = fila.keys();
    for (auto it = fila.cbegin(); it != fila.cend(); ++it)
        global.setProperty(it.key(), it.value().isNull() ? QJSValue(QJSValue::NullValue)
                                                         : js_.toScriptValue(it.value()));
}

QVariant Evaluador::evaluar(const QString& expresion, const QString& archivo) {
    const QJSValue r = js_.evaluate(expresion);
    if (r.isError())
        throw ErrorPlantilla(archivo,
                             QStringLiteral("la expresión \"%1\" falla: %2").arg(expresion, r.toString()));
    if (r.isNull() || r.isUndefined())
        return {};
    if (r.isDate())
        return r.toDateTime();
    if (r.isNumber())
        return r.toNumber();
    return r.toVariant();
}

QVariant Evaluador::llamar(const QString& nombre, const QVariantList& argumentos) {
    for (const FuncionScript& f : funciones())
        if (f.nombre == nombre)
            return f.llamar(argumentos);
    js_.throwError(QStringLiteral("la función %1 no está registrada").arg(nombre));
    return {};
}

} // namespace tickets

#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <vector>

// The functions that ticket expressions may call besides JavaScript's own: registered once at
// start-up, removed at the end, and listed with their category and signature for the designer.
namespace tickets {

struct FuncionScript {
    QString nombre;
    QString categoria;
    QString firma; // the signature text shown to template authors
    std::function<QVariant(const QVariantList&)> llamar;
};

void registrarFuncion(FuncionScript f); // replaces one of the same name
void quitarFuncion(const QString& nombre);
const std::vector<FuncionScript>& funciones();

// A row's value as an expression (or a function's parameter) works with it: an exact decimal
// (a NUMERIC column) as a JavaScript number, anything else as it is. Printing rounds the result
// in decimal again (formatoNumero).
QVariant valorScript(const QVariant& valor);

} // namespace tickets

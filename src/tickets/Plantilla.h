#pragma once

#include "base/AppError.h"
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// A ticket template: paper, bands and the items each band prints. Read from and written to the
// station's own XML format (docs/ticket-templates.md). Every length is in millimetres.
namespace tickets {

// The newest template version this program reads and the one it writes.
inline constexpr int kVersionPlantilla = 1;

enum class Alineacion { Izquierda, Centro, Derecha };

struct Elemento {
    enum class Tipo { Texto, Campo, Expresion, Imagen, Barras, Linea };
    Tipo tipo = Tipo::Texto;
    double x = 0, y = 0, ancho = 10, alto = 4;
    QString texto;   // Texto: the text; Campo: the field name; Expresion/Barras: the script
    QString formato; // number or date format, empty for none
    bool vacioSiCero = false;
    Alineacion alineacion = Alineacion::Izquierda;
    QString letra = QStringLiteral("DejaVu Sans");
    double tamano = 8; // points
    bool negrita = false;
    bool ajuste = false;   // word wrap: the item grows downwards and pushes what lies below it
    bool contraer = false; // an empty text takes no room: what lies below moves up
    double grosor = 0.2;   // Linea: pen width
    QString fuente;        // Imagen: "logo" (the company logo)
};

struct Banda {
    enum class Tipo { Titulo, Encabezado, Detalle, Resumen };
    Tipo tipo = Tipo::Titulo;
    double alto = 0;
    bool juntos = false; // Encabezado: the group's header and details stay on one page
    std::vector<Elemento> elementos;
};

struct Plantilla {
    int version = kVersionPlantilla;
    QString nombre;
    double anchoPapel = 89.959, altoPapel = 279.401, margen = 1;
    std::vector<Banda> bandas;
    // Set by cargarPlantilla when the file could not be used and its backup copy was loaded
    // instead: the copy's path and what was wrong with the file. Never written.
    QString respaldo;
    QString motivoRespaldo;

    const Banda* banda(Banda::Tipo t) const;
    Banda* banda(Banda::Tipo t);
};

// A template that cannot be used, with the file and the reason in words for the shop.
class ErrorPlantilla : public base::AppError {
public:
    ErrorPlantilla(const QString& archivo, const QString& motivo);
    const QString& archivo() const { return archivo_; }
    const QString& motivo() const { return motivo_; }
    QString mensaje() const;

private:
    QString archivo_, motivo_;
};

// Throws ErrorPlantilla when the text is not a template of a version this program reads.
Plantilla leerPlantilla(const QByteArray& xml, const QString& archivo = {});
// The file; when it cannot be used (a power cut in the middle of a save may leave it empty) and
// its backup copy "<file>.bak" can, the copy, with `respaldo` and `motivoRespaldo` set. Throws
// the file's own ErrorPlantilla when neither can be used.
Plantilla cargarPlantilla(const QString& archivo);
// The file alone.
Plantilla cargarPlantillaSinRespaldo(const QString& archivo);
QByteArray escribirPlantilla(const Plantilla& p);

// The copy the designer keeps of the file it replaces.
QString archivoRespaldo(const QString& archivo);
// What to tell the shop when `p` came from the backup copy (empty when it did not): the ticket
// prints with the copy.
QString avisoRespaldo(const Plantilla& p);

// Names used in the XML, shared with the designer.
QString nombreTipo(Elemento::Tipo t);
QString nombreTipo(Banda::Tipo t);

} // namespace tickets

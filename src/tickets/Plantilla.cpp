/*
 * Converts ticket templates between their XML text and Plantilla. leerPlantilla checks the root
 * and version first and throws at once on those. It then collects every problem found in the
 * paper, bands and elements, through Lector and leerElemento, into one list and throws them
 * together. escribirPlantilla writes the same tag names back from the shared tables kElementos and
 * kBandas, leaving out several attributes whose values match what a reader assumes when they are
 * missing. cargarPlantilla wraps file loading with a fallback to the ".bak" copy and records which
 * copy was used and why, so that avisoRespaldo can word the warning.
 */
#include "tickets/Plantilla.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace tickets {

namespace {

struct NombreElemento {
    Elemento::Tipo tipo;
    const char* nombre;
};
// Tag names for each element type. leerElemento matches tags against this table and nombreTipo
// looks names up in it, so reading and writing share one spelling.
constexpr NombreElemento kElementos[] = {
    {Elemento::Tipo::Texto, "texto"},         {Elemento::Tipo::Campo, "campo"},
    {Elemento::Tipo::Expresion, "expresion"}, {Elemento::Tipo::Imagen, "imagen"},
    {Elemento::Tipo::Barras, "barras"},       {Elemento::Tipo::Linea, "linea"},
};
struct NombreBanda {
    Banda::Tipo tipo;
    const char* nombre;
};
// Band names, matched against each <banda>'s tipo attribute when reading and looked up by
// nombreTipo when writing.
constexpr NombreBanda kBandas[] = {
    {Banda::Tipo::Titulo, "titulo"},
    {Banda::Tipo::Encabezado, "encabezado"},
    {Banda::Tipo::Detalle, "detalle"},
    {Banda::Tipo::Resumen, "resumen"},
};

QString numero(double v) {
    return QString::number(v, 'g', 10);
}

// Reads the attributes of one element, keeping the reasons of what is wrong.
class Lector {
public:
    // Keeps references to the element and the caller's error list, not copies, so a Lector must
    // not outlive either. Every problem it finds is appended to that list.
    Lector(const QDomElement& e, QStringList& errores) : e_(e), errores_(errores) {}

    // An absent or empty attribute gives the default silently. A non-number, or a value outside
    // 0..10000, adds an error naming the attribute, tag and line and also gives the default, so
    // reading goes on and can report further problems. For example, ancho="-3" is reported and
    // yields porOmision.
    double medida(const char* nombre, double porOmision) {
        const QString a = e_.attribute(QLatin1String(nombre));
        if (a.isEmpty())
            return porOmision;
        bool ok = false;
        const double v = a.toDouble(&ok);
        if (!ok || v < 0 || v > 10000) {
            errores_ << QStringLiteral("el atributo %1=\"%2\" de <%3> en la línea %4 no es una medida válida")
                            .arg(QLatin1String(nombre), a, e_.tagName())
                            .arg(e_.lineNumber());
            return porOmision;
        }
        return v;
    }
    // Trimmed and lower-cased first, so " Si ", "SÍ" and "si" are true and "NO" is false. Any
    // other text is reported and gives the default.
    bool sino(const char* nombre, bool porOmision) {
        const QString a = e_.attribute(QLatin1String(nombre)).trimmed().toLower();
        if (a.isEmpty())
            return porOmision;
        if (a == QLatin1String("si") || a == QStringLiteral("sí"))
            return true;
        if (a == QLatin1String("no"))
            return false;
        errores_ << QStringLiteral("el atributo %1 de <%2> en la línea %3 debe ser \"si\" o \"no\"")
                        .arg(QLatin1String(nombre), e_.tagName())
                        .arg(e_.lineNumber());
        return porOmision;
    }
    // Unlike medida and sino, an attribute that is present but empty returns the empty string
    // rather than the default, and nothing is ever reported.
    QString texto(const char* nombre, const QString& porOmision = {}) {
        return e_.hasAttribute(QLatin1String(nombre)) ? e_.attribute(QLatin1String(nombre)) : porOmision;
    }

private:
    const QDomElement& e_;
    QStringList& errores_;
};

// An unknown tag is reported and returns a default Texto element. Any reported error makes
// leerPlantilla throw, so that placeholder never reaches a caller.
Elemento leerElemento(const QDomElement& e, QStringList& errores) {
    Elemento el;
    bool conocido = false;
    for (const auto& n : kElementos)
        if (e.tagName() == QLatin1String(n.nombre)) {
            el.tipo = n.tipo;
            conocido = true;
        }
    if (!conocido) {
        errores << QStringLiteral("el elemento <%1> en la línea %2 no es un elemento de ticket")
                       .arg(e.tagName())
                       .arg(e.lineNumber());
        return el;
    }
    Lector l(e, errores);
    el.x = l.medida("x", 0);
    el.y = l.medida("y", 0);
    el.ancho = l.medida("ancho", 10);
    // A Linea defaults to zero height, a plain horizontal rule; every other type defaults to 4 mm.
    el.alto = l.medida("alto", el.tipo == Elemento::Tipo::Linea ? 0 : 4);
    el.formato = l.texto("formato");
    el.vacioSiCero = l.sino("vacioSiCero", false);
    // Font, size and pen width fall back to the Elemento member defaults, so omitting them gives
    // the same values as a freshly made element.
    el.letra = l.texto("letra", el.letra);
    el.tamano = l.medida("tamano", el.tamano);
    el.negrita = l.sino("negrita", false);
    el.ajuste = l.sino("ajuste", false);
    el.contraer = l.sino("contraer", false);
    el.grosor = l.medida("grosor", el.grosor);
    el.fuente = l.texto("fuente");
    // Compared case-sensitively: a missing attribute means izquierda, but "Centro" or any other
    // spelling is reported.
    const QString al = l.texto("alineacion", QStringLiteral("izquierda"));
    if (al == QLatin1String("centro"))
        el.alineacion = Alineacion::Centro;
    else if (al == QLatin1String("derecha"))
        el.alineacion = Alineacion::Derecha;
    else if (al != QLatin1String("izquierda"))
        errores << QStringLiteral("la alineación \"%1\" en la línea %2 no es izquierda, centro ni derecha")
                       .arg(al)
                       .arg(e.lineNumber());
    // A Campo takes its trimmed field name from the nombre attribute. Every other type takes the
    // element's text content untrimmed.
    if (el.tipo == Elemento::Tipo::Campo)
        el.texto = l.texto("nombre").trimmed();
    else
        el.texto = e.text();
    if (el.tipo == Elemento::Tipo::Campo && el.texto.isEmpty())
        errores << QStringLiteral("el campo de la línea %1 no tiene nombre").arg(e.lineNumber());
    // Each image must name the logo as its source; escribirPlantilla always writes fuente for
    // Imagen, so saved templates pass this check.
    if (el.tipo == Elemento::Tipo::Imagen && el.fuente != QLatin1String("logo"))
        errores << QStringLiteral("la imagen de la línea %1 debe tener fuente=\"logo\"").arg(e.lineNumber());
    return el;
}

} // namespace

// Returns the first band of the type, or null when there is none. leerPlantilla rejects a second
// band of the same type, so for a loaded template this is the only one.
const Banda* Plantilla::banda(Banda::Tipo t) const {
    for (const Banda& b : bandas)
        if (b.tipo == t)
            return &b;
    return nullptr;
}

// Same search, returning a writable pointer. Like any pointer into the vector, it is invalidated
// when bandas reallocates.
Banda* Plantilla::banda(Banda::Tipo t) {
    for (Banda& b : bandas)
        if (b.tipo == t)
            return &b;
    return nullptr;
}

// The base message is the full sentence for the shop, while file and reason are kept apart so that
// cargarPlantilla can reuse just the reason.
ErrorPlantilla::ErrorPlantilla(const QString& archivo, const QString& motivo)
    : base::AppError(
          QStringLiteral("No se puede usar la plantilla del ticket \"%1\": %2.").arg(archivo, motivo)),
      archivo_(archivo), motivo_(motivo) {}

QString ErrorPlantilla::mensaje() const {
    return message();
}

// Reverse lookup in kElementos; a type that is not listed gives an empty string.
QString nombreTipo(Elemento::Tipo t) {
    for (const auto& n : kElementos)
        if (n.tipo == t)
            return QLatin1String(n.nombre);
    return {};
}

QString nombreTipo(Banda::Tipo t) {
    for (const auto& n : kBandas)
        if (n.tipo == t)
            return QLatin1String(n.nombre);
    return {};
}

Plantilla leerPlantilla(const QByteArray& xml, const QString& archivo) {
    QDomDocument doc;
    QString error;
    int linea = 0;
    if (!doc.setContent(xml, &error, &linea))
        throw ErrorPlantilla(
            archivo, QStringLiteral("no es un archivo XML legible (línea %1: %2)").arg(linea).arg(error));
    const QDomElement raiz = doc.documentElement();
    if (raiz.tagName() != QLatin1String("plantilla"))
        throw ErrorPlantilla(archivo, QStringLiteral("no es una plantilla de ticket de este programa"));
    bool ok = false;
    Plantilla p;
    // A missing attribute makes toInt fail, so the template is rejected; "0" or a negative number
    // is rejected as well.
    p.version = raiz.attribute(QStringLiteral("version")).toInt(&ok);
    if (!ok || p.version < 1)
        throw ErrorPlantilla(archivo, QStringLiteral("la plantilla no indica su versión"));
    if (p.version > kVersionPlantilla)
        throw ErrorPlantilla(
            archivo,
            QStringLiteral("la plantilla es de la versión %1 y este programa solo lee hasta la versión %2")
                .arg(p.version)
                .arg(kVersionPlantilla));
    p.nombre = raiz.attribute(QStringLiteral("nombre"));

    QStringList errores;
    // Only the first <papel> is read. Without one, or for any attribute it lacks, the Plantilla
    // defaults stand.
    const QDomElement papel = raiz.firstChildElement(QStringLiteral("papel"));
    if (!papel.isNull()) {
        Lector l(papel, errores);
        p.anchoPapel = l.medida("ancho", p.anchoPapel);
        p.altoPapel = l.medida("alto", p.altoPapel);
        p.margen = l.medida("margen", p.margen);
    }
    // The printable area must be at least 10 mm each way. For example, ancho 20 with margen 6
    // leaves 20 − 12 = 8 mm and is reported.
    if (p.anchoPapel - 2 * p.margen < 10 || p.altoPapel - 2 * p.margen < 10)
        errores << QStringLiteral("el papel es demasiado pequeño");

    // Only <banda> children of the root are visited; other children are ignored.
    for (QDomElement b = raiz.firstChildElement(QStringLiteral("banda")); !b.isNull();
         b = b.nextSiblingElement(QStringLiteral("banda"))) {
        Banda banda;
        const QString tipo = b.attribute(QStringLiteral("tipo"));
        bool conocida = false;
        for (const auto& n : kBandas)
            if (tipo == QLatin1String(n.nombre)) {
                banda.tipo = n.tipo;
                conocida = true;
            }
        // An unknown band type is reported and skipped whole, so its elements are neither read nor
        // reported.
        if (!conocida) {
            errores << QStringLiteral("la banda de la línea %1 tiene un tipo desconocido (\"%2\")")
                           .arg(b.lineNumber())
                           .arg(tipo);
            continue;
        }
        // Checked against the bands already kept, so the first occurrence wins and later ones are
        // reported and skipped.
        if (p.banda(banda.tipo)) {
            errores << QStringLiteral("la banda \"%1\" aparece dos veces").arg(tipo);
            continue;
        }
        Lector l(b, errores);
        // Every child element of the band goes through leerElemento, whatever its tag, so stray
        // tags are reported rather than silently dropped.
        banda.alto = l.medida("alto", 0);
        banda.juntos = l.sino("juntos", false);
        for (QDomElement e = b.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            banda.elementos.push_back(leerElemento(e, errores));
        p.bandas.push_back(std::move(banda));
    }
    if (!errores.isEmpty())
        throw ErrorPlantilla(archivo, errores.join(QStringLiteral("; ")));
    return p;
}

QString archivoRespaldo(const QString& archivo) {
    return archivo + QStringLiteral(".bak");
}

// chopped(4) strips the ".bak" that archivoRespaldo appended, giving back the original file's
// name. respaldo is only ever set by cargarPlantilla, to such a path.
QString avisoRespaldo(const Plantilla& p) {
    if (p.respaldo.isEmpty())
        return {};
    const QString archivo = p.respaldo.chopped(4);
    return QStringLiteral("La plantilla del ticket \"%1\" no se puede usar (%2); el ticket se imprime con su "
                          "copia de respaldo \"%3\". Ábrala en el diseñador y guárdela para repararla.")
        .arg(QDir::toNativeSeparators(archivo), p.motivoRespaldo, QDir::toNativeSeparators(p.respaldo));
}

// Tries the file first. On ErrorPlantilla it falls back to the backup only if that is an existing
// regular file. If the backup fails too, the file's own error is what escapes, so the shop sees
// what is wrong with the file rather than with its copy.
Plantilla cargarPlantilla(const QString& archivo) {
    try {
        return cargarPlantillaSinRespaldo(archivo);
    } catch (const ErrorPlantilla& e) {
        const QString respaldo = archivoRespaldo(archivo);
        if (!QFileInfo(respaldo).isFile())
            throw;
        Plantilla p;
        try {
            p = cargarPlantillaSinRespaldo(respaldo);
        } catch (const ErrorPlantilla&) {
            throw e;
        }
        p.respaldo = respaldo;
        // Only the bare reason is kept, without the wrapping sentence, so that avisoRespaldo can
        // embed it in its own.
        p.motivoRespaldo = e.motivo();
        return p;
    }
}

// Existence is checked before opening, so a missing file gets its own reason instead of the
// device's error text.
Plantilla cargarPlantillaSinRespaldo(const QString& archivo) {
    QFile f(archivo);
    if (!QFileInfo::exists(archivo))
        throw ErrorPlantilla(archivo, QStringLiteral("el archivo no existe"));
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorPlantilla(archivo,
                             QStringLiteral("el archivo no se puede leer (%1)").arg(f.errorString()));
    return leerPlantilla(f.readAll(), archivo);
}

// Always stamps the current kVersionPlantilla, whatever version was read, and never writes
// respaldo or motivoRespaldo. Paper, position and size are always written. Each type then adds
// only what it uses: a Linea its grosor; an Imagen its fuente and alignment; the other types their
// text or field name, and, except for Barras, font, size, format and flags. Left alignment, the
// default letra, false flags and an empty formato are left out; leerElemento supplies those same
// values when they are missing.
QByteArray escribirPlantilla(const Plantilla& p) {
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement raiz = doc.createElement(QStringLiteral("plantilla"));
    raiz.setAttribute(QStringLiteral("version"), kVersionPlantilla);
    if (!p.nombre.isEmpty())
        raiz.setAttribute(QStringLiteral("nombre"), p.nombre);
    doc.appendChild(raiz);
    QDomElement papel = doc.createElement(QStringLiteral("papel"));
    papel.setAttribute(QStringLiteral("ancho"), numero(p.anchoPapel));
    papel.setAttribute(QStringLiteral("alto"), numero(p.altoPapel));
    papel.setAttribute(QStringLiteral("margen"), numero(p.margen));
    raiz.appendChild(papel);
    // A default Elemento supplies the letra to compare with, the same value leerElemento falls
    // back to.
    const Elemento omision;
    for (const Banda& b : p.bandas) {
        QDomElement be = doc.createElement(QStringLiteral("banda"));
        be.setAttribute(QStringLiteral("tipo"), nombreTipo(b.tipo));
        be.setAttribute(QStringLiteral("alto"), numero(b.alto));
        if (b.juntos)
            be.setAttribute(QStringLiteral("juntos"), QStringLiteral("si"));
        for (const Elemento& e : b.elementos) {
            QDomElement ee = doc.createElement(nombreTipo(e.tipo));
            ee.setAttribute(QStringLiteral("x"), numero(e.x));
            ee.setAttribute(QStringLiteral("y"), numero(e.y));
            ee.setAttribute(QStringLiteral("ancho"), numero(e.ancho));
            ee.setAttribute(QStringLiteral("alto"), numero(e.alto));
            // Writes "si" only for true flags; a missing flag reads back as false.
            auto sino = [&ee](const char* n, bool v) {
                if (v)
                    ee.setAttribute(QLatin1String(n), QStringLiteral("si"));
            };
            switch (e.tipo) {
            case Elemento::Tipo::Linea:
                ee.setAttribute(QStringLiteral("grosor"), numero(e.grosor));
                break;
            case Elemento::Tipo::Imagen:
                ee.setAttribute(QStringLiteral("fuente"), e.fuente);
                if (e.alineacion != Alineacion::Izquierda)
                    ee.setAttribute(QStringLiteral("alineacion"), e.alineacion == Alineacion::Centro
                                                                      ? QStringLiteral("centro")
                                                                      : QStringLiteral("derecha"));
                break;
            default:
                if (e.tipo == Elemento::Tipo::Campo)
                    ee.setAttribute(QStringLiteral("nombre"), e.texto);
                else
                    ee.appendChild(doc.createTextNode(e.texto));
                // A Barras element keeps only its script: its alignment, font, size, format and
                // flags are not written.
                if (e.tipo != Elemento::Tipo::Barras) {
                    if (e.alineacion != Alineacion::Izquierda)
                        ee.setAttribute(QStringLiteral("alineacion"), e.alineacion == Alineacion::Centro
                                                                          ? QStringLiteral("centro")
                                                                          : QStringLiteral("derecha"));
                    if (e.letra != omision.letra)
                        ee.setAttribute(QStringLiteral("letra"), e.letra);
                    ee.setAttribute(QStringLiteral("tamano"), numero(e.tamano));
                    sino("negrita", e.negrita);
                    sino("ajuste", e.ajuste);
                    sino("contraer", e.contraer);
                    if (!e.formato.isEmpty())
                        ee.setAttribute(QStringLiteral("formato"), e.formato);
                    sino("vacioSiCero", e.vacioSiCero);
                }
            }
            be.appendChild(ee);
        }
        raiz.appendChild(be);
    }
    return doc.toByteArray(2);
}

} // namespace tickets

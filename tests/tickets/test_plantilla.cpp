#include "support/Printers.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/Motor.h"
#include "tickets/Plantilla.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Templates that cannot be used say which file and why.
TEST(Template, RefusedWithTheReason) {
    // Each case writes its XML to a file named after the case in one temporary directory. A null
    // xml leaves the file absent. Reasons are matched by prefix, so details after them may vary.
    struct Caso {
        const char* nombre;
        const char* xml; // nullptr: no file at all
        const char* motivo;
    };
    const Caso casos[] = {
        {"missing file", nullptr, "el archivo no existe"},
        {"a binary file of another engine", "\x07\x08 binario \x0b\x0c", "no es un archivo XML legible"},
        {"XML but not a template", "<report version=\"1\"/>",
         "no es una plantilla de ticket de este programa"},
        {"no version", "<plantilla/>", "la plantilla no indica su versión"},
        {"a newer version", "<plantilla version=\"2\"><futuro/></plantilla>",
         "la plantilla es de la versión 2 y este programa solo lee hasta la versión 1"},
        {"unknown item", "<plantilla version=\"1\"><banda tipo=\"titulo\"><circulo/></banda></plantilla>",
         "el elemento <circulo> en la línea 1 no es un elemento de ticket"},
        {"unknown band", "<plantilla version=\"1\"><banda tipo=\"pie\"/></plantilla>",
         "la banda de la línea 1 tiene un tipo desconocido (\"pie\")"},
        {"bad measure",
         "<plantilla version=\"1\"><banda tipo=\"titulo\"><texto x=\"dos\"/></banda></plantilla>",
         "el atributo x=\"dos\" de <texto> en la línea 1 no es una medida válida"},
        {"field without name", "<plantilla version=\"1\"><banda tipo=\"titulo\"><campo/></banda></plantilla>",
         "el campo de la línea 1 no tiene nombre"},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString archivo = dir.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".xml"));
        if (c.xml) {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.xml);
        }
        try {
            tickets::cargarPlantilla(archivo);
            ADD_FAILURE() << "loaded";
        } catch (const tickets::ErrorPlantilla& e) {
            // archivo() is the path exactly as passed, and the full message must also contain it.
            EXPECT_EQ(e.archivo(), archivo);
            EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
            EXPECT_TRUE(e.mensaje().contains(archivo));
        }
    }
}

// A template that cannot be used is taken from its backup copy "<file>.bak" when that one can,
// and says so; when neither can, the file's own reason is given.
TEST(Template, ADamagedFileFallsBackToItsBackupCopy) {
    // The two templates differ only in nombre, so the loaded template's name tells which file was
    // read.
    const QByteArray buena = "<plantilla version=\"1\" nombre=\"copia\"/>";
    const QByteArray otra = "<plantilla version=\"1\" nombre=\"archivo\"/>";
    struct Caso {
        const char* nombre;
        QByteArray archivo;  // "-": no file
        QByteArray respaldo; // "-": no copy
        const char* cargada; // the name of the template loaded, nullptr: refused
        const char* motivo;  // the file's reason
    };
    // otra.left(20) cuts the template inside its opening tag. The empty reason on the good file is
    // never checked, because that path returns before the reason comparison.
    const Caso casos[] = {
        {"good file", otra, buena, "archivo", ""},
        {"empty file, good copy", "", buena, "copia", "no es un archivo XML legible"},
        {"cut in the middle, good copy", otra.left(20), buena, "copia", "no es un archivo XML legible"},
        {"no file, good copy", "-", buena, "copia", "el archivo no existe"},
        {"empty file, no copy", "", "-", nullptr, "no es un archivo XML legible"},
        {"empty file, empty copy", "", "", nullptr, "no es un archivo XML legible"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets its own directory, so one case's file or copy cannot leak into the next.
        QTemporaryDir dir;
        const QString archivo = dir.filePath(QStringLiteral("Ticket.xml"));
        const QString respaldo = tickets::archivoRespaldo(archivo);
        EXPECT_EQ(respaldo, archivo + QStringLiteral(".bak"));
        // "-" leaves the path absent, while an empty QByteArray still creates an empty file, which
        // gives the separate "no file" and "empty file" cases.
        for (const auto& [ruta, bytes] : {std::pair{archivo, c.archivo}, std::pair{respaldo, c.respaldo}}) {
            if (bytes == "-")
                continue;
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        if (!c.cargada) {
            try {
                tickets::cargarPlantilla(archivo);
                ADD_FAILURE() << "loaded";
            } catch (const tickets::ErrorPlantilla& e) {
                EXPECT_EQ(e.archivo(), archivo);
                EXPECT_TRUE(e.motivo().startsWith(QString::fromUtf8(c.motivo))) << e.motivo().toStdString();
            }
            continue;
        }
        const tickets::Plantilla p = tickets::cargarPlantilla(archivo);
        EXPECT_EQ(p.nombre, QString::fromUtf8(c.cargada));
        // Loaded from the file itself: no backup path and no notice.
        if (p.nombre == QLatin1String("archivo")) {
            EXPECT_TRUE(p.respaldo.isEmpty());
            EXPECT_TRUE(tickets::avisoRespaldo(p).isEmpty());
            continue;
        }
        // On fallback the template records the copy's path and the file's own reason, and the
        // notice names both paths with the platform's separators.
        EXPECT_EQ(p.respaldo, respaldo);
        EXPECT_TRUE(p.motivoRespaldo.startsWith(QString::fromUtf8(c.motivo))) << qPrintable(p.motivoRespaldo);
        const QString aviso = tickets::avisoRespaldo(p);
        EXPECT_TRUE(aviso.contains(QDir::toNativeSeparators(archivo)) &&
                    aviso.contains(QDir::toNativeSeparators(respaldo)))
            << qPrintable(aviso);
        // Even with empty data and context, the composition carries the same notice in its aviso
        // field.
        EXPECT_EQ(tickets::componer(p, {}, {}).aviso, aviso) << "the ticket does not say it";
        // The loader without a backup ignores the copy, so the damaged file alone still throws.
        EXPECT_THROW(tickets::cargarPlantillaSinRespaldo(archivo), tickets::ErrorPlantilla);
    }
}

// A terminal without a printer name has no printer installed (the message is the document's).
TEST(Printer, ABlankNameIsNoPrinter) {
    // Both a null string and a string of only spaces count as no printer name.
    for (const QString& vacia : {QString(), QStringLiteral("  ")})
        EXPECT_FALSE(tickets::impresoraInstalada(vacia));
}

// Written and read back, a template lays out the same ticket.
TEST(Template, WrittenAndReadBack) {
    // escribirPlantilla's bytes are read back with leerPlantilla, which is called here without a
    // file name. The two results must agree on paper size, bands and every element attribute that
    // affects layout, in the same order.
    for (const char* n : {"Ticket.xml", "TicketComponentes.xml"}) {
        SCOPED_TRACE(n);
        const tickets::Plantilla p = tickets::cargarPlantilla(
            QDir(QStringLiteral(ZV_TICKET_TEMPLATES_DIR)).filePath(QLatin1String(n)));
        const tickets::Plantilla q = tickets::leerPlantilla(tickets::escribirPlantilla(p));
        ASSERT_EQ(p.bandas.size(), q.bandas.size());
        EXPECT_EQ(p.anchoPapel, q.anchoPapel);
        EXPECT_EQ(p.altoPapel, q.altoPapel);
        for (size_t b = 0; b < p.bandas.size(); ++b) {
            EXPECT_EQ(p.bandas[b].alto, q.bandas[b].alto);
            EXPECT_EQ(p.bandas[b].juntos, q.bandas[b].juntos);
            ASSERT_EQ(p.bandas[b].elementos.size(), q.bandas[b].elementos.size());
            for (size_t i = 0; i < p.bandas[b].elementos.size(); ++i) {
                const auto &a = p.bandas[b].elementos[i], &z = q.bandas[b].elementos[i];
                EXPECT_EQ(a.tipo, z.tipo);
                EXPECT_EQ(a.texto, z.texto);
                EXPECT_EQ(QRectF(a.x, a.y, a.ancho, a.alto), QRectF(z.x, z.y, z.ancho, z.alto));
                EXPECT_EQ(a.formato, z.formato);
                EXPECT_EQ(a.vacioSiCero, z.vacioSiCero);
                EXPECT_EQ(a.alineacion, z.alineacion);
                EXPECT_EQ(a.tamano, z.tamano);
                EXPECT_EQ(a.negrita, z.negrita);
                EXPECT_EQ(a.ajuste, z.ajuste);
                EXPECT_EQ(a.contraer, z.contraer);
                EXPECT_EQ(a.fuente, z.fuente);
            }
        }
    }
}

} // namespace

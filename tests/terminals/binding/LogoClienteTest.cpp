// The company logo (file beside the program, else the registry blob as JPEG or BMP) and the
// walk-in customer with its two messages.
#include "BindingFixture.h"

#include "base/AppError.h"
#include "base/Home.h"
#include "base/ProgramEnd.h"
#include "support/Printers.h"
#include "support/Scripted.h"
#include "terminals/binding/LogoEmpresa.h"
#include "ui/Modal.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace bindtest;

namespace {

QByteArray imagen(const QColor& c, const char* formato) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

// Which of red, green and blue the picture's centre is (lossy JPEG keeps the dominant one).
char dominante(const QImage& img) {
    const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
        return 'R';
    if (c.green() > 200 && c.red() < 60 && c.blue() < 60)
        return 'G';
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        return 'B';
    return '?';
}

class LogoAndWalkInCustomer : public zvtest::ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        sitio = std::make_unique<Sitio>(QStringLiteral("binding-logo"));
    }
    void blob(const QVariant& v) {
        db::Transaction t(*sitio->otra);
        t.start();
        db::Query q(*sitio->otra, t);
        q.setSql(QStringLiteral("update REGISTRY set VALOR_BLOB = :b where NOMBRE = 'IMAGEN_EMPRESA'"));
        q.setParam(QStringLiteral("b"), v);
        q.exec();
        t.commit();
    }
    std::unique_ptr<Sitio> sitio;
};

// A file or blob that is no picture (or a Logo.jpg that cannot be read) never stops the
// station: no logo, and a sentence that says why, naming the file.
TEST_F(LogoAndWalkInCustomer, LogoFromTheFileThenJpegThenBmpElseNoneWithANotice) {
    struct Caso {
        const char* nombre;
        QByteArray archivo; // Logo.jpg beside the program, none when empty; "/" a folder in its place
        QVariant blob;
        char esperado; // dominant colour, 'N' null image, 'A' null image with a warning
        const char* aviso;
    };
    const QByteArray basura("esto no es una imagen");
    const Caso casos[] = {
        {"file before the registry", imagen(Qt::red, "JPG"), imagen(Qt::green, "JPG"), 'R', ""},
        {"registry JPEG", {}, imagen(Qt::green, "JPG"), 'G', ""},
        {"registry BMP", {}, imagen(Qt::blue, "BMP"), 'B', ""},
        {"empty registry", {}, QVariant(), 'N', ""},
        {"registry that is no picture", {}, basura, 'A', "no es una imagen JPEG ni BMP"},
        {"file that is no picture", basura, imagen(Qt::green, "JPG"), 'A', "No se pudo leer el logotipo"},
        {"unreadable file", "/", imagen(Qt::green, "JPG"), 'A', "No se pudo leer el logotipo"},
    };
    const QString logo = base::Home::file(QStringLiteral("Logo.jpg"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(logo);
        QDir(logo).removeRecursively();
        if (c.archivo == "/") {
            ASSERT_TRUE(QDir().mkpath(logo));
        } else if (!c.archivo.isEmpty()) {
            QFile f(logo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.archivo);
        }
        blob(c.blob);
        Estacion e(sitio->ruta);
        QString aviso = QStringLiteral("<sin tocar>");
        const QImage img = terminals::CargarLogEmp(*e.ibVarios, &aviso);
        if (c.esperado == 'N' || c.esperado == 'A') {
            EXPECT_TRUE(img.isNull());
        } else {
            EXPECT_EQ(dominante(img), c.esperado);
        }
        if (c.esperado == 'A') {
            EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.aviso))) << qPrintable(aviso);
            if (!c.archivo.isEmpty()) {
                EXPECT_TRUE(aviso.contains(logo)) << qPrintable(aviso);
            }
        } else {
            EXPECT_TRUE(aviso.isEmpty()) << qPrintable(aviso);
        }
    }
    QFile::remove(logo);
    QDir(logo).removeRecursively();
}

TEST_F(LogoAndWalkInCustomer, DeclaredWalkInCustomerIsSilentUndeclaredEndsWithItsMessage) {
    struct Caso {
        const char* nombre;
        QString cambio;
        QString texto;   // empty: no message
        QString botones; // "first|second" as shown
    };
    const Caso casos[] = {
        {"declared", QString(), QString(), QString()},
        {"zero", QStringLiteral("update REGISTRY set VALOR = '0' where NOMBRE = 'CLIENTE_EVENTUAL_PV_ID'"),
         QStringLiteral("NO HA DECLARADO EL CLIENTE EVENTUAL EN PUNTO DE VENTA"), QStringLiteral("Aceptar|")},
        {"no row", QStringLiteral("delete from REGISTRY where NOMBRE = 'CLIENTE_EVENTUAL_PV_ID'"),
         QStringLiteral("Por favor configure el cliente eventual en Punto de Venta."),
         QStringLiteral("|Aceptar")},
    };
    const int declarado =
        sitio->valor(QStringLiteral("select VALOR from REGISTRY where NOMBRE = 'CLIENTE_EVENTUAL_PV_ID'"))
            .toInt();
    ASSERT_GT(declarado, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.cambio.isEmpty())
            sitio->exec(c.cambio);
        Estacion e(sitio->ruta);
        QStringList textos, botones;
        if (c.texto.isEmpty()) {
            EXPECT_EQ(e.vinculo->Cliente_Eventual(), declarado);
            EXPECT_TRUE(e.ibBd->connected());
            EXPECT_TRUE(ui::shownModals().isEmpty());
            continue;
        }
        zvtest::answerMessage(QStringLiteral("Aceptar"), &textos, &botones);
        // Through the terminal loading: nothing is loaded after the message.
        EXPECT_THROW(e.vinculo->CargaTerminal(sitio->idA, false), base::ProgramEnd);
        EXPECT_EQ(textos, QStringList{c.texto});
        EXPECT_EQ(botones, QStringList{c.botones});
        EXPECT_FALSE(e.ibBd->connected()) << "the connection is closed";
        EXPECT_EQ(e.vinculo->puesto().idTerminal, 0);
        ui::clearResponders();
    }
}

} // namespace

/*
 * Checks every screen a scene shows. revisar first processes pending events and asserts the 1024 x
 * 768 screen. It then drops each cut that starts with an accepted prefix, and expects no cut and
 * no control too small for a finger. Pantallas clears the shared fallos list in SetUp. correr
 * passes revisar as the scene's look and counts the screens shown. TearDown fails on anything left
 * in fallos.
 */
#include "Revision.h"

#include "support/Recortes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace layout {

void revisar(QWidget& pantalla, const QString& nombre, const QStringList& aceptados) {
    zvtest::procesar();
    SCOPED_TRACE(nombre.toStdString());
    // A wrong screen size ends this call only, so nothing more is checked on that screen.
    ASSERT_EQ(pantalla.screen()->size(), QSize(1024, 768)) << "the station's screen";
    QStringList cortados = zvtest::recortes(pantalla);
    cortados.removeIf([&aceptados](const QString& c) {
        return std::any_of(aceptados.cbegin(), aceptados.cend(),
                           [&c](const QString& a) { return c.startsWith(a); });
    });
    EXPECT_TRUE(cortados.isEmpty()) << "cut on " << nombre.toStdString() << ":\n"
                                    << zvtest::enLineas(cortados).toStdString();
    const QStringList chicos = zvtest::dedosChicos(pantalla);
    EXPECT_TRUE(chicos.isEmpty()) << "too small for a finger on " << nombre.toStdString() << ":\n"
                                  << zvtest::enLineas(chicos).toStdString();
}

void Pantallas::SetUp() {
    ThemedTest::SetUp();
    fallos().clear();
}

void Pantallas::TearDown() {
    EXPECT_TRUE(fallos().isEmpty()) << fallos().join(QLatin1Char('\n')).toStdString();
    ThemedTest::TearDown();
}

void Pantallas::correr() {
    int vistas = 0;
    // A local copy that the look captures by reference for the whole run of the scene.
    const QStringList aceptados = GetParam().aceptados;
    GetParam().correr([&vistas, &aceptados](QWidget& w, const QString& nombre) {
        ++vistas;
        revisar(w, nombre, aceptados);
    });
    EXPECT_GT(vistas, 0) << "the scene showed no screen";
}

std::string nombreDeEscena(const ::testing::TestParamInfo<Escena>& info) {
    return info.param.nombre.toStdString();
}

void PrintTo(const Escena& e, std::ostream* os) {
    *os << e.nombre.toStdString();
}

} // namespace layout

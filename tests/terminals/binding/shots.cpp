// Screenshots of the terminal selection screen with three free terminals, for people to look at.
// Run under Xvfb:  selcaja_shots <folder>  (names the files by the screen's size).
#include "BindingFixture.h"

#include "support/Controles.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::applyTheme(app);
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(carpeta);
    try {
        bindtest::Sitio sitio(QStringLiteral("binding-shots"));
        bindtest::Estacion est(sitio.ruta);
        QMainWindow fondo; // where the order screen would be
        fondo.setWindowTitle(QStringLiteral("Zorvan Velquor v1.8 2026"));
        fondo.setGeometry(QGuiApplication::primaryScreen()->geometry());
        fondo.show();
        est.frmSelCaja->setParent(&fondo, est.frmSelCaja->windowFlags());
        // Once the screen has painted: the picture, the list dropped down and another, then it closes.
        const QSize tam = QGuiApplication::primaryScreen()->size();
        auto foto = [&](const char* que) {
            const QString nombre = QStringLiteral("%1/selcaja-%2-%3x%4.png")
                                       .arg(carpeta, QLatin1String(que))
                                       .arg(tam.width())
                                       .arg(tam.height());
            QGuiApplication::primaryScreen()->grabWindow(0).save(nombre);
            std::printf("%s\n", qPrintable(nombre));
        };
        QTimer::singleShot(800, &fondo, [&] {
            foto("cerrada");
            auto* lista = zvtest::control<QComboBox>(*est.frmSelCaja, QStringLiteral("dbTerminal"));
            lista->showPopup();
            QTimer::singleShot(600, &fondo, [&, lista] {
                foto("lista");
                lista->hidePopup();
                est.frmSelCaja->reject();
            });
        });
        est.frmSelCaja->mostrar();
        est.frmSelCaja->setParent(nullptr); // the station owns it, not the background window
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

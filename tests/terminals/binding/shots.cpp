// Screenshots of the terminal selection screen with three free terminals, for people to look at.
// Run under Xvfb:  selcaja_shots <folder>  (names the files by the screen's size).
#include "BindingFixture.h"

#include "ui/Theme.h"

#include <QApplication>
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
        fondo.showMaximized();
        est.frmSelCaja->setParent(&fondo, est.frmSelCaja->windowFlags());
        // Once the screen has painted: the picture, then the screen closes.
        QTimer::singleShot(800, &fondo, [&] {
            const QSize s = QGuiApplication::primaryScreen()->size();
            const QString nombre =
                QStringLiteral("%1/selcaja-%2x%3.png").arg(carpeta).arg(s.width()).arg(s.height());
            QGuiApplication::primaryScreen()->grabWindow(0).save(nombre);
            std::printf("%s\n", qPrintable(nombre));
            est.frmSelCaja->reject();
        });
        est.frmSelCaja->mostrar();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

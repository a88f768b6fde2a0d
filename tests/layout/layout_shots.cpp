// Pictures of every screen at 1024 x 768 with the longest texts the ERP allows, for people to
// look at, and what the layout check finds on each (not a test):
//   ZV_TEST_ROOT=... xvfb-run -a -s "-screen 0 1024x768x24" build/tests/layout/layout_shots OUTDIR [SCENE...]
#include "Escena.h"

#include "support/Recortes.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QWidget>
#include <cstdio>

// Runs every scene, or only the scenes named after OUTDIR, with scripted modals under the station
// theme. Each screen shown is saved as a picture, and its cuts and small controls are printed. The
// faults found are counted, but they never change the exit status.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zvtest::themed();
    ui::setScripted(true);
    // The first argument is the folder and defaults to "shots"; any further argument is a scene
    // name to keep.
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QStringList elegidas;
    for (int i = 2; i < argc; ++i)
        elegidas << QString::fromLocal8Bit(argv[i]);
    QDir().mkpath(carpeta);
    const QSize pantalla = app.primaryScreen()->size();
    std::printf("screen %dx%d\n", pantalla.width(), pantalla.height());

    int faltas = 0;
    // Processes events five times so the screen settles, then grabs the whole screen and saves it
    // as NAME.png. It prints the window size and "ok", or each fault on its own line.
    const layout::Mirar foto = [&](QWidget& w, const QString& nombre) {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QString archivo = carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png");
        w.screen()->grabWindow(0).save(archivo);
        const QStringList cortes = zvtest::recortes(w) + zvtest::dedosChicos(w);
        faltas += int(cortes.size());
        std::printf("%-40s %4dx%-4d %s\n", qPrintable(archivo), w.window()->width(), w.window()->height(),
                    cortes.isEmpty() ? "ok" : "");
        for (const QString& c : cortes)
            std::printf("    %s\n", qPrintable(c));
    };
    const std::vector<std::vector<layout::Escena>> grupos = {
        layout::escenasDialogos(), layout::escenasInicio(),     layout::escenasTerminales(),
        layout::escenasPersonal(), layout::escenasFolders(),    layout::escenasBusquedas(),
        layout::escenasJuegos(),   layout::escenasDocumentos(),
    };
    for (const auto& grupo : grupos)
        for (const layout::Escena& e : grupo) {
            if (!elegidas.isEmpty() && !elegidas.contains(e.nombre))
                continue;
            // fallos is shared by all scenes, so it is emptied before each one.
            layout::fallos().clear();
            // An exception from a scene is recorded as one of its failures, and the loop goes on
            // with the next scene.
            try {
                e.correr(foto);
            } catch (const std::exception& x) {
                layout::fallos() << QString::fromLocal8Bit(x.what());
            }
            for (const QString& f : layout::fallos() + ui::unexpectedModals())
                std::printf("%s: FAILED %s\n", qPrintable(e.nombre), qPrintable(f));
            // Drops any responder the scene did not use, so it cannot answer a modal of the next
            // scene.
            ui::clearResponders();
        }
    std::printf("%d fault(s)\n", faltas);
    // Always 0, whatever was found.
    return 0;
}

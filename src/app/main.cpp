// Program entry of the order station.
#include "app/AppError.h"
#include "app/ErrorHandler.h"
#include "app/Home.h"
#include "app/InstanceLock.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zorvan Velquor"));
    app::Home::init(QCoreApplication::arguments());
    // Otherwise the lock below fails as if another copy were running.
    if (app::Home::installed() && !QFileInfo(app::Home::folder()).isWritable()) {
        ui::messageBox(QMessageBox::Critical, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("No se puede escribir en la carpeta de la estación %1.\n"
                                      "Su usuario debe pertenecer al grupo zorvan-velquor.")
                           .arg(QDir::toNativeSeparators(app::Home::folder())));
        return 1;
    }

    app::InstanceLock lock;
    if (!lock.tryLock()) {
        ui::messageBox(QMessageBox::NoIcon, QStringLiteral("Zorvan Velquor"),
                       QStringLiteral("LA APLICACION YA ESTA ABIERTA"));
        return 1;
    }

    ui::applyTheme(a);

    try {
        app::Screens screens;
        screens.frmOrdenes().showMaximized();
        const int rc = a.exec();
        // An orderly end from inside a command leaves the window open: the terminal still goes back.
        try {
            screens.frmOrdenes().SecuenciaCierre();
        } catch (...) {
            app::reportError(std::current_exception());
        }
        return rc;
    } catch (...) {
        app::reportError(std::current_exception());
        return 1;
    }
}

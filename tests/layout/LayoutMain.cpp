// main() for the layout groups: the offscreen screen is the station's own, 1024 x 768 with no
// window manager, so screens size and place themselves as they do at the counter.
#include "ui/Modal.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ZV_PANTALLA_KIOSCO);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::onLeftOpen([](const QString& name) {
        ADD_FAILURE() << "dialog " << name.toStdString() << " was left open by its responder";
    });
    return RUN_ALL_TESTS();
}

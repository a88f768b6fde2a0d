// main() for widget test groups: one QApplication for the whole group.
#include "ui/Modal.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // A scripted answer that leaves its dialog open is a broken script or a broken dialog.
    ui::onLeftOpen([](const QString& name) {
        ADD_FAILURE() << "dialog " << name.toStdString() << " was left open by its responder";
    });
    return RUN_ALL_TESTS();
}

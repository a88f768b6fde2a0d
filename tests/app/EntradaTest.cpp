// Taps made while the station could not take them (a call held the interface's thread) are
// dropped when it wakes, not run late; taps after that are taken as usual.
#include "app/ErrorHandler.h"
#include "ui/Modal.h"

#include <QMessageBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

void postTap(QWidget* w) {
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    const QPointF g = w->mapToGlobal(p);
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

TEST(GuardedInput, TapsMadeWhileTheStationWasHeldAreDropped) {
    auto* app = qobject_cast<app::GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QPushButton guardar(QStringLiteral("Guardar"));
    guardar.resize(200, 80);
    guardar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&guardar));
    int taps = 0;
    QObject::connect(&guardar, &QPushButton::clicked, [&] {
        ++taps;
        if (taps > 1)
            return;
        // The first tap's command waits on the database; the cashier taps twice more meanwhile.
        std::thread cajero([&guardar] {
            postTap(&guardar);
            postTap(&guardar);
        });
        cajero.join();
        QThread::msleep(app::GuardedApplication::kBloqueoMs * 2);
    });

    QTest::mouseClick(&guardar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(taps, 1) << "a tap made while the station was held ran late";
    EXPECT_EQ(app->descartadas(), 4) << "two presses and two releases dropped";

    // Once the station has woken, a tap is a tap again.
    QTest::qWait(int(app::GuardedApplication::kBloqueoMs) + 100);
    QTest::mouseClick(&guardar, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
}

// A handler that meets an error of the standard library (an index out of range): the cashier
// reads a Spanish sentence, not the library's English, and the station goes on.
TEST(GuardedInput, AStandardLibraryErrorIsSaidInSpanish) {
    ui::setScripted(true);
    QStringList textos;
    ui::pushResponder([&textos](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        textos << box->text();
        box->buttons().first()->click();
    });
    int despues = 0;
    QTimer::singleShot(0, [] {
        const std::vector<int> lineas;
        [[maybe_unused]] const int n = lineas.at(3);
    });
    QTimer::singleShot(0, [&despues] { ++despues; });
    QCoreApplication::processEvents();
    EXPECT_EQ(textos, QStringList{app::kErrorInterno});
    EXPECT_EQ(despues, 1) << "the station did not go on";
    EXPECT_TRUE(ui::unexpectedModals().isEmpty());
    ui::clearResponders();
    ui::setScripted(false);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    app::GuardedApplication a(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Sets up widget tests so that modals run in scripted mode and each test starts with an empty
 * responder queue. On teardown a test fails if any modal showed without a responder or any
 * responder was left unused.
 */
#include "support/Scripted.h"

#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zvtest {

void themed() {
    // The static initializer runs applyTheme on the first call only, and later calls do nothing.
    static const bool once = (ui::applyTheme(*qApp), true);
    (void)once;
}

void ScriptedTest::SetUp() {
    ui::setScripted(true);
    ui::clearResponders();
}

void ThemedTest::SetUp() {
    themed();
    ScriptedTest::SetUp();
}

void ScriptedTest::TearDown() {
    EXPECT_TRUE(ui::unexpectedModals().isEmpty()) << ui::unexpectedModals().join(u',').toStdString();
    EXPECT_EQ(ui::pendingResponders(), 0);
    ui::clearResponders();
}

void procesar() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void responder(std::function<void(QDialog&)> f) {
    ui::pushResponder([f](QDialog& d) {
        try {
            f(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "responder of " << d.objectName().toStdString() << ": " << e.what();
            d.reject();
        }
    });
}

} // namespace zvtest

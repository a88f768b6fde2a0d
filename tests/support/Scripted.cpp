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

void responderMensaje(const QString& boton, QStringList* textos, QStringList* botones) {
    responder([boton, textos, botones](QDialog& d) {
        if (d.objectName() != QLatin1String("TfrmMensaje"))
            throw std::runtime_error("expected the message dialog, got " + d.objectName().toStdString());
        auto* si = hijo<QPushButton>(d, "pbtnSi");
        auto* no = hijo<QPushButton>(d, "pbtnNo");
        if (textos)
            *textos << hijo<QLabel>(d, "lblMensaje")->text();
        if (botones)
            *botones << (si->isVisibleTo(&d) ? si->text() : QString()) + QLatin1Char('|') +
                            (no->isVisibleTo(&d) ? no->text() : QString());
        for (QPushButton* b : {si, no})
            if (b->isVisibleTo(&d) && b->text() == boton) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        throw std::runtime_error("no button " + boton.toStdString());
    });
}

QPushButton* keyOf(QWidget* keyboard, const QString& nameOrCaption) {
    for (QPushButton* b : keyboard->findChildren<QPushButton*>())
        if (b->objectName() == nameOrCaption || b->text() == nameOrCaption)
            return b;
    ADD_FAILURE() << "no key " << nameOrCaption.toStdString();
    return nullptr;
}

void press(QWidget* keyboard, const QStringList& keys) {
    for (const QString& k : keys)
        if (QPushButton* b = keyOf(keyboard, k))
            QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace zvtest

#include "ui/MessageBox.h"
#include "ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

// A main window as the order screen is built: a menu whose F-keys are window shortcuts and a
// key field that is not the first one of its window.
struct Principal {
    QMainWindow win;
    QLineEdit* edOtro = new QLineEdit;
    QLineEdit* edCodigo = new QLineEdit;
    int f12 = 0;
    int f7 = 0;
    int enters = 0;

    Principal() {
        auto* centro = new QWidget;
        auto* lay = new QVBoxLayout(centro);
        lay->addWidget(edOtro);
        lay->addWidget(edCodigo);
        win.setCentralWidget(centro);
        QMenu* menu = win.menuBar()->addMenu(QStringLiteral("Archivo"));
        QAction* cobrar = menu->addAction(QStringLiteral("Cobrar"));
        cobrar->setShortcut(Qt::Key_F12);
        QAction* buscar = menu->addAction(QStringLiteral("Buscar"));
        buscar->setShortcut(Qt::Key_F7);
        QObject::connect(cobrar, &QAction::triggered, [this] { ++f12; });
        QObject::connect(buscar, &QAction::triggered, [this] { ++f7; });
        QObject::connect(edCodigo, &QLineEdit::returnPressed, [this] { ++enters; });
        win.resize(640, 400);
    }
};

bool esperarActiva(QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// A dialog with a field of its own, which takes the activation and the focus while it is open.
void responderConCampo(const std::function<void(QDialog&)>& ademas = {}) {
    zvtest::responder([ademas](QDialog& d) {
        ASSERT_TRUE(esperarActiva(&d)) << "the dialog never became the active window";
        auto* campo = d.findChild<QLineEdit*>();
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("abc"));
        if (ademas)
            ademas(d);
        d.accept();
    });
}

class Focus : public zvtest::ScriptedTest {};

// After any dialog shown through the seam, the window that was active is active again, its
// field has the focus, and keys sent to the application (a scanner, the menu's F-keys) reach it.
TEST_F(Focus, ReturnsToTheFieldAndTheShortcutsAfterADialog) {
    enum class Caso { Dialogo, MensajeDentroDeDialogo, CampoOcultoDurante };
    for (Caso caso : {Caso::Dialogo, Caso::MensajeDentroDeDialogo, Caso::CampoOcultoDurante}) {
        SCOPED_TRACE(int(caso));
        Principal p;
        p.win.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.win));
        p.win.activateWindow();
        ASSERT_TRUE(esperarActiva(&p.win));
        p.edCodigo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), p.edCodigo);

        QDialog dlg(&p.win);
        dlg.setObjectName(QStringLiteral("Dialogo"));
        auto* campoDlg = new QLineEdit(&dlg);
        new QVBoxLayout(&dlg);
        dlg.layout()->addWidget(campoDlg);

        QWidget* esperado = p.edCodigo;
        switch (caso) {
        case Caso::Dialogo:
            responderConCampo();
            break;
        case Caso::MensajeDentroDeDialogo:
            // The message box returns the focus to the dialog's field, the dialog to the screen.
            responderConCampo([campoDlg](QDialog& d) {
                zvtest::responder([](QDialog& box) {
                    ASSERT_TRUE(esperarActiva(&box));
                    box.accept();
                });
                ui::messageBox(QMessageBox::Warning, QStringLiteral("Aviso"),
                               QStringLiteral("Sin existencia"));
                EXPECT_TRUE(esperarActiva(&d));
                EXPECT_EQ(QApplication::focusWidget(), campoDlg);
            });
            break;
        case Caso::CampoOcultoDurante:
            // The field that had the focus is gone: the window's own focus chain takes it.
            responderConCampo([&p](QDialog&) { p.edCodigo->hide(); });
            esperado = p.edOtro;
            break;
        }
        EXPECT_EQ(ui::showModal(dlg), QDialog::Accepted);
        EXPECT_EQ(campoDlg->text(), QStringLiteral("abc"));

        ASSERT_TRUE(esperarActiva(&p.win))
            << "active: "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                             : std::string("none"));
        EXPECT_EQ(QApplication::focusWidget(), esperado);

        // Keys as the platform delivers them: to the application's focus window.
        QWindow* destino = QGuiApplication::focusWindow();
        ASSERT_EQ(destino, p.win.windowHandle());
        QTest::keyClick(destino, Qt::Key_F12);
        QTest::keyClick(destino, Qt::Key_F7);
        EXPECT_EQ(p.f12, 1);
        EXPECT_EQ(p.f7, 1);
        if (esperado == p.edCodigo) {
            for (Qt::Key k : {Qt::Key_7, Qt::Key_5, Qt::Key_0, Qt::Key_1})
                QTest::keyClick(destino, k);
            QTest::keyClick(destino, Qt::Key_Return);
            EXPECT_EQ(p.edCodigo->text(), QStringLiteral("7501"));
            EXPECT_EQ(p.enters, 1);
        }
    }
}

} // namespace

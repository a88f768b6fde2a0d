// Screenshots of the start-up screens for people to look at (not a test): runs the real
// start-up over the embedded demo databases, grabbing each screen as it comes up.
//   xvfb-run -s "-screen 0 1024x768x24" build/tests/login/login_shots OUTDIR DATAFOLDER/
#include "app/ErrorHandler.h"
#include "app/Screens.h"
#include "app/TfrmOrdenes.h"
#include "base/DataPath.h"
#include "base/Home.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "ui/Modal.h"
#include "ui/Theme.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
QString gOut;

// A control of a screen by its object name.
template <class T> T* ctl(QObject& pantalla, const char* nombre) {
    return pantalla.findChild<T*>(QLatin1String(nombre));
}

void shot(QWidget& w, const QString& name) {
    QTest::qWait(400);
    w.grab().save(gOut + QLatin1Char('/') + name + QStringLiteral(".png"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(gOut + QLatin1Char('/') + name +
                                                         QStringLiteral("-pantalla.png"));
}
} // namespace

int main(int argc, char** argv) {
    app::GuardedApplication a(argc, argv);
    if (argc < 3) {
        qWarning("usage: login_shots OUTDIR DATAFOLDER/");
        return 2;
    }
    gOut = QString::fromLocal8Bit(argv[1]);
    const QString datos = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(gOut);
    ui::applyTheme(a);
    QTemporaryDir home;
    QTemporaryDir programData;
    base::Home::set(home.path());
    base::setEmbeddedEngine(true); // the demo databases, without a server
    qputenv("ZV_PROGRAMDATA", programData.path().toLocal8Bit());
    ui::setScripted(true);

    app::Screens screens;
    // First run: the editor with its first values.
    ui::pushResponder([&](QDialog& d) {
        auto& e = static_cast<TfrmNewConexion&>(d);
        shot(e, QStringLiteral("editor-primera-vez"));
        ctl<QLineEdit>(e, "edNombre")->setText(QStringLiteral("Demo"));
        ctl<QLineEdit>(e, "edCarpeta")->setText(datos);
        QTest::mouseClick(ctl<QPushButton>(e, "btnAceptar"), Qt::LeftButton);
    });
    ui::pushResponder([&](QDialog& d) {
        auto& f = static_cast<TfrmLogear&>(d);
        QTest::keyClicks(ctl<QLineEdit>(f, "edPass"), QStringLiteral("1234"));
        shot(f, QStringLiteral("login"));
        // A remote profile opened in the editor.
        ui::pushResponder([&](QDialog& d2) {
            auto& e = static_cast<TfrmNewConexion&>(d2);
            QTest::keyClick(ctl<QComboBox>(e, "TipoConexion"), Qt::Key_Up); // "Remota"
            ctl<QLineEdit>(e, "edServidor")->setText(QStringLiteral("SERVIDOR"));
            shot(e, QStringLiteral("editor-abrir"));
            e.reject();
        });
        ctl<QAction>(f, "AbrirConexion1")->trigger();
        ui::pushResponder([&](QDialog& d3) {
            auto& c = static_cast<TfrmEmpresa&>(d3);
            shot(c, QStringLiteral("empresa"));
            QTest::mouseClick(ctl<QPushButton>(c, "btnAceptar"), Qt::LeftButton);
            QTimer::singleShot(800, &a, [&] {
                shot(screens.frmOrdenes(), QStringLiteral("ordenes"));
                a.quit();
            });
        });
        QTest::mouseClick(ctl<QPushButton>(f, "pbsAceptar"), Qt::LeftButton);
    });
    screens.frmOrdenes().showMaximized();
    return a.exec();
}

// Start-up: the login with the longest ERP user name and a long profile name, the profile editor
// with a long server and folder, the company list with the longest short name.
#include "Escena.h"

#include "base/ConfigIni.h"
#include "base/Home.h"
#include "login/ControlesInicio.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "support/Peek.h"
#include "support/TestEnv.h"
#include "ui/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace layout {
namespace {

// A profile named as long as an ERP user (the ERP gives profiles no length of their own), a
// server by its full network name and a folder a few levels deep.
const QString kServidor = QStringLiteral("servidor-principal.sucursal-norte.local");
const QString kCarpeta = QStringLiteral("D:\\Sistemas\\Microsip datos\\Sucursal Norte 2026\\");
QString perfil() {
    return largo(31, 13);
}

// The station's folders of its own: CONFIG.INI and the profile file.
struct Estacion {
    QTemporaryDir home;
    QTemporaryDir programData;
    Estacion() {
        base::Home::set(home.path());
        qputenv("ZV_PROGRAMDATA", programData.path().toLocal8Bit());
        const login::ProfileFile f;
        f.create();
        f.append(login::ProfileFile::elementName(perfil()),
                 {QStringLiteral("0"), kServidor, QStringLiteral("0"), kCarpeta});
        f.append(QStringLiteral("Local"), {QStringLiteral("1"), QString(), QStringLiteral("0"), kCarpeta});
    }
};

QString usuarioErp(const zvtest::DataFolder& datos) {
    return largo(largoDe(datos.systemDb(), QStringLiteral("USUARIOS"), QStringLiteral("NOMBRE")), 9);
}

void login(const Mirar& mirar) {
    const zvtest::DataFolder datos = zvtest::freshDataFolder(QStringLiteral("layout-login"));
    Estacion est;
    base::ConfigIni().setUsuario(usuarioErp(datos));
    TfrmNewConexion editor;
    TfrmLogear f(editor);
    ui::pushResponder([&](QDialog& d) {
        logintest::campo(f, "edPass")->setText(QStringLiteral("clave-de-12!"));
        mirar(d, QStringLiteral("TfrmLogear"));
        f.btnTecladoClick(true);
        mirar(d, QStringLiteral("TfrmLogear-teclado"));
        // The editor on the long profile, with either keyboard.
        ui::pushResponder([&](QDialog& e) {
            mirar(e, QStringLiteral("TfrmNewConexion"));
            editor.btnTecladoClick(false);
            mirar(e, QStringLiteral("TfrmNewConexion-numerico"));
            e.reject();
        });
        logintest::accion(f, "AbrirConexion1")->trigger();
        d.reject();
    });
    f.mostrar();
}

void empresas(const Mirar& mirar) {
    const zvtest::DataFolder datos = zvtest::freshDataFolder(QStringLiteral("layout-empresas"));
    Estacion est;
    const int largoNombre =
        largoDe(datos.systemDb(), QStringLiteral("EMPRESAS"), QStringLiteral("NOMBRE_CORTO"));
    zvtest::runScript(
        datos.systemDb(),
        QStringLiteral("insert into EMPRESAS (EMPRESA_ID, NOMBRE_CORTO, NOMBRE) select max(EMPRESA_ID) "
                       "+ 1, '%1', '%2' from EMPRESAS;")
            .arg(largo(largoNombre, 1), largo(100, 2)));
    TfrmEmpresa f;
    alMostrar(mirar, QStringLiteral("TfrmEmpresa"));
    f.mostrar({true, datos.serverPrefix, QStringLiteral("SYSDBA"), zvtest::sysdbaPassword()});
}

} // namespace

std::vector<Escena> escenasInicio() {
    return {{QStringLiteral("TfrmLogear"), login}, {QStringLiteral("TfrmEmpresa"), empresas}};
}

} // namespace layout

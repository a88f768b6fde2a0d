#include "BindingFixture.h"

#include "base/Home.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"
#include "support/Scripted.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace bindtest {

Sitio::Sitio(const QString& grupo) {
    if (!home.isValid())
        throw std::runtime_error("no temporary folder");
    base::Home::set(home.path());
    ruta = zvtest::installedDemo(grupo);
    otra = zvtest::connect(ruta);
    cajero = valor(QStringLiteral("select first 1 NOMBRE from CAJEROS order by NOMBRE")).toString();
    lista = valor(QStringLiteral("select first 1 NOMBRE from PRECIOS_EMPRESA order by NOMBRE")).toString();
    const int almacen =
        valor(QStringLiteral("select first 1 ALMACEN_ID from CAJAS order by CAJA_ID")).toInt();
    int n = 0;
    // Inserted out of order so that the list's sorting shows.
    for (const QString& caja : {kCajaC, kCajaA, kCajaB}) {
        ++n;
        exec(QStringLiteral("insert into CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) values (%1, '%2', %3)")
                 .arg(900000 + n)
                 .arg(caja)
                 .arg(almacen));
        const int id = int(otra->genId(QStringLiteral("ZORVAN_OVT_ID")));
        exec(QStringLiteral("insert into ZORVAN_OVT_TERMINALES values (%1, '%2', '%3', '%4', 2, 6, 4, 5, "
                            "'IMPRESORA %5', 'L', %6)")
                 .arg(id)
                 .arg(caja, cajero, lista)
                 .arg(n)
                 .arg(n + 1));
        (caja == kCajaA ? idA : caja == kCajaB ? idB : idC) = id;
    }
}

QVariant Sitio::valor(const QString& sql) const {
    return zvtest::scalar(*otra, sql);
}
void Sitio::exec(const QString& sql) const {
    zvtest::exec(*otra, sql);
}
QString Sitio::estatus(int id) const {
    return valor(QStringLiteral("select ESTATUS from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                     .arg(id))
        .toString();
}
int Sitio::idCaja(const QString& nombre) const {
    return valor(QStringLiteral("select CAJA_ID from CAJAS where NOMBRE = '%1'").arg(nombre)).toInt();
}

Estacion::Estacion(const QString& ruta) {
    ibBd = zvtest::connect(ruta);
    ibTrans = std::make_unique<db::Transaction>(*ibBd);
    ibVarios = std::make_unique<db::Query>(*ibBd, *ibTrans);
    ibTrans->start();
    frmMensaje = std::make_unique<TfrmMensaje>();
    frmSelCaja = std::make_unique<TfrmSelCaja>(*ibVarios, *frmMensaje);
    vinculo = std::make_unique<terminals::Vinculacion>(*ibVarios, *frmMensaje, *frmSelCaja);
}

QStringList listaDe(TfrmSelCaja& f) {
    QStringList out;
    for (int i = 0; i < f.dbTerminal->count(); ++i)
        out << f.dbTerminal->itemText(i);
    return out;
}

void elegir(TfrmSelCaja& f, const QString& caja) {
    const int i = f.dbTerminal->findText(caja);
    if (i < 0)
        throw std::runtime_error("not in the list: " + caja.toStdString());
    f.dbTerminal->setCurrentIndex(i);
}

void responderSelCaja(const Eleccion& e) {
    zvtest::responder([e](QDialog& d) {
        auto* f = qobject_cast<TfrmSelCaja*>(&d);
        if (!f)
            throw std::runtime_error("expected the selection screen, got " + d.objectName().toStdString());
        if (e.lista)
            *e.lista = listaDe(*f);
        if (e.recordarAlAbrir)
            *e.recordarAlAbrir = f->cheRecordar->isChecked();
        elegir(*f, e.caja);
        if (e.tocarRecordar)
            QTest::mouseClick(f->lblRecordar, Qt::LeftButton);
        if (e.antes)
            e.antes();
        QTest::mouseClick(f->btnAceptar, Qt::LeftButton);
    });
}

} // namespace bindtest

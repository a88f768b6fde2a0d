#include "customers/ClientesFixture.h"

#include "base/Home.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"
#include "support/Peek.h"
#include "support/Scripted.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace clitest {

namespace {
const char* const kClientes = R"SQL(
UPDATE OR INSERT INTO ROLES_CLAVES_CLIENTES (ROL_CLAVE_CLI_ID, NOMBRE, ES_PPAL) VALUES (17, 'Clave principal', 'S') MATCHING (ROL_CLAVE_CLI_ID);
UPDATE OR INSERT INTO ROLES_CLAVES_CLIENTES (ROL_CLAVE_CLI_ID, NOMBRE, ES_PPAL) VALUES (18, 'Clave alterna', 'N') MATCHING (ROL_CLAVE_CLI_ID);
INSERT INTO PAISES (PAIS_ID, NOMBRE, NOMBRE_ABREV) VALUES (920001, 'País prueba', 'PP');
INSERT INTO ESTADOS (ESTADO_ID, NOMBRE, NOMBRE_ABREV, PAIS_ID) VALUES (920001, 'Estado prueba', 'EP', 920001);
INSERT INTO ESTADOS (ESTADO_ID, NOMBRE, NOMBRE_ABREV, PAIS_ID) VALUES (920002, 'Otro estado', 'OE', 920001);
INSERT INTO CIUDADES (CIUDAD_ID, NOMBRE, ESTADO_ID) VALUES (920101, 'Ciudad Prueba', 920001);
INSERT INTO CIUDADES (CIUDAD_ID, NOMBRE, ESTADO_ID) VALUES (920102, 'Otra Ciudad', 920002);

INSERT INTO PRECIOS_EMPRESA (PRECIO_EMPRESA_ID, NOMBRE, POSICION) VALUES (920001, 'Lista Los Arcos', 96);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910101, 920001, 80);
INSERT INTO PRECIOS_ARTICULOS (ARTICULO_ID, PRECIO_EMPRESA_ID, PRECIO) VALUES (910102, 920001, 40);

INSERT INTO CLIENTES (CLIENTE_ID, NOMBRE, CONTACTO1, PRECIO_EMPRESA_ID, LIMITE_CREDITO) VALUES (920001, 'Restaurante Los Arcos', 'Lupita', 920001, 5000);
INSERT INTO CLIENTES (CLIENTE_ID, NOMBRE, PRECIO_EMPRESA_ID) VALUES (920002, 'Abarrotes La Esperanza', 910001);
INSERT INTO CLIENTES (CLIENTE_ID, NOMBRE, PRECIO_EMPRESA_ID) VALUES (920003, 'Cocina Sin Claves', 910001);
INSERT INTO CLIENTES (CLIENTE_ID, NOMBRE, PRECIO_EMPRESA_ID) VALUES (920004, 'Papelería Sin Dirección', 910001);
INSERT INTO DSCTOS_CLIENTES (DSCTO_CLIENTE_ID, CLIENTE_ID, LINEA_ARTICULO_ID, PCTJE_DSCTO) VALUES (920001, 920002, 910001, 20);

INSERT INTO CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, ROL_CLAVE_CLI_ID) VALUES (920001, 'ARCOS-01', 920001, 17);
INSERT INTO CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, ROL_CLAVE_CLI_ID) VALUES (920002, 'ALT-ARCOS', 920001, 18);
INSERT INTO CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, ROL_CLAVE_CLI_ID) VALUES (920003, 'ESPE-77', 920002, 17);
INSERT INTO CLAVES_CLIENTES (CLAVE_CLIENTE_ID, CLAVE_CLIENTE, CLIENTE_ID, ROL_CLAVE_CLI_ID) VALUES (920004, 'SINDIR', 920004, 17);

INSERT INTO DIRS_CLIENTES (DIR_CLI_ID, CLIENTE_ID, NOMBRE_CONSIG, CALLE, NOMBRE_CALLE, NUM_EXTERIOR, COLONIA, CIUDAD_ID, ESTADO_ID, PAIS_ID, CODIGO_POSTAL, TELEFONO1, ES_DIR_PPAL, VIA_EMBARQUE_ID) VALUES (920001, 920001, 'Recepción Arcos', 'Reforma 120 Centro', 'Reforma', '120', 'Centro', 920101, 920001, 920001, '06000', '555-0101', 'S', 7);
INSERT INTO DIRS_CLIENTES (DIR_CLI_ID, CLIENTE_ID, CALLE, NOMBRE_CALLE, CIUDAD_ID, ESTADO_ID, PAIS_ID, CODIGO_POSTAL, ES_DIR_PPAL) VALUES (920002, 920002, 'Hidalgo', 'Hidalgo', 920101, 920001, 920001, '45000', 'S');
INSERT INTO DIRS_CLIENTES (DIR_CLI_ID, CLIENTE_ID, CALLE, NOMBRE_CALLE, CIUDAD_ID, ESTADO_ID, PAIS_ID, CODIGO_POSTAL, ES_DIR_PPAL) VALUES (920003, 920003, 'Morelos', 'Morelos', 920101, 920001, 920001, '45100', 'S');
INSERT INTO DIRS_CLIENTES (DIR_CLI_ID, CLIENTE_ID, CALLE, NOMBRE_CALLE, CIUDAD_ID, CODIGO_POSTAL, ES_DIR_PPAL) VALUES (920004, 920004, 'Bodega', 'Bodega', 920101, '45200', 'N');

INSERT INTO SUCURSALES (SUCURSAL_ID, NOMBRE) VALUES (920001, 'Sucursal clientes');
INSERT INTO ALMACENES (ALMACEN_ID, NOMBRE, SUCURSAL_ID) VALUES (920001, 'Almacén clientes', 920001);
INSERT INTO CAJAS (CAJA_ID, NOMBRE, ALMACEN_ID) VALUES (920001, 'Caja clientes', 920001);
INSERT INTO CAJEROS (CAJERO_ID, NOMBRE) VALUES (920001, 'Cajera clientes');
INSERT INTO FOLIOS_CAJAS (CAJA_ID, TIPO_DOCTO, SERIE, CONSECUTIVO) VALUES (920001, 'O', 'CL', 1);
)SQL";
} // namespace

void prepara() {
    static const bool hecho = [] {
        auto d = zvtest::connect(scrtest::company().companyDb(zvtest::kCompanyDemo));
        db::Transaction t(*d);
        t.start();
        db::ScriptRunner(*d, t).run(QString::fromUtf8(kClientes));
        t.commit();
        // CONFIG.INI of the tests' own.
        static QTemporaryDir home;
        base::Home::set(home.path());
        return true;
    }();
    (void)hecho;
}

Estacion::Estacion(scrtest::Opciones o)
    : s((prepara(), o)), frmCliente(*s.db, s.frmMensaje), frmBuscar(*s.db, *s.trans, frmCliente) {
    s.seleccionaCliente = [this](QString& nombre) {
        const int id = frmBuscar.SeleccionaCliente();
        nombre = frmBuscar.nombreElegido();
        return id;
    };
}

QVariant scalar(const QString& sql) {
    return scrtest::scalar(sql);
}

QStringList filas(TfrmBuscarCliente& d) {
    QStringList out;
    const QAbstractItemModel* m = d.dbVista->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
    return out;
}

void busca(TfrmBuscarCliente& d, bool porNombre, const QString& texto, int fila) {
    (porNombre ? d.rNombre : d.rClave)->click();
    QTest::keyClicks(d.edCliente, texto);
    QTest::keyClick(d.edCliente, Qt::Key_Return);
    if (fila < 0) {
        d.pbtnCancelar->click();
        return;
    }
    d.dbVista->setCurrentIndex(d.dbVista->model()->index(fila, 0));
    d.pbtnAgregar->click();
}

} // namespace clitest

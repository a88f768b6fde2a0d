#pragma once

#include "db/Database.h"
#include "documents/DatosOV.h"
#include "documents/GeneradorOV.h"
#include "support/Peek.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// One company database for the whole group: the module installed, and a small catalogue of
// its own (the tests rely on nothing of the demo data). Each test takes its own cash register.
namespace doctest {

struct Catalogo {
    int moneda = 0, sucursal = 0, almacen = 0, cajero = 0, vendedor = 0, cliente = 0;
    // The group's price list (kListaDocs), its 16 % tax and its key role.
    int lista = 0, iva = 0, rol = 0;
    // Plain articles (16 % tax), a kit, two components, a substitute, a substitute without
    // any key, and an article whose document line the database refuses (see trigger below).
    int cafe = 0, pan = 0, jugo = 0, combo = 0, compA = 0, compB = 0, sustX = 0, sustSinClave = 0,
        rechazado = 0;
};

inline const QString kListaDocs = QStringLiteral("Lista pruebas docs");
inline const QString kCajeraDocs = QStringLiteral("Cajera Docs");

struct Empresa {
    QString database; // server path of the company database
    QString carpeta;  // its data folder, as a connection profile names it
    Catalogo cat;
    static Empresa& get();
};

// The station's connection: an ERP user with the role, as a station connects.
std::unique_ptr<db::Database> conectarEstacion();
// SYSDBA, for looking into the database and changing it behind the station's back.
std::unique_ptr<db::Database> conectarAdmin();

// A new cash register with its folio row ('O'); serie null leaves SERIE null.
enum class FilaFolio { Con, Sin }; // Sin: the register has no FOLIOS_CAJAS row
int nuevaCaja(const QVariant& serie, int consecutivo, FilaFolio fila = FilaFolio::Con);

struct Intercambio {
    int componente;
    int articulo;
    double unidades;
    QVariant notas;
};
struct Linea {
    int articulo;
    QString clave;
    double unidades = 1;
    double precio = 0;      // without tax
    double precioImpto = 0; // with tax
    double dscto = 0;
    double total = 0;
    QString rol = QStringLiteral("N");
    QVariant notas;
    int posicion = 0;       // 0: next one
    QVariant vendedorLinea; // the line's own seller and commission, which the document ignores
    double comision = 0;
    std::vector<Intercambio> intercambios;
};
// A working order as the order screen leaves it after "Guardar": header, lines and exchange
// rows committed, saved on `terminal`. Returns ZORVAN_OVT_TEMP_ID.
int guardarOrden(const std::vector<Linea>& lineas, int vendedor = 0, int terminal = 1);

// The station values for an order saved on `caja`.
documents::DatosOV datos(int idOVTemp, int caja, const QString& referencia = QStringLiteral("Mesa 4"));

// Lines that are quick to write: a plain line and a kit with three exchange rows.
Linea lineaCafe();
Linea lineaCombo(int unidades = 1);

// Reading back, each in a transaction of its own.
using zvtest::exec;
using zvtest::scalar;
std::vector<QVariantMap> rows(db::Database& d, const QString& sql, const QVariantMap& params = {});

// A station with its document generator, and SYSDBA's connection to look with.
class WithGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        station = conectarEstacion();
        look = conectarAdmin();
        gen = std::make_unique<documents::GeneradorOV>(*station);
    }
    std::unique_ptr<db::Database> station, look;
    std::unique_ptr<documents::GeneradorOV> gen;
    const Catalogo& cat = Empresa::get().cat;
};

int consecutivo(int caja);
int documentos(int caja); // DOCTOS_PV rows of the register

} // namespace doctest

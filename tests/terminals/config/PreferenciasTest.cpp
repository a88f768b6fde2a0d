// The preferences editor (terminals::Preferencias) against a real company database, without its
// screen: what it checks, what it writes and what it does when another station gets in the way.
#include "terminals/config/Preferencias.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ModuleCompany.h"
#include "support/Peek.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <utility>

using terminals::Preferencias;
using Tipo = terminals::Preferencias::Resultado::Tipo;

namespace {

class PreferencesEditor : public ::testing::Test {
protected:
    void SetUp() override {
        base = zvtest::installedDemo(QStringLiteral("prefs-editor"));
        db = zvtest::connect(base);
        obs = zvtest::connect(base);
        for (const QVariant& v :
             zvtest::column(*obs, QStringLiteral("select NOMBRE from CAJAS order by NOMBRE")))
            cajas << v.toString();
        cajero = valor(QStringLiteral("select first 1 NOMBRE from CAJEROS order by NOMBRE")).toString();
        lista =
            valor(QStringLiteral("select first 1 NOMBRE from PRECIOS_EMPRESA order by NOMBRE")).toString();
        ASSERT_GE(cajas.size(), 2);
    }

    QVariant valor(const QString& sql) { return zvtest::scalar(*obs, sql); }
    QString config(const char* key, const char* column) {
        const QVariant v = valor(QStringLiteral("select %1 from ZORVAN_OVT_CONFIG where CONFIGURACION='%2'")
                                     .arg(QLatin1String(column), QLatin1String(key)));
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    }
    bool si(const char* key) { return config(key, "VALOR_CHR") == QStringLiteral("S"); }
    void terminal(int id, const QString& caja) {
        zvtest::exec(*obs,
                     QStringLiteral("insert into ZORVAN_OVT_TERMINALES values (%1, '%2', '%3', '%4', 3, 4, "
                                    "4, 5, 'NINGUNA', 'L', 1)")
                         .arg(id)
                         .arg(caja, cajero, lista));
    }
    QString fila(int id) {
        return valor(QStringLiteral(
                         "select ESTATUS || '|' || IMPRESORA || '|' || PANEL_FLDR_FILA || '|' || "
                         "PANEL_PROD_FILA from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = %1")
                         .arg(id))
            .toString();
    }
    static int filaConId(const Preferencias& p, int id) {
        for (int r = 0; r < p.filas().rowCount(); ++r)
            if (p.filas().value(r, QStringLiteral("ZORVAN_OVT_TERMINAL_ID")).toInt() == id)
                return r;
        throw std::runtime_error("terminal not read");
    }

    QString base;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Database> obs; // another station
    QStringList cajas;
    QString cajero, lista;
};

TEST_F(PreferencesEditor, RowValuesAreCheckedBeforeAnythingIsWritten) {
    terminal(9001, cajas.at(0));
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensaje; // empty: accepted and stored
    };
    const Caso casos[] = {
        {"PANEL_FLDR_FILA", 6, "El valor de Filas (Folder) debe estar entre 1 y 5."},
        {"PANEL_FLDR_FILA", 5, ""},
        {"PANEL_FLDR_FILA", QStringLiteral("dos"), "El valor de Filas (Folder) debe ser un número entero."},
        {"PANEL_FLDR_COLUMNA", 10, "El valor de Col. (Folder) debe estar entre 1 y 9."},
        {"PANEL_PROD_FILA", 0, "El valor de Fila (Productos) debe estar entre 1 y 9."},
        {"PANEL_PROD_COLUMNA", 9, ""},
        {"PANEL_PROD_COLUMNA", QVariant(), "El campo Columnas (Productos) es requerido."},
        {"CAJA", QStringLiteral("  "), "El campo Caja es requerido."},
        {"IMPRESORA", QString(401, u'X'), "El valor de Impresora admite hasta 400 caracteres."},
        {"NUM_COPIAS", QVariant(), ""},
        {"NUM_COPIAS", 10, "El valor de No.Copias debe estar entre 0 y 9."},
        {"NUM_COPIAS", 9, ""},
        {"NUM_COPIAS", 0, ""},
    };
    const auto texto = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    Preferencias p(*db);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = '" + c.valor.toString().toStdString() + "'");
        const QString sql =
            QStringLiteral("select %1 from ZORVAN_OVT_TERMINALES where ZORVAN_OVT_TERMINAL_ID = 9001")
                .arg(QLatin1String(c.campo));
        const QVariant antes = valor(sql);
        ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
        p.filas().setValue(0, QLatin1String(c.campo), c.valor);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        EXPECT_EQ(p.validar(0), mensaje);

        const Preferencias::Resultado r = p.guardar();

        if (mensaje.isEmpty()) {
            EXPECT_EQ(r.tipo, Tipo::Guardado);
            EXPECT_EQ(texto(valor(sql)), texto(c.valor));
        } else {
            EXPECT_EQ(r.tipo, Tipo::Invalida);
            EXPECT_EQ(r.fila, 0);
            EXPECT_EQ(r.mensaje, mensaje);
            EXPECT_EQ(valor(sql), antes) << "nothing is written";
        }
    }
}

// A company without terminals starts with a new row; rows nothing was put into are not terminals.
TEST_F(PreferencesEditor, BlankNewRowsAreNotStored) {
    Preferencias p(*db);
    ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
    ASSERT_EQ(p.filas().rowCount(), 1);
    p.nuevaFila();
    EXPECT_TRUE(p.enBlanco(0));
    EXPECT_TRUE(p.enBlanco(1));

    EXPECT_EQ(p.guardar().tipo, Tipo::Guardado);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from ZORVAN_OVT_TERMINALES")).toInt(), 0);
}

// Nothing is stored when a write fails: a setting whose row is missing stops the save with its
// error, a terminal another station changed after it was read is a conflict. Either way the
// edits stay held.
TEST_F(PreferencesEditor, NothingIsStoredWhenAWriteFails) {
    struct Caso {
        const char* nombre;
        bool antes; // the other station acts before the editor reads the rows (else after)
        QString estorbo;
        const char* error; // part of the error's text (nullptr: no error)
        const char* aviso; // start of the conflict notice (nullptr: no conflict)
    };
    const Caso casos[] = {
        {"another station changed the terminal", false,
         QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = 9001"),
         nullptr, "Otra estación guardó cambios en estos datos"},
        {"a setting's row is missing", true,
         QStringLiteral("delete from ZORVAN_OVT_CONFIG where CONFIGURACION = 'VISTA_PREVIA_TK'"),
         "falta la configuración VISTA_PREVIA_TK", nullptr},
    };
    terminal(9001, cajas.at(0));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const bool dsctos = si("CALC_DSCTOS");
        if (caso.antes)
            zvtest::exec(*obs, caso.estorbo);
        Preferencias p(*db);
        ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
        p.filas().setValue(0, QStringLiteral("PANEL_FLDR_FILA"), 2);
        terminals::Generales g = p.generales();
        g.dsctos = !dsctos;
        p.setGenerales(g);
        if (!caso.antes)
            zvtest::exec(*obs, caso.estorbo);

        QString error;
        Preferencias::Resultado r;
        try {
            r = p.guardar();
        } catch (const db::Error& e) {
            error = e.message();
        }

        if (caso.error) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(caso.error))) << error.toStdString();
        } else {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(r.tipo, Tipo::Conflicto);
            EXPECT_TRUE(r.mensaje.startsWith(QString::fromUtf8(caso.aviso))) << r.mensaje.toStdString();
        }
        EXPECT_EQ(si("CALC_DSCTOS"), dsctos);
        EXPECT_EQ(valor(QStringLiteral("select PANEL_FLDR_FILA from ZORVAN_OVT_TERMINALES where "
                                       "ZORVAN_OVT_TERMINAL_ID = 9001"))
                      .toInt(),
                  3);
        EXPECT_EQ(p.filas().value(0, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 2) << "the edit is held";
        EXPECT_EQ(p.generales().dsctos, !dsctos);
    }
}

// Another station binds a terminal and changes settings and terminals while the editor is open.
// The save stores nothing and reads the rows again, keeping the own edits that do not collide
// and giving up the one that does; the next save stores them without putting back what the other
// station did.
TEST_F(PreferencesEditor, OtherStationsChangesAreNeverOverwritten) {
    terminal(9001, cajas.at(0));
    terminal(9002, cajas.at(1));
    const bool dsctos = si("CALC_DSCTOS");
    const bool vista = si("VISTA_PREVIA_TK");
    const bool componentes = si("MOSTRAR_COMPONENTES");
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    Preferencias p(*db);
    ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
    p.filas().setValue(filaConId(p, 9001), QStringLiteral("PANEL_FLDR_FILA"), 2);
    p.filas().setValue(filaConId(p, 9002), QStringLiteral("PANEL_PROD_FILA"), 6);
    terminals::Generales g = p.generales();
    g.dsctos = !dsctos;
    g.impComponentes = !componentes;
    p.setGenerales(g);

    // The other station: binds 9001 and gives it another printer, sets 9002's product rows (the
    // user changed them too), the components setting (the user too, the other way round) and the
    // preview setting (the user left it alone).
    zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set ESTATUS = 'U', IMPRESORA = 'Barra' "
                                      "where ZORVAN_OVT_TERMINAL_ID = 9001"));
    zvtest::exec(*obs, QStringLiteral("update ZORVAN_OVT_TERMINALES set PANEL_PROD_FILA = 7 where "
                                      "ZORVAN_OVT_TERMINAL_ID = 9002"));
    for (const auto& [clave, valorNuevo] :
         {std::pair{"VISTA_PREVIA_TK", !vista}, std::pair{"MOSTRAR_COMPONENTES", !componentes}})
        zvtest::exec(*obs,
                     QStringLiteral("update ZORVAN_OVT_CONFIG set VALOR_CHR = '%1' where CONFIGURACION = "
                                    "'%2'")
                         .arg(sn(valorNuevo), QLatin1String(clave)));

    const Preferencias::Resultado r = p.guardar();

    EXPECT_EQ(r.tipo, Tipo::Conflicto);
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Otra estación guardó cambios en estos datos")))
        << r.mensaje.toStdString();
    EXPECT_TRUE(r.mensaje.contains(QStringLiteral("Un cambio suyo quedó con el valor de la otra estación")))
        << r.mensaje.toStdString();
    EXPECT_EQ(fila(9001), QStringLiteral("U|Barra|3|4")) << "nothing written yet";
    EXPECT_EQ(si("CALC_DSCTOS"), dsctos);
    // Held: the own edits beside the other station's.
    const int uno = filaConId(p, 9001), dos = filaConId(p, 9002);
    EXPECT_EQ(p.filas().value(uno, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 2);
    EXPECT_EQ(p.filas().value(uno, QStringLiteral("IMPRESORA")).toString(), QStringLiteral("Barra"));
    EXPECT_EQ(p.filas().value(dos, QStringLiteral("PANEL_PROD_FILA")).toInt(), 7);
    EXPECT_EQ(p.generales().dsctos, !dsctos);
    EXPECT_EQ(p.generales().vistaPrevia, !vista);
    EXPECT_EQ(p.generales().impComponentes, !componentes) << "both changed it the same way";

    EXPECT_EQ(p.guardar().tipo, Tipo::Guardado);
    EXPECT_EQ(fila(9001), QStringLiteral("U|Barra|2|4"));
    EXPECT_EQ(fila(9002), QStringLiteral("L|NINGUNA|3|7"));
    EXPECT_EQ(si("CALC_DSCTOS"), !dsctos);
    EXPECT_EQ(si("VISTA_PREVIA_TK"), !vista);
    EXPECT_EQ(si("MOSTRAR_COMPONENTES"), !componentes);
}

// A terminal another station holds (its binding not committed yet) is not waited for beyond the
// lock time-out: the save says so and keeps every edit, which a later save stores.
TEST_F(PreferencesEditor, HeldTerminalIsNotWaitedForAndEditsStay) {
    terminal(9001, cajas.at(0));
    // Transactions started from here on wait a second for a held row, not ten.
    struct Espera {
        int antes = db::Transaction::lockTimeout();
        Espera() { db::Transaction::setLockTimeout(1); }
        ~Espera() { db::Transaction::setLockTimeout(antes); }
    } espera;
    db::Transaction otra(*obs);
    otra.start();
    Preferencias p(*db);
    ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
    p.filas().setValue(0, QStringLiteral("PANEL_FLDR_FILA"), 2);
    {
        db::Query q(*obs, otra);
        q.setSql(QStringLiteral(
            "update ZORVAN_OVT_TERMINALES set ESTATUS = 'U' where ZORVAN_OVT_TERMINAL_ID = 9001"));
        q.exec();
    }

    const Preferencias::Resultado r = p.guardar();

    EXPECT_EQ(r.tipo, Tipo::Conflicto);
    EXPECT_TRUE(r.mensaje.startsWith(QStringLiteral("Otra estación está guardando estos mismos datos")))
        << r.mensaje.toStdString();
    EXPECT_EQ(p.filas().value(0, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 2);

    otra.rollback();
    EXPECT_EQ(p.guardar().tipo, Tipo::Guardado);
    EXPECT_EQ(fila(9001), QStringLiteral("L|NINGUNA|2|4"));
}

// A commit the ERP refuses (its own check when the transaction commits) leaves every edit held:
// saving again, once the ERP accepts, stores them.
TEST_F(PreferencesEditor, RefusedCommitKeepsEveryEdit) {
    terminal(9001, cajas.at(0));
    zvtest::runScript(base, QStringLiteral(R"SQL(
CREATE EXCEPTION E_RECHAZO 'Rechazado por el ERP al confirmar';
CREATE SEQUENCE RECHAZAR_COMMIT;
SET TERM ^ ;
CREATE TRIGGER T_TERMINAL_TOCADA FOR ZORVAN_OVT_TERMINALES AFTER INSERT OR UPDATE OR DELETE AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'TOCADA', '1');
END^
CREATE TRIGGER T_RECHAZO ON TRANSACTION COMMIT AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'TOCADA') = '1' AND GEN_ID(RECHAZAR_COMMIT, 0) > 0) THEN
    EXCEPTION E_RECHAZO;
END^
SET TERM ; ^
SET GENERATOR RECHAZAR_COMMIT TO 1;
)SQL"));
    // A connection loads the database's triggers on commit when it opens.
    db = zvtest::connect(base);
    Preferencias p(*db);
    ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
    p.filas().setValue(0, QStringLiteral("PANEL_FLDR_FILA"), 2);

    QString error;
    try {
        p.guardar();
    } catch (const db::Error& e) {
        error = e.message();
    }

    EXPECT_TRUE(error.contains(QStringLiteral("Rechazado por el ERP al confirmar"))) << error.toStdString();
    EXPECT_EQ(fila(9001), QStringLiteral("L|NINGUNA|3|4"));
    EXPECT_TRUE(p.abierta()) << "ready for another try";

    // The ERP accepts again (a sequence: seen at once, whatever a transaction's snapshot).
    zvtest::exec(*obs, QStringLiteral("SET GENERATOR RECHAZAR_COMMIT TO 0"));
    EXPECT_EQ(p.guardar().tipo, Tipo::Guardado);
    EXPECT_EQ(fila(9001), QStringLiteral("L|NINGUNA|2|4"));
}

// What was not saved goes: discarded or with the editor, nothing of it stays open on the
// shared connection, and a discarded editor holds the rows and settings as read.
TEST_F(PreferencesEditor, UnsavedWorkLeavesNoTransaction) {
    terminal(9001, cajas.at(0));
    for (const bool descartar : {true, false}) {
        SCOPED_TRACE(descartar ? "discarded" : "destroyed");
        {
            Preferencias p(*db);
            ASSERT_EQ(p.abrir(), Preferencias::Apertura::Lista);
            const terminals::Generales leidos = p.generales();
            p.filas().setValue(0, QStringLiteral("PANEL_FLDR_FILA"), 2);
            p.nuevaFila();
            terminals::Generales g = leidos;
            g.dsctos = !g.dsctos;
            p.setGenerales(g);
            ASSERT_FALSE(db->activeTransactions().empty());
            if (descartar) {
                p.descartar();
                EXPECT_FALSE(p.abierta());
                EXPECT_EQ(p.filas().rowCount(), 1);
                EXPECT_EQ(p.filas().value(0, QStringLiteral("PANEL_FLDR_FILA")).toInt(), 3);
                EXPECT_TRUE(p.generales() == leidos);
            }
        }
        EXPECT_TRUE(db->activeTransactions().empty());
        EXPECT_EQ(fila(9001), QStringLiteral("L|NINGUNA|3|4"));
    }
}

} // namespace

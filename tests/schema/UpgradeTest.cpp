#include "schema/SchemaFixture.h"
#include "schema/ValidarMetadatos.h"

#include "db/Error.h"
#include "db/ScriptRunner.h"
#include "schema/Claves.h"
#include "schema/ResumableScript.h"
#include "schema/Scripts.h"
#include "staff/sellers/ListaVendedores.h"
#include "staff/users/Permisos.h"
#include "support/Mundo.h"
#include "support/Peek.h"

#include <gtest/gtest.h>
#include <vector>

using namespace schematest;
using schema::MetadataCheck;
using Outcome = schema::MetadataCheck::Outcome;

namespace {

// The module as shipped before module users and seller passwords (version 3), or before
// the working order kept its customer (version 2). %1: the version, %2: the customer
// column of ZORVAN_OVT_TEMP (empty in a version 2 that lacks it).
const char* const kOldModule = R"(
SET SQL DIALECT 3;
CREATE GENERATOR ZORVAN_OVT_ID;
SET GENERATOR ZORVAN_OVT_ID TO 500;

CREATE TABLE ZORVAN_OVT_CONFIG (CONFIGURACION VARCHAR(30) NOT NULL, VALOR_INT INTEGER, VALOR_STR VARCHAR(50), VALOR_CHR CHAR(1));
CREATE TABLE ZORVAN_OVT_FOLDERS (ZORVAN_OVT_FOLDERS_ID INTEGER NOT NULL, NOMBRE VARCHAR(50), POSICION INTEGER);
CREATE TABLE ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_DET_ID INTEGER NOT NULL, ZORVAN_OVT_FOLDERS_ID INTEGER, ARTICULO_ID INTEGER);
CREATE TABLE ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID INTEGER, COMPONENTE_ID INTEGER, INTERCAMBIO_ID INTEGER);
CREATE TABLE ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID INTEGER NOT NULL, ZORVAN_OVT_TERMINAL_ID INTEGER, %2
  VENDEDOR_ID INTEGER, IMPORTE_NETO NUMERIC(15,2), TOTAL_IMPUESTOS NUMERIC(15,2), FOLIO VARCHAR(9));
CREATE TABLE ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID INTEGER NOT NULL, ZORVAN_OVT_TEMP_ID INTEGER,
  CLAVE_ARTICULO VARCHAR(20), ARTICULO_ID INTEGER, UNIDADES NUMERIC(18,5), PRECIO_UNITARIO NUMERIC(18,6),
  PRECIO_UNITARIO_IMPTO NUMERIC(18,6), PCTJE_DSCTO NUMERIC(15,2), PRECIO_TOTAL_NETO NUMERIC(15,2), VENDEDOR_ID INTEGER,
  PCTJE_COMIS NUMERIC(9,6), ROL CHAR(1), NOTAS MEMO, POSICION INTEGER);
CREATE TABLE ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID INTEGER, COMPONENTE_ID INTEGER,
  ART_INTERCAMBIO_ID INTEGER, UNIDADES NUMERIC(18,5), NOTAS MEMO);
CREATE TABLE ZORVAN_OVT_TERMINALES (ZORVAN_OVT_TERMINAL_ID INTEGER NOT NULL, CAJA VARCHAR(50) NOT NULL,
  CAJERO VARCHAR(50), PRECIO_EMPRESA VARCHAR(50), PANEL_FLDR_FILA INTEGER, PANEL_FLDR_COLUMNA INTEGER,
  PANEL_PROD_FILA INTEGER, PANEL_PROD_COLUMNA INTEGER, IMPRESORA VARCHAR(400), ESTATUS CHAR(1), NUM_COPIAS INTEGER);

ALTER TABLE ZORVAN_OVT_CONFIG ADD CONSTRAINT PK_ZORVAN_OVT_CONFIG PRIMARY KEY (CONFIGURACION);
ALTER TABLE ZORVAN_OVT_FOLDERS ADD CONSTRAINT PK_ZORVAN_OVT_FOLDERS PRIMARY KEY (ZORVAN_OVT_FOLDERS_ID);
ALTER TABLE ZORVAN_OVT_FOLDERS_DET ADD CONSTRAINT PK_ZORVAN_OVT_FOLDERS_DET PRIMARY KEY (ZORVAN_OVT_FOLDERS_DET_ID);
ALTER TABLE ZORVAN_OVT_TEMP ADD CONSTRAINT PK_ZORVAN_OVT_TEMP PRIMARY KEY (ZORVAN_OVT_TEMP_ID);
ALTER TABLE ZORVAN_OVT_TEMP_DET ADD CONSTRAINT PK_ZORVAN_OVT_TEMP_DET PRIMARY KEY (ZORVAN_OVT_TEMP_DET_ID);
ALTER TABLE ZORVAN_OVT_TERMINALES ADD CONSTRAINT PK_ZORVAN_OVT_TERMINALES PRIMARY KEY (ZORVAN_OVT_TERMINAL_ID, CAJA);

SET TERM ^ ;
CREATE TRIGGER ZORVAN_OVT_FOLDERS_DET_BI FOR ZORVAN_OVT_FOLDERS_DET ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ZORVAN_OVT_FOLDERS_DET_ID = -1) THEN NEW.ZORVAN_OVT_FOLDERS_DET_ID = GEN_ID(ZORVAN_OVT_ID,1);
END^
CREATE TRIGGER ZORVAN_OVT_JUEGOS_DET_BD0 FOR JUEGOS_DET ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM ZORVAN_OVT_INTERCAMBIOS I WHERE I.COMPONENTE_ID = OLD.COMPONENTE_ID;
END^
CREATE TRIGGER ZORVAN_OVT_TEMP_BD0 FOR ZORVAN_OVT_TEMP ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM ZORVAN_OVT_TEMP_DET WHERE ZORVAN_OVT_TEMP_ID = OLD.ZORVAN_OVT_TEMP_ID;
END^
CREATE TRIGGER ZORVAN_OVT_TEMP_DET_BD0 FOR ZORVAN_OVT_TEMP_DET ACTIVE BEFORE DELETE POSITION 0 AS
BEGIN
  DELETE FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS WHERE ZORVAN_OVT_TEMP_DET_ID = OLD.ZORVAN_OVT_TEMP_DET_ID;
END^
/* An older, narrower ticket procedure; the discount procedure did not exist yet. */
CREATE PROCEDURE ZORVAN_OVT_PRINT (V_DOCTO_PV_ID INTEGER) RETURNS (FOLIO VARCHAR(9)) AS
BEGIN
  SUSPEND;
END^
SET TERM ; ^
COMMIT;

INSERT INTO ZORVAN_OVT_CONFIG VALUES ('VERSION', %1, NULL, NULL);
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('CONSECUTIVO', 1, NULL, NULL);
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('BOTONES', 17, NULL, 'C');
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('COLOR_SELECCION', NULL, 'clRed', NULL);
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('VISTA_PREVIA_TK', NULL, NULL, 'S');
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('MOSTRAR_DIALOGO_PRINT', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('CALC_DSCTOS', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('INTERCAMBIO_AUTO', NULL, NULL, 'S');
INSERT INTO ZORVAN_OVT_CONFIG VALUES ('MOSTRAR_COMPONENTES', NULL, NULL, 'S');

INSERT INTO ZORVAN_OVT_FOLDERS VALUES (401, 'Bebidas', 1);
INSERT INTO ZORVAN_OVT_FOLDERS_DET VALUES (402, 401, 7);
INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (8, 9, 10);
INSERT INTO ZORVAN_OVT_TERMINALES VALUES (403, 'Caja 1', 'Cajero 1', 'Lista 1', 2, 4, 4, 5, 'NINGUNA', 'L', 1);

/* Two working orders never saved, with lines and chosen exchanges. */
INSERT INTO ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID) VALUES (410, 403);
INSERT INTO ZORVAN_OVT_TEMP (ZORVAN_OVT_TEMP_ID, ZORVAN_OVT_TERMINAL_ID) VALUES (420, 403);
INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, ROL) VALUES (411, 410, 'J');
INSERT INTO ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_DET_ID, ZORVAN_OVT_TEMP_ID, ROL) VALUES (421, 420, 'N');
INSERT INTO ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID, COMPONENTE_ID, ART_INTERCAMBIO_ID) VALUES (411, 9, 10);

GRANT ALL ON ZORVAN_OVT_CONFIG TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_FOLDERS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_FOLDERS_DET TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_INTERCAMBIOS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP_DET TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP_DET_INTERCABIOS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TERMINALES TO ROLE USUARIO_MICROSIP;
GRANT EXECUTE ON PROCEDURE ZORVAN_OVT_PRINT TO ROLE USUARIO_MICROSIP;
GRANT USAGE ON SEQUENCE ZORVAN_OVT_ID TO ROLE USUARIO_MICROSIP;
)";

enum class Start { Version2, Version2WithCustomer, Version3 };

zvtest::DataFolder oldCompany(Start start) {
    const zvtest::DataFolder f = freshCompany(QStringLiteral("schema-upgrade"));
    auto d = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    db::Transaction t(*d);
    t.start();
    const QString script =
        QString::fromLatin1(kOldModule)
            .arg(start == Start::Version3 ? 3 : 2)
            .arg(start == Start::Version2 ? QString() : QStringLiteral("CLIENTE_ID INTEGER,"));
    db::ScriptRunner(*d, t).run(script);
    t.commit();
    return f;
}

// One start of a station: a new connection, the schema check, the connection closed.
MetadataCheck startStation(const zvtest::DataFolder& f, const QString& user = QStringLiteral("SYSDBA"),
                           const QString& password = {}) {
    Station s = Station::open(f.companyDb(zvtest::kCompanyDemo), user, password);
    const MetadataCheck r = schema::ValidarMetadatos(*s.db, *s.trans, user.toUpper());
    EXPECT_TRUE(s.trans->active());
    return r;
}

int version(db::Database& d) {
    return scalar(d,
                  QStringLiteral("SELECT VALOR_INT FROM ZORVAN_OVT_CONFIG WHERE CONFIGURACION = 'VERSION'"))
        .toInt();
}

int workingOrderRows(db::Database& d) {
    return count(d, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_TEMP")) +
           count(d, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_TEMP_DET")) +
           count(d, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_TEMP_DET_INTERCABIOS"));
}

} // namespace

// One step per start: 2 -> 3 silently, 3 -> 4, 4 -> 5 and 5 -> 6 with their message, then nothing.
TEST(SchemaUpgrade, OneStepPerStartUpToTheCurrentVersion) {
    const struct {
        const char* name;
        Start start;
        std::vector<Outcome> starts;
    } cases[] = {
        {"version 2",
         Start::Version2,
         {Outcome::UpgradedTo3, Outcome::UpgradedTo4, Outcome::UpgradedTo5, Outcome::UpgradedTo6,
          Outcome::Current}},
        {"version 2 whose working order has its customer already",
         Start::Version2WithCustomer,
         {Outcome::UpgradedTo3, Outcome::UpgradedTo4, Outcome::UpgradedTo5, Outcome::UpgradedTo6,
          Outcome::Current}},
        {"version 3",
         Start::Version3,
         {Outcome::UpgradedTo4, Outcome::UpgradedTo5, Outcome::UpgradedTo6, Outcome::Current}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const zvtest::DataFolder f = oldCompany(c.start);
        auto look = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
        for (const Outcome expected : c.starts) {
            const int before = version(*look);
            const MetadataCheck r = startStation(f);
            ASSERT_EQ(r.outcome, expected);
            EXPECT_FALSE(r.endsProgram);
            EXPECT_EQ(r.next, MetadataCheck::Next::None);
            switch (expected) {
            case Outcome::UpgradedTo3:
                EXPECT_FALSE(r.hasMessage());
                EXPECT_EQ(version(*look), 3);
                EXPECT_EQ(count(*look, QStringLiteral(
                                           "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME "
                                           "= 'ZORVAN_OVT_TEMP' AND RDB$FIELD_NAME = 'CLIENTE_ID'")),
                          1);
                EXPECT_EQ(workingOrderRows(*look), 5) << "version 3 keeps the working orders";
                break;
            case Outcome::UpgradedTo4:
            case Outcome::UpgradedTo5:
            case Outcome::UpgradedTo6:
                EXPECT_EQ(r.icon, messages::MessageIcon::Information);
                EXPECT_EQ(r.title, QStringLiteral("Actualización"));
                EXPECT_EQ(r.text, QStringLiteral("Actualización cargada..."));
                EXPECT_EQ(version(*look), before + 1);
                break;
            default:
                EXPECT_FALSE(r.hasMessage());
                EXPECT_EQ(version(*look), before);
            }
        }
        // The result is the current module, with the company's own settings and data kept.
        EXPECT_EQ(moduleObjects(*look), expectedObjects());
        EXPECT_EQ(configRows(*look), (QStringList{
                                         QStringLiteral("BOTONES|17|-|C"),
                                         QStringLiteral("CALC_DSCTOS|-|-|N"),
                                         QStringLiteral("COLOR_SELECCION|-|clRed|-"),
                                         QStringLiteral("CONSECUTIVO|1|-|-"),
                                         QStringLiteral("INTERCAMBIO_AUTO|-|-|S"),
                                         QStringLiteral("MOSTRAR_COMPONENTES|-|-|S"),
                                         QStringLiteral("MOSTRAR_DIALOGO_PRINT|-|-|N"),
                                         QStringLiteral("USA_CLAVE_VENDEDOR|-|-|N"),
                                         QStringLiteral("VERSION|6|-|-"),
                                         QStringLiteral("VISTA_PREVIA_TK|-|-|S"),
                                     }));
        EXPECT_EQ(column(*look, QStringLiteral("SELECT NOMBRE FROM ZORVAN_OVT_FOLDERS")),
                  QVariantList{"Bebidas"});
        EXPECT_EQ(count(*look, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_FOLDERS_DET")), 1);
        EXPECT_EQ(count(*look, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_INTERCAMBIOS")), 1);
        EXPECT_EQ(count(*look, QStringLiteral("SELECT COUNT(*) FROM ZORVAN_OVT_TERMINALES")), 1);
        EXPECT_EQ(look->genId(QStringLiteral("ZORVAN_OVT_ID")), 501) << "the generator goes on where it was";
        // Working orders not yet saved are lost with the rebuilt tables.
        EXPECT_EQ(workingOrderRows(*look), 0);
    }
}

// Without the rights to change the module's objects the step fails at its first statement,
// the version stays, and the next start by SYSDBA does the step.
TEST(SchemaUpgrade, UpgradeByAnErpUserFailsAndIsRetriedAtTheNextStart) {
    const zvtest::DataFolder f = oldCompany(Start::Version3);
    EXPECT_THROW(startStation(f, zvtest::kUserLimited, zvtest::kUserLimitedPass), db::Error);
    auto look = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    EXPECT_EQ(version(*look), 3);
    EXPECT_EQ(workingOrderRows(*look), 5);

    EXPECT_EQ(startStation(f).outcome, Outcome::UpgradedTo4);
    EXPECT_EQ(version(*look), 4);
}

namespace {

// Two kits sharing a component, each with exchanges of its own, the first with its exchange
// stored three times (as copying to every kit or two supervisors at once left it), and another
// substitute of the same component stored twice.
struct Repetidos {
    int combo1 = 0, combo2 = 0, refresco = 0, agua = 0, jugo = 0;
    int componenteCombo1 = 0; // the JUEGOS_DET row of the first kit
};

Repetidos repetidos(db::Database& d) {
    Repetidos r;
    db::Transaction t(d);
    t.start();
    zvtest::Mundo w(d, t);
    r.refresco = w.articulo({.nombre = QStringLiteral("UP Refresco")});
    r.agua = w.articulo({.nombre = QStringLiteral("UP Agua")});
    r.jugo = w.articulo({.nombre = QStringLiteral("UP Jugo")});
    r.combo1 = w.articulo({.nombre = QStringLiteral("UP Combo uno"), .juego = true, .almacenable = false});
    r.combo2 = w.articulo({.nombre = QStringLiteral("UP Combo dos"), .juego = true, .almacenable = false});
    r.componenteCombo1 = w.componente(r.combo1, {r.refresco, 1});
    w.componente(r.combo2, {r.refresco, 1});
    for (int i = 0; i < 3; ++i)
        w.intercambio(r.combo1, r.refresco, r.agua);
    w.intercambio(r.combo1, r.refresco, r.jugo);
    w.intercambio(r.combo2, r.refresco, r.jugo);
    w.intercambio(r.combo2, r.refresco, r.jugo);
    t.commit();
    return r;
}

QString triple(int kit, int componente, int sustituto) {
    return QStringLiteral("%1,%2,%3").arg(kit).arg(componente).arg(sustituto);
}

QStringList exchanges(db::Database& d) {
    QStringList out;
    for (const QVariant& v : column(d, QStringLiteral("SELECT ARTICULO_ID || ',' || COMPONENTE_ID || ',' || "
                                                      "INTERCAMBIO_ID FROM ZORVAN_OVT_INTERCAMBIOS")))
        out << v.toString();
    out.sort();
    return out;
}

} // namespace

// A version 4 database holding repeated exchanges: an ERP user's start leaves it as it is and
// sends the user to SYSDBA; SYSDBA's start keeps one row of each, makes repeats impossible and
// limits the kit trigger to the kit that loses its component.
TEST(SchemaUpgrade, Version4WithRepeatedExchangesIsMendedBySysdba) {
    const zvtest::DataFolder f = oldCompany(Start::Version3);
    ASSERT_EQ(startStation(f).outcome, Outcome::UpgradedTo4);
    auto look = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    const Repetidos r = repetidos(*look);
    const QStringList repeated = exchanges(*look);
    ASSERT_EQ(repeated.size(), 7);

    const MetadataCheck byUser = startStation(f, zvtest::kUserAll, zvtest::kUserAllPass);
    EXPECT_EQ(byUser.outcome, Outcome::Refused);
    EXPECT_EQ(byUser.text,
              QStringLiteral("ES NECESARIO ACTUALIZAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
    EXPECT_TRUE(byUser.endsProgram);
    EXPECT_EQ(version(*look), 4);
    EXPECT_EQ(exchanges(*look), repeated);

    const MetadataCheck bySysdba = startStation(f);
    EXPECT_EQ(bySysdba.outcome, Outcome::UpgradedTo5);
    EXPECT_EQ(bySysdba.title, QStringLiteral("Actualización"));
    EXPECT_EQ(bySysdba.text, QStringLiteral("Actualización cargada..."));
    EXPECT_EQ(version(*look), 5);
    QStringList mended{QStringLiteral("8,9,10"), triple(r.combo1, r.refresco, r.agua),
                       triple(r.combo1, r.refresco, r.jugo), triple(r.combo2, r.refresco, r.jugo)};
    mended.sort();
    EXPECT_EQ(exchanges(*look), mended);
    EXPECT_THROW(zvtest::exec(*look,
                              QStringLiteral("INSERT INTO ZORVAN_OVT_INTERCAMBIOS VALUES (:K, :C, :S)"),
                              {{QStringLiteral("K"), r.combo2},
                               {QStringLiteral("C"), r.refresco},
                               {QStringLiteral("S"), r.jugo}}),
                 db::Error);

    // The ERP takes the component out of the first kit: the second keeps its exchange.
    zvtest::exec(*look, QStringLiteral("DELETE FROM JUEGOS_DET WHERE JUEGO_DET_ID = :ID"),
                 {{QStringLiteral("ID"), r.componenteCombo1}});
    QStringList kept{QStringLiteral("8,9,10"), triple(r.combo2, r.refresco, r.jugo)};
    kept.sort();
    EXPECT_EQ(exchanges(*look), kept);

    EXPECT_EQ(startStation(f).outcome, Outcome::UpgradedTo6);
    EXPECT_EQ(moduleObjects(*look), expectedObjects());
    EXPECT_EQ(startStation(f).outcome, Outcome::Current);
}

namespace {

// A version 5 database as shops have it: module users and seller PINs in clear, readable and
// writable by every ERP user, and built by a release whose installer made no index of the order
// lines by order nor of the folder articles by folder.
zvtest::DataFolder version5WithClearPasswords() {
    const zvtest::DataFolder f = oldCompany(Start::Version3);
    EXPECT_EQ(startStation(f).outcome, Outcome::UpgradedTo4);
    EXPECT_EQ(startStation(f).outcome, Outcome::UpgradedTo5);
    auto d = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
    for (const char* sql : {
             "DROP INDEX IX_ZORVAN_OVT_FOLDERS_DET_FLDR",
             "DROP INDEX IX_ZORVAN_OVT_TEMP_DET_TEMP",
             // id, name, password, then the flags config, mod_formas, config_inter, reimprimir,
             // usuarios, folders, vendedores
             "INSERT INTO ZORVAN_OVT_USUARIOS VALUES (801, 'ANA', 'a1B2', 'S', 'N', 'N', 'N', 'S', 'N', 'N')",
             "INSERT INTO ZORVAN_OVT_USUARIOS VALUES (802, 'BETO', '', 'S', 'S', 'S', 'S', 'S', 'S', 'S')",
             "INSERT INTO ZORVAN_OVT_USUARIOS VALUES (803, 'CARLOS', 'a1B2', 'N', 'N', 'N', 'N', 'N', 'N', "
             "'S')",
             "INSERT INTO ZORVAN_OVT_VENDEDORES VALUES (901, 'Luis', 42, 'S')",
             "INSERT INTO ZORVAN_OVT_VENDEDORES VALUES (902, 'Olga', NULL, 'S')",
         })
        exec(*d, QLatin1String(sql));
    return f;
}

// Runs the first `n` statements of an upgrade script as the upgrade does, then stops, as a crash
// or a lost connection would stop it.
void runFirst(db::Database& d, const QString& script, size_t n) {
    const auto all = db::ScriptRunner::parse(script);
    db::Transaction t(d);
    t.start();
    for (size_t i = 0; i < n && i < all.size(); ++i)
        schema::runResumable(d, t, QStringLiteral("SET TERM ^ ;\n") + all[i].sql + QStringLiteral("\n^\n"));
    t.commit();
}

} // namespace

// SYSDBA's start takes version 5 to 6: the clear passwords become salted keys that only the
// module's procedures read, the role loses the users, the sellers' PINs and ALTER ANY SEQUENCE,
// the missing indexes are made; logins and PINs go on working for the station's ERP users. An
// upgrade cut short at any point is finished by the next start.
TEST(SchemaUpgrade, Version5WithClearPasswordsKeepsNoSecretReadable) {
    const size_t pasos = db::ScriptRunner::parse(schema::version6Script()).size();
    const struct {
        const char* name;
        size_t statements; // of the version 6 script run before the cut
        bool secretsWritten;
    } cases[] = {
        {"in one go", 0, false},
        {"cut after taking the rights back", 3, false},
        {"cut halfway", pasos / 2, false},
        {"cut after the secrets were written", pasos, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const zvtest::DataFolder f = version5WithClearPasswords();
        auto look = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
        {
            // Version 5: every ERP user reads the passwords in clear.
            auto maria = zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited,
                                         zvtest::kUserLimitedPass);
            EXPECT_EQ(
                scalar(*maria, QStringLiteral("SELECT PASS FROM ZORVAN_OVT_USUARIOS WHERE USUARIO = 'ANA'"))
                    .toString(),
                QStringLiteral("a1B2"));
        }
        runFirst(*look, schema::version6Script(), c.statements);
        if (c.secretsWritten) {
            db::Transaction t(*look);
            t.start();
            schema::guardarClave(*look, t, schema::TipoClave::Usuario, 801, QStringLiteral("a1B2"));
            t.commit();
        }

        // Until SYSDBA has done it, ERP users are sent to SYSDBA and change nothing.
        const MetadataCheck byUser = startStation(f, zvtest::kUserAll, zvtest::kUserAllPass);
        EXPECT_EQ(byUser.outcome, Outcome::Refused);
        EXPECT_EQ(byUser.text,
                  QStringLiteral("ES NECESARIO ACTUALIZAR METADATOS, ACCEDA CON EL USUARIO SYSDBA."));
        EXPECT_EQ(version(*look), 5);

        const MetadataCheck r = startStation(f);
        EXPECT_EQ(r.outcome, Outcome::UpgradedTo6);
        EXPECT_EQ(r.text, QStringLiteral("Actualización cargada..."));
        EXPECT_EQ(version(*look), 6);
        EXPECT_EQ(moduleObjects(*look), expectedObjects());

        // Stored as salted keys: no password in clear, no two alike although ANA and CARLOS share
        // theirs; an empty password and a missing PIN got none.
        const QVariantList claves = column(
            *look,
            QStringLiteral("SELECT TIPO || ID || ':' || CLAVE FROM ZORVAN_OVT_CLAVES ORDER BY TIPO, ID"));
        ASSERT_EQ(claves.size(), 3);
        EXPECT_TRUE(claves[0].toString().startsWith(QStringLiteral("U801:")));
        EXPECT_TRUE(claves[1].toString().startsWith(QStringLiteral("U803:")));
        EXPECT_TRUE(claves[2].toString().startsWith(QStringLiteral("V901:")));
        EXPECT_NE(claves[0].toString().mid(5), claves[1].toString().mid(5));
        for (const QVariant& v : claves)
            EXPECT_FALSE(v.toString().contains(QStringLiteral("a1B2")) ||
                         v.toString().endsWith(QStringLiteral(":42")));

        auto maria = zvtest::connect(f.companyDb(zvtest::kCompanyDemo), zvtest::kUserLimited,
                                     zvtest::kUserLimitedPass);
        for (const char* sql : {"SELECT PASS FROM ZORVAN_OVT_USUARIOS", "SELECT * FROM ZORVAN_OVT_USUARIOS",
                                "SELECT PASS FROM ZORVAN_OVT_VENDEDORES", "SELECT * FROM ZORVAN_OVT_CLAVES",
                                "ALTER SEQUENCE ZORVAN_OVT_ID RESTART WITH 1"}) {
            SCOPED_TRACE(sql);
            EXPECT_THROW(exec(*maria, QLatin1String(sql)), db::Error);
        }

        // The station, logged in as an ERP user, still checks them.
        db::Transaction t(*maria);
        t.start();
        const staff::UsuarioModulo ana{801, QStringLiteral("ANA")};
        const staff::UsuarioModulo beto{802, QStringLiteral("BETO")};
        EXPECT_EQ(
            staff::verificar(*maria, t, &ana, QStringLiteral("a1B2"), QStringLiteral("USUARIOS")).veredicto,
            staff::Veredicto::Concedido);
        EXPECT_EQ(
            staff::verificar(*maria, t, &ana, QStringLiteral("A1B2"), QStringLiteral("USUARIOS")).veredicto,
            staff::Veredicto::ClaveIncorrecta);
        EXPECT_EQ(
            staff::verificar(*maria, t, &ana, QStringLiteral("a1B2"), QStringLiteral("FOLDERS")).veredicto,
            staff::Veredicto::Denegado);
        EXPECT_EQ(staff::verificar(*maria, t, &beto, QString(), QStringLiteral("USUARIOS")).veredicto,
                  staff::Veredicto::ClaveIncorrecta);
        EXPECT_TRUE(staff::verificarClaveVendedor(*maria, t, 901, 42).aceptada());
        EXPECT_FALSE(staff::verificarClaveVendedor(*maria, t, 901, 43).aceptada());
        EXPECT_FALSE(staff::verificarClaveVendedor(*maria, t, 902, 0).aceptada());
        t.commit();

        EXPECT_EQ(startStation(f, zvtest::kUserAll, zvtest::kUserAllPass).outcome, Outcome::Current);
    }
}

/*
 * Assembles the module's SQL scripts as text from shared fragments: table definitions, keys,
 * indexes, triggers, and the two procedures with either an empty or a full body. Each script
 * accessor builds its text on the first call, keeps it in a function-local static and returns a
 * reference to it. Triggers and procedure bodies contain semicolons, so the scripts switch the
 * statement terminator to ^ around them, and any fragment ending in END^ must sit inside such a
 * block. Procedures are first created as empty shells, and they get their real bodies only after
 * the tables those bodies read exist.
 */
#include "schema/Scripts.h"

// The scripts share their pieces: the installation and the version 4 upgrade must create
// the same tables, triggers and procedures, so each piece is written once here.
namespace schema {
namespace {

// Header of the discount procedure, ending at AS. It needs a verb such as CREATE PROCEDURE before
// it and a body after it, either kShellBody or kDscto_Body.
const char* const kDscto_Params = R"(ZORVAN_OVT_GET_DSCTO_ART (
    V_CLIENTE_ID INTEGER,
    V_ARTICULO_ID INTEGER,
    V_FECHA DATE,
    V_HORA TIME,
    V_UNIDADES NUMERIC(18,5))
RETURNS (
    PRECIO_UNITARIO NUMERIC(18,6),
    NOMBRE_PRECIO VARCHAR(30),
    DESCUENTO NUMERIC(9,6))
AS
)";

// Header of the ticket procedure: one output row per printed row, with the sale header columns
// repeated on each. Its body computes IMPORTE_TOT_SIN_IMPTO as units times unit price (3 units at
// 12.50 give 37.50), TOTAL as net amount plus taxes, SUBTOTAL as the net amount alone, and
// VENDEDOR as the first three characters of the seller's name. Like kDscto_Params it ends at AS.
const char* const kPrint_Params = R"(ZORVAN_OVT_PRINT (
    V_DOCTO_PV_ID INTEGER)
RETURNS (
    NOMBRE_EMPRESA VARCHAR(100),
    RFC_EMPRESA VARCHAR(18),
    DIRECCION_EMPRESA TYPE OF MEMO,
    FOLIO VARCHAR(9),
    FECHA DATE,
    HORA TIME,
    CAJA VARCHAR(50),
    CAJERO VARCHAR(100),
    VENDEDOR VARCHAR(50),
    CLIENTE VARCHAR(200),
    DOMICILIO VARCHAR(400),
    SUBTOTAL NUMERIC(18,6),
    IVA NUMERIC(18,6),
    TOTAL NUMERIC(18,6),
    CLAVE_ARTICULO VARCHAR(20),
    ARTICULO VARCHAR(200),
    UNIDAD_VENTA VARCHAR(20),
    UNIDADES NUMERIC(18,6),
    PRECIO_UNITARIO NUMERIC(18,6),
    PRECIO_UNITARIO_IMPTO NUMERIC(18,6),
    IMPORTE_TOT_SIN_IMPTO NUMERIC(18,6),
    PRECIO_TOTAL_NETO NUMERIC(18,6),
    NOTAS TYPE OF MEMO,
    PCTJE_DSCTO NUMERIC(9,6),
    ROL CHAR(1),
    COMPONENTE VARCHAR(200),
    UNI_MED_COMP VARCHAR(20),
    UNIDADES_COMP NUMERIC(18,6),
    NOTA_COMPONENTE TYPE OF MEMO)
AS
)";

// Body that returns one row with every output null. It lets a procedure name exist before the
// tables its real body reads.
const char* const kShellBody = R"(BEGIN
  SUSPEND;
END^
)";

// GET_DSCTO_ART hands back eight values. Only the first three become outputs; FUE_TOPADO and the
// last five go into local variables and are dropped, with DUMMY_NUM taking three of them in turn.
const char* const kDscto_Body = R"(DECLARE VARIABLE FUE_TOPADO CHAR(1);
DECLARE VARIABLE DUMMY_NUM NUMERIC(9,6);
DECLARE VARIABLE DUMMY_BOL BOOLEAN;
BEGIN
  /* The ERP's discount rules, reduced to the three values the station prices with. */
  EXECUTE PROCEDURE GET_DSCTO_ART :V_CLIENTE_ID, :V_ARTICULO_ID, :V_FECHA, :V_HORA, :V_UNIDADES
    RETURNING_VALUES :PRECIO_UNITARIO, :NOMBRE_PRECIO, :DESCUENTO, :FUE_TOPADO,
                     :DUMMY_NUM, :DUMMY_NUM, :DUMMY_NUM, :DUMMY_BOL;
  SUSPEND;
END^
)";

// A kit line gives one row per component, then its own row; a plain line one row.
// The component columns are emptied before every line row, so a line never reports the
// component of an earlier kit.
const char* const kPrint_Body = R"(DECLARE VARIABLE ARTICULO_ID INTEGER;
DECLARE VARIABLE CLIENTE_ID INTEGER;
DECLARE VARIABLE DETALLE_ID INTEGER;
BEGIN
  SELECT D.NOMBRE, D.RFC, D.CALLE FROM DATOS_EMPRESA D INTO :NOMBRE_EMPRESA, :RFC_EMPRESA, :DIRECCION_EMPRESA;

  SELECT V.FOLIO, V.FECHA, V.HORA, C.NOMBRE, CJ.NOMBRE, left(VE.NOMBRE,3), V.CLIENTE_ID, V.TOTAL_IMPUESTOS + V.IMPORTE_NETO, V.IMPORTE_NETO, V.TOTAL_IMPUESTOS FROM DOCTOS_PV V INNER JOIN CAJAS C ON C.CAJA_ID = V.CAJA_ID INNER JOIN CAJEROS CJ ON CJ.CAJERO_ID = V.CAJERO_ID INNER JOIN VENDEDORES VE ON VE.VENDEDOR_ID = V.VENDEDOR_ID WHERE V.DOCTO_PV_ID = :V_DOCTO_PV_ID INTO :FOLIO, :FECHA, :HORA, :CAJA, :CAJERO, :VENDEDOR, :CLIENTE_ID, :TOTAL, :SUBTOTAL, :IVA;

  FOR SELECT VD.CLAVE_ARTICULO, VD.ARTICULO_ID, VD.UNIDADES, VD.PRECIO_UNITARIO, VD.PRECIO_UNITARIO_IMPTO, VD.PRECIO_TOTAL_NETO, VD.NOTAS, VD.PCTJE_DSCTO, VD.DOCTO_PV_DET_ID, VD.ROL FROM DOCTOS_PV_DET VD WHERE VD.DOCTO_PV_ID = :V_DOCTO_PV_ID AND VD.ROL <> 'C' ORDER BY VD.POSICION
      INTO :CLAVE_ARTICULO, :ARTICULO_ID, :UNIDADES, :PRECIO_UNITARIO, :PRECIO_UNITARIO_IMPTO, :PRECIO_TOTAL_NETO, :NOTAS, :PCTJE_DSCTO, :DETALLE_ID, :ROL
  DO
  BEGIN
    IMPORTE_TOT_SIN_IMPTO = UNIDADES * PRECIO_UNITARIO;

    SELECT AC.NOMBRE, AC.UNIDAD_VENTA FROM ARTICULOS AC WHERE AC.ARTICULO_ID = :ARTICULO_ID INTO :ARTICULO, :UNIDAD_VENTA;

    IF (ROL = 'J') THEN
    BEGIN
      FOR SELECT AC.NOMBRE, AC.UNIDAD_VENTA, SD.UNIDADES, SD.NOTAS FROM SUB_MOVTOS_PV S LEFT JOIN DOCTOS_PV_DET SD ON SD.DOCTO_PV_DET_ID= S.SUB_MOVTO_PV_ID LEFT JOIN ARTICULOS AC ON AC.ARTICULO_ID =SD.ARTICULO_ID WHERE S.DOCTO_PV_DET_ID = :DETALLE_ID
          INTO :COMPONENTE, :UNI_MED_COMP, :UNIDADES_COMP, :NOTA_COMPONENTE
      DO
        SUSPEND;
    END

    COMPONENTE = NULL;
    UNI_MED_COMP = NULL;
    UNIDADES_COMP = NULL;
    NOTA_COMPONENTE = NULL;
    SUSPEND;
  END
END^
)";

// Wraps both shells in their own ^ block and restores the ; terminator, so the result can sit
// between ordinary statements. The install passes CREATE PROCEDURE. The version 4 upgrade passes
// CREATE OR ALTER PROCEDURE, which also succeeds where the procedures already exist.
QString shells(const char* verb) {
    return QStringLiteral("SET TERM ^ ;\n\n") + QLatin1String(verb) + QLatin1Char(' ') +
           QLatin1String(kDscto_Params) + QLatin1String(kShellBody) + QLatin1Char('\n') +
           QLatin1String(verb) + QLatin1Char(' ') + QLatin1String(kPrint_Params) + QLatin1String(kShellBody) +
           QStringLiteral("\nSET TERM ; ^\n");
}

// Inside a "SET TERM ^" block.
QString fullProcedures(const char* verb) {
    // Emits no SET TERM of its own, so the caller must open the ^ block before this text and close
    // it after. The END^ that ends the first body separates the two procedures.
    return QLatin1String(verb) + QLatin1Char(' ') + QLatin1String(kDscto_Params) +
           QLatin1String(kDscto_Body) + QLatin1Char('\n') + QLatin1String(verb) + QLatin1Char(' ') +
           QLatin1String(kPrint_Params) + QLatin1String(kPrint_Body);
}

// Each setting is one row keyed by CONFIGURACION (the primary key is added in the install script).
// A row fills whichever of the three value columns its setting uses and leaves the others null.
const char* const kTableConfig = R"(CREATE TABLE ZORVAN_OVT_CONFIG (
    CONFIGURACION  VARCHAR(30) NOT NULL,
    VALOR_INT      INTEGER,
    VALOR_STR      VARCHAR(50),
    VALOR_CHR      CHAR(1)
);
)";

const char* const kTableFolders = R"(CREATE TABLE ZORVAN_OVT_FOLDERS (
    ZORVAN_OVT_FOLDERS_ID  INTEGER NOT NULL,
    NOMBRE                 VARCHAR(50),
    POSICION               INTEGER
);
)";

const char* const kTableFoldersDet = R"(CREATE TABLE ZORVAN_OVT_FOLDERS_DET (
    ZORVAN_OVT_FOLDERS_DET_ID  INTEGER NOT NULL,
    ZORVAN_OVT_FOLDERS_ID      INTEGER,
    ARTICULO_ID                INTEGER
);
)";

const char* const kTableIntercambios = R"(CREATE TABLE ZORVAN_OVT_INTERCAMBIOS (
    ARTICULO_ID     INTEGER,
    COMPONENTE_ID   INTEGER,
    INTERCAMBIO_ID  INTEGER
);
)";

const char* const kTableTemp = R"(CREATE TABLE ZORVAN_OVT_TEMP (
    ZORVAN_OVT_TEMP_ID      INTEGER NOT NULL,
    ZORVAN_OVT_TERMINAL_ID  INTEGER,
    CLIENTE_ID              INTEGER,
    VENDEDOR_ID             INTEGER,
    IMPORTE_NETO            NUMERIC(15,2),
    TOTAL_IMPUESTOS         NUMERIC(15,2),
    FOLIO                   VARCHAR(9)
);
)";

const char* const kTableTempDet = R"(CREATE TABLE ZORVAN_OVT_TEMP_DET (
    ZORVAN_OVT_TEMP_DET_ID  INTEGER NOT NULL,
    ZORVAN_OVT_TEMP_ID      INTEGER,
    CLAVE_ARTICULO          VARCHAR(20),
    ARTICULO_ID             INTEGER,
    UNIDADES                NUMERIC(18,5),
    PRECIO_UNITARIO         NUMERIC(18,6),
    PRECIO_UNITARIO_IMPTO   NUMERIC(18,6),
    PCTJE_DSCTO             NUMERIC(15,2),
    PRECIO_TOTAL_NETO       NUMERIC(15,2),
    VENDEDOR_ID             INTEGER,
    PCTJE_COMIS             NUMERIC(9,6),
    ROL                     CHAR(1),
    NOTAS                   MEMO,
    POSICION                INTEGER
);
)";

const char* const kTableTempDetIntercabios = R"(CREATE TABLE ZORVAN_OVT_TEMP_DET_INTERCABIOS (
    ZORVAN_OVT_TEMP_DET_ID  INTEGER,
    COMPONENTE_ID           INTEGER,
    ART_INTERCAMBIO_ID      INTEGER,
    UNIDADES                NUMERIC(18,5),
    NOTAS                   MEMO
);
)";

const char* const kTableTerminales = R"(CREATE TABLE ZORVAN_OVT_TERMINALES (
    ZORVAN_OVT_TERMINAL_ID  INTEGER NOT NULL,
    CAJA                    VARCHAR(50) NOT NULL,
    CAJERO                  VARCHAR(50),
    PRECIO_EMPRESA          VARCHAR(50),
    PANEL_FLDR_FILA         INTEGER,
    PANEL_FLDR_COLUMNA      INTEGER,
    PANEL_PROD_FILA         INTEGER,
    PANEL_PROD_COLUMNA      INTEGER,
    IMPRESORA               VARCHAR(400),
    ESTATUS                 CHAR(1),
    NUM_COPIAS              INTEGER
);
)";

const char* const kTableUsuarios = R"(CREATE TABLE ZORVAN_OVT_USUARIOS (
    ZORVAN_OVT_US_ID  INTEGER NOT NULL,
    USUARIO           VARCHAR(20),
    PASS              VARCHAR(8),
    CONFIG            CHAR(1),
    MOD_FORMAS        CHAR(1),
    CONFIG_INTER      CHAR(1),
    REIMPRIMIR        CHAR(1),
    USUARIOS          CHAR(1),
    FOLDERS           CHAR(1),
    VENDEDORES        CHAR(1)
);
)";

const char* const kTableVendedores = R"(CREATE TABLE ZORVAN_OVT_VENDEDORES (
    ZORVAN_VED_ID  INTEGER NOT NULL,
    VENDEDOR       VARCHAR(50),
    PASS           INTEGER,
    ACTIVO         CHAR(1)
);
)";

// Named keys of the two working-order tables. They are shared by the install and the version 4
// rebuild, which creates those tables again without keys.
const char* const kKeysTemp =
    R"(ALTER TABLE ZORVAN_OVT_TEMP ADD CONSTRAINT PK_ZORVAN_OVT_TEMP PRIMARY KEY (ZORVAN_OVT_TEMP_ID);
ALTER TABLE ZORVAN_OVT_TEMP_DET ADD CONSTRAINT PK_ZORVAN_OVT_TEMP_DET PRIMARY KEY (ZORVAN_OVT_TEMP_DET_ID);
)";

// Lines and exchange rows are read by their order and line; without these every command of an
// open order scans the shop's whole history of saved orders.
const char* const kIndexesTemp =
    R"(CREATE INDEX IX_ZORVAN_OVT_TEMP_DET_TEMP ON ZORVAN_OVT_TEMP_DET (ZORVAN_OVT_TEMP_ID);
CREATE INDEX IX_ZORVAN_OVT_TEMP_DET_INTERC ON ZORVAN_OVT_TEMP_DET_INTERCABIOS (ZORVAN_OVT_TEMP_DET_ID);
)";
// Opening a folder reads its articles by folder.
const char* const kIndexFoldersDet =
    "CREATE INDEX IX_ZORVAN_OVT_FOLDERS_DET_FLDR ON ZORVAN_OVT_FOLDERS_DET (ZORVAN_OVT_FOLDERS_ID);\n";

// These constraints carry no name of their own, so the database picks one. A resumed run
// recognises them only by the table already having a primary key.
const char* const kKeysUsers = R"(ALTER TABLE ZORVAN_OVT_USUARIOS ADD PRIMARY KEY (ZORVAN_OVT_US_ID);
ALTER TABLE ZORVAN_OVT_VENDEDORES ADD PRIMARY KEY (ZORVAN_VED_ID);
)";

// Inside a "SET TERM ^" block.
const char* const kTriggerFoldersDet = R"(/* Trigger: ZORVAN_OVT_FOLDERS_DET_BI */
CREATE TRIGGER ZORVAN_OVT_FOLDERS_DET_BI FOR ZORVAN_OVT_FOLDERS_DET
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ZORVAN_OVT_FOLDERS_DET_ID = -1) THEN
    NEW.ZORVAN_OVT_FOLDERS_DET_ID = GEN_ID(ZORVAN_OVT_ID,1);
END^

/* Trigger: ZORVAN_OVT_JUEGOS_DET_BD0 */
CREATE TRIGGER ZORVAN_OVT_JUEGOS_DET_BD0 FOR JUEGOS_DET
ACTIVE BEFORE DELETE POSITION 0
AS
)";

// The exchanges of a component belong to one kit: they go when the component leaves that kit
// (its last row there), and the same component in other kits keeps its own.
const char* const kJuegosDetBody = R"(BEGIN
  IF ((SELECT COUNT(*) FROM JUEGOS_DET J WHERE J.ARTICULO_ID = OLD.ARTICULO_ID
       AND J.COMPONENTE_ID = OLD.COMPONENTE_ID) <= 1) THEN
    DELETE FROM zorvan_ovt_intercambios I
      WHERE I.ARTICULO_ID = OLD.ARTICULO_ID AND I.componente_id = OLD.componente_id;
END^
)";

// One row per kit, component and substitute; a second one would offer the substitute twice.
const char* const kUniqueIntercambios =
    "CREATE UNIQUE INDEX UQ_ZORVAN_OVT_INTERCAMBIOS ON ZORVAN_OVT_INTERCAMBIOS (ARTICULO_ID, "
    "COMPONENTE_ID, INTERCAMBIO_ID);\n";

// Deleting an order deletes its lines. Each line delete fires the second trigger, which removes
// that line's exchange rows, so one DELETE on ZORVAN_OVT_TEMP clears the order from all three
// tables.
const char* const kTriggersTemp = R"(/* Trigger: ZORVAN_OVT_TEMP_BD0 */
CREATE TRIGGER ZORVAN_OVT_TEMP_BD0 FOR ZORVAN_OVT_TEMP
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM ZORVAN_OVT_TEMP_DET WHERE ZORVAN_OVT_TEMP_ID = OLD.zorvan_ovt_temp_id;
END^

/* Trigger: ZORVAN_OVT_TEMP_DET_BD0 */
CREATE TRIGGER ZORVAN_OVT_TEMP_DET_BD0 FOR ZORVAN_OVT_TEMP_DET
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  DELETE FROM zorvan_ovt_temp_det_intercabios WHERE ZORVAN_OVT_TEMP_DET_ID = OLD.zorvan_ovt_temp_det_id;
END^
)";

// Plain ; statements, so callers place this after the ^ block is closed. Both procedures, every
// table and the generator must already exist when it runs.
const char* const kGrants = R"(GRANT ALL ON ZORVAN_OVT_CONFIG TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_FOLDERS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_FOLDERS_DET TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_INTERCAMBIOS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP_DET TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TEMP_DET_INTERCABIOS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_TERMINALES TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_USUARIOS TO ROLE USUARIO_MICROSIP;
GRANT ALL ON ZORVAN_OVT_VENDEDORES TO ROLE USUARIO_MICROSIP;
GRANT EXECUTE ON PROCEDURE ZORVAN_OVT_GET_DSCTO_ART TO ROLE USUARIO_MICROSIP;
GRANT EXECUTE ON PROCEDURE ZORVAN_OVT_PRINT TO ROLE USUARIO_MICROSIP;
GRANT USAGE ON SEQUENCE ZORVAN_OVT_ID TO ROLE USUARIO_MICROSIP;
GRANT ALTER ANY SEQUENCE TO ROLE USUARIO_MICROSIP;
)";

// Converts each byte to one character; every fragment in this file is plain ASCII.
QString l1(const char* s) {
    return QLatin1String(s);
}

// The order matters: shells, tables, keys and indexes, triggers, then bodies. The unique exchange
// index is created directly here, because a new table holds no repeated rows. This script writes
// no configuration row at all. The VERSION row comes from permissionsScript, which runs
// afterwards, so a database stopped partway through this script still has no version.
QString buildInstall() {
    QString s;
    // Creating the generator and then setting it to 1 makes 1 its current value. On a rerun the
    // SET is left out once the generator has reached that value, so ids already handed out are
    // never reused.
    s += l1(R"(/******************************************************************************/
/*        Zorvan Velquor - objetos del modulo en la base de la empresa         */
/******************************************************************************/

SET SQL DIALECT 3;

/* Generador de ids del modulo: el primer valor que entrega es 2 */
CREATE GENERATOR ZORVAN_OVT_ID START WITH 0 INCREMENT BY 1;
SET GENERATOR ZORVAN_OVT_ID TO 1;

/* Procedimientos vacios; las tablas y triggers se crean antes de sus cuerpos */
)");
    s += shells("CREATE PROCEDURE");
    s += l1("\n/* Tablas */\n\n");
    // Creates every table in one pass, ahead of any key, index or trigger that names one of them.
    for (const char* t :
         {kTableConfig, kTableFolders, kTableFoldersDet, kTableIntercambios, kTableTemp, kTableTempDet,
          kTableTempDetIntercabios, kTableTerminales, kTableUsuarios, kTableVendedores})
        s += l1(t) + QLatin1Char('\n');
    s += l1(R"(/* Llaves primarias */

ALTER TABLE ZORVAN_OVT_CONFIG ADD CONSTRAINT PK_ZORVAN_OVT_CONFIG PRIMARY KEY (CONFIGURACION);
ALTER TABLE ZORVAN_OVT_FOLDERS ADD CONSTRAINT PK_ZORVAN_OVT_FOLDERS PRIMARY KEY (ZORVAN_OVT_FOLDERS_ID);
ALTER TABLE ZORVAN_OVT_FOLDERS_DET ADD CONSTRAINT PK_ZORVAN_OVT_FOLDERS_DET PRIMARY KEY (ZORVAN_OVT_FOLDERS_DET_ID);
)");
    s += l1(kKeysTemp);
    s += l1(kIndexesTemp) + l1(kIndexFoldersDet);
    // The terminal key has two columns, so one ZORVAN_OVT_TERMINAL_ID may appear once for each
    // distinct CAJA.
    s += l1("ALTER TABLE ZORVAN_OVT_TERMINALES ADD CONSTRAINT PK_ZORVAN_OVT_TERMINALES PRIMARY KEY "
            "(ZORVAN_OVT_TERMINAL_ID, CAJA);\n");
    s += l1(kKeysUsers);
    s += l1(kUniqueIntercambios);
    // Opens the ^ block. It stays open through the triggers and the procedure bodies and is closed
    // only after them.
    s += l1("\n/* Triggers */\n\nSET TERM ^ ;\n\n");
    // kTriggerFoldersDet stops at the AS of the JUEGOS_DET trigger, so kJuegosDetBody must follow
    // it directly. That body counts in BEFORE DELETE, while the doomed row still counts. A
    // component listed twice in one kit gives 2 on the first delete, so its exchanges stay, and 1
    // on the second, so they go.
    s += l1(kTriggerFoldersDet) + l1(kJuegosDetBody) + QLatin1Char('\n') + l1(kTriggersTemp);
    s += l1("\n/* Cuerpos de los procedimientos */\n\n");
    // ALTER rather than CREATE, because the shells made at the top already own these names. The
    // bodies replace them now that every table they read exists.
    s += fullProcedures("ALTER PROCEDURE");
    s += l1("\nSET TERM ; ^\n");
    return s;
}

// Runs after installScript. VERSION is stored as 5, so from then on ValidarMetadatos treats the
// installed database as version 5. CONFIGURACION is the primary key, so a repeated INSERT would
// fail; a resumed run depends on already stored keys being left out.
QString buildPermissions() {
    QString s = l1(R"(/* Configuracion inicial del modulo */

INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('VERSION', 5, NULL, NULL);
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('CONSECUTIVO', 1, NULL, NULL);
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('BOTONES', 0, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('COLOR_SELECCION', NULL, '$000080FF', NULL);
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('VISTA_PREVIA_TK', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('MOSTRAR_DIALOGO_PRINT', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('CALC_DSCTOS', NULL, NULL, 'S');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('INTERCAMBIO_AUTO', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('MOSTRAR_COMPONENTES', NULL, NULL, 'N');
INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_INT, VALOR_STR, VALOR_CHR) VALUES ('USA_CLAVE_VENDEDOR', NULL, NULL, 'N');

/* Permisos para los usuarios del ERP */

)");
    s += l1(kGrants);
    return s;
}

// Drops and recreates only the three working-order tables, and adds the user and seller tables;
// every other module table keeps its rows. Each drop of a trigger comes before the drop of the
// table that trigger deletes from.
QString buildVersion4() {
    QString s = l1(R"(/******************************************************************************/
/*        Zorvan Velquor - actualizacion de los objetos a la version 4         */
/******************************************************************************/

/* Las ordenes de trabajo se rehacen: las no guardadas se pierden */
DROP TRIGGER ZORVAN_OVT_TEMP_DET_BD0;
DROP TABLE ZORVAN_OVT_TEMP_DET_INTERCABIOS;
DROP TRIGGER ZORVAN_OVT_TEMP_BD0;
DROP TABLE ZORVAN_OVT_TEMP_DET;
DROP TABLE ZORVAN_OVT_TEMP;

SET SQL DIALECT 3;

)");
    s += shells("CREATE OR ALTER PROCEDURE");
    s += l1("\n/* Tablas */\n\n");
    for (const char* t :
         {kTableTemp, kTableTempDet, kTableTempDetIntercabios, kTableUsuarios, kTableVendedores})
        s += l1(t) + QLatin1Char('\n');
    // Only VALOR_CHR is given, so VALOR_INT and VALOR_STR stay null, matching the same key's row
    // in a fresh installation.
    s += l1(
        "INSERT INTO ZORVAN_OVT_CONFIG (CONFIGURACION, VALOR_CHR) VALUES ('USA_CLAVE_VENDEDOR', 'N');\n\n");
    s += l1("/* Llaves primarias */\n\n");
    // Also adds the folder-articles index to a table that survives the upgrade. The unique
    // exchange index is left for version 5, whose caller first deletes the repeated rows.
    s += l1(kKeysTemp) + l1(kIndexesTemp) + l1(kIndexFoldersDet) + l1(kKeysUsers);
    s += l1("\n/* Triggers */\n\nSET TERM ^ ;\n\n");
    s += l1(kTriggersTemp);
    s += l1("\n/* Cuerpos de los procedimientos */\n\n");
    // CREATE OR ALTER gives the real bodies to the procedures, whether they existed before this
    // script or were created by the shells above.
    s += fullProcedures("CREATE OR ALTER PROCEDURE");
    s += l1("\nSET TERM ; ^\n\n/* Permisos para los usuarios del ERP */\n\n");
    // The full grant list is reused, covering the recreated tables, the new tables and the ones
    // left untouched alike.
    s += l1(kGrants);
    return s;
}

// Creates the unique index, then reuses the install's JUEGOS_DET trigger body under an ALTER
// header. The index fails if repeated rows remain; upgradeTo5 deletes them and commits before
// running this script.
QString buildVersion5() {
    QString s = l1(R"(/******************************************************************************/
/*        Zorvan Velquor - actualizacion de los objetos a la version 5         */
/******************************************************************************/

)");
    s += l1(kUniqueIntercambios);
    s += l1("\n/* Los intercambios de un componente se borran solo en su juego */\n\nSET TERM ^ ;\n\n");
    s += l1(R"(ALTER TRIGGER ZORVAN_OVT_JUEGOS_DET_BD0
ACTIVE BEFORE DELETE POSITION 0
AS
)");
    s += l1(kJuegosDetBody);
    s += l1("\nSET TERM ; ^\n");
    return s;
}

} // namespace

// Built on the first call and kept for the life of the program. C++ runs that first build once
// even if several threads call together, and every later call returns the same string.
const QString& installScript() {
    static const QString s = buildInstall();
    return s;
}

const QString& permissionsScript() {
    static const QString s = buildPermissions();
    return s;
}

const QString& version4Script() {
    static const QString s = buildVersion4();
    return s;
}

const QString& version5Script() {
    static const QString s = buildVersion5();
    return s;
}

} // namespace schema

/*
 * Produces the procedure side of the company schema as SQL text for db::ScriptRunner. The trigger
 * and procedure script is one template whose @NAME@ markers are filled for the chosen
 * ProcedureShape. It switches the terminator to ^ so the semicolons inside the procedure bodies do
 * not end a statement, and switches it back at the end. The grant script gives the role rights
 * over every table, each procedure named in companyProcedures() and the two generators, then
 * grants the role to the given users. buildCompany runs the grants after the procedures, so every
 * name granted already exists.
 */
#include "devdb/CompanySchema.h"

namespace devdb {

// These names are the ones the grant script gives EXECUTE on. A procedure added to the script but
// not to this list gets no grant for the role.
QStringList companyProcedures() {
    return {QStringLiteral("PRECIOS_ART"),           QStringLiteral("GET_PRECIO_ARTCLI_MON"),
            QStringLiteral("PRECIO_CON_IMPTO"),      QStringLiteral("GET_DSCTO_ART"),
            QStringLiteral("CALC_TOTALES_DOCTO_PV"), QStringLiteral("GET_SUCURSAL_ALMACEN")};
}

// The procedures that return values end with SUSPEND, so that they answer both
// EXECUTE PROCEDURE (where SUSPEND acts as EXIT) and SELECT ... FROM.
QString companyProceduresScript(ProcedureShape shape) {
    // The reordered shape changes only declarations and call sites, not the arithmetic.
    // GET_PRECIO_ARTCLI_MON still converts by PRECIO × TC_ORIGEN / TC_DESTINO: 10.00 at a rate of
    // 20 into the local currency at 1 gives 200.00. A null currency counts as currency 1, and a
    // null rate as 1.
    const bool other = shape == ProcedureShape::Reordered;
    // Worked examples of the rules below. PRECIOS_ART prices a 35.00 article with 16 % tax as
    // ROUND(35 × 1.16, 2) = 40.60. GET_DSCTO_ART compounds a 5 % customer discount and an 8 %
    // volume discount to 100 × (1 − 0.95 × 0.92) = 12.6 %; a 15 % discount against a cap of 12
    // gives 12 with FUE_TOPADO 'S'. CALC_TOTALES_DOCTO_PV with taxes included splits 116.00 at 16
    // % into net 100.00 and tax 16.00. The detail trigger numbers a new line after positions 1 and
    // 2 as 3, and a document's first line as 0 + 1 = 1.
    QString script = QStringLiteral(R"SQL(
SET TERM ^ ;

/* Creation and modification stamps, unless the program gave them. */
CREATE TRIGGER DOCTOS_PV_BI0 FOR DOCTOS_PV ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.FECHA_HORA_CREACION IS NULL) THEN NEW.FECHA_HORA_CREACION = CURRENT_TIMESTAMP;
  IF (NEW.USUARIO_CREADOR IS NULL) THEN NEW.USUARIO_CREADOR = CURRENT_USER;
  IF (NEW.FECHA_HORA_ULT_MODIF IS NULL) THEN NEW.FECHA_HORA_ULT_MODIF = NEW.FECHA_HORA_CREACION;
  IF (NEW.USUARIO_ULT_MODIF IS NULL) THEN NEW.USUARIO_ULT_MODIF = NEW.USUARIO_CREADOR;
END^

CREATE TRIGGER DOCTOS_PV_BU0 FOR DOCTOS_PV ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.FECHA_HORA_ULT_MODIF = CURRENT_TIMESTAMP;
  NEW.USUARIO_ULT_MODIF = CURRENT_USER;
END^

/* POSICION -1 (or none) puts the line after the document's last one; other values stay. */
CREATE TRIGGER DOCTOS_PV_DET_BI0 FOR DOCTOS_PV_DET ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.POSICION IS NULL OR NEW.POSICION = -1) THEN
    SELECT COALESCE(MAX(D.POSICION), 0) + 1 FROM DOCTOS_PV_DET D
     WHERE D.DOCTO_PV_ID = NEW.DOCTO_PV_ID
      INTO NEW.POSICION;
END^

/* Rule: the article's price in up to five price lists (id 0: no list), converted to the
   local currency. With V_IMPTO_INCLUIDO = 'S' the sum of the article's tax rates is added
   and the price rounded to cents; with 'N' it is the stored price without taxes.
   An article without a price in a list gets 0 for it. Always one row. */
CREATE PROCEDURE PRECIOS_ART (
  V_ARTICULO_ID        INTEGER,
  V_IMPTO_INCLUIDO     CHAR(1),
  V_PRECIO_EMPRESA_ID1 INTEGER,
  V_PRECIO_EMPRESA_ID2 INTEGER,
  V_PRECIO_EMPRESA_ID3 INTEGER,
  V_PRECIO_EMPRESA_ID4 INTEGER,
  V_PRECIO_EMPRESA_ID5 INTEGER)
RETURNS (
  ARTICULO_ID INTEGER,
  PRECIO1     NUMERIC(18,6),
  PRECIO2     NUMERIC(18,6),
  PRECIO3     NUMERIC(18,6),
  PRECIO4     NUMERIC(18,6),
  PRECIO5     NUMERIC(18,6))
AS
  DECLARE FUNCTION PRECIO_LISTA (ART INTEGER, LISTA INTEGER, TASA DOUBLE PRECISION, CON_IMPTO CHAR(1))
    RETURNS NUMERIC(18,6)
  AS
    DECLARE VARIABLE P DOUBLE PRECISION;
  BEGIN
    SELECT PA.PRECIO * M.TIPO_CAMBIO
      FROM PRECIOS_ARTICULOS PA
      JOIN MONEDAS M ON M.MONEDA_ID = PA.MONEDA_ID
     WHERE PA.ARTICULO_ID = :ART AND PA.PRECIO_EMPRESA_ID = :LISTA
      INTO :P;
    P = COALESCE(P, 0);
    IF (CON_IMPTO = 'S') THEN
      P = ROUND(P * (1 + TASA / 100), 2);
    RETURN P;
  END

  DECLARE VARIABLE TASA DOUBLE PRECISION;
BEGIN
  ARTICULO_ID = V_ARTICULO_ID;
  SELECT COALESCE(SUM(I.PCTJE_IMPUESTO), 0)
    FROM IMPUESTOS_ARTICULOS IA
    JOIN IMPUESTOS I ON I.IMPUESTO_ID = IA.IMPUESTO_ID
   WHERE IA.ARTICULO_ID = :V_ARTICULO_ID
    INTO :TASA;
  PRECIO1 = PRECIO_LISTA(V_ARTICULO_ID, V_PRECIO_EMPRESA_ID1, TASA, V_IMPTO_INCLUIDO);
  PRECIO2 = PRECIO_LISTA(V_ARTICULO_ID, V_PRECIO_EMPRESA_ID2, TASA, V_IMPTO_INCLUIDO);
  PRECIO3 = PRECIO_LISTA(V_ARTICULO_ID, V_PRECIO_EMPRESA_ID3, TASA, V_IMPTO_INCLUIDO);
  PRECIO4 = PRECIO_LISTA(V_ARTICULO_ID, V_PRECIO_EMPRESA_ID4, TASA, V_IMPTO_INCLUIDO);
  PRECIO5 = PRECIO_LISTA(V_ARTICULO_ID, V_PRECIO_EMPRESA_ID5, TASA, V_IMPTO_INCLUIDO);
  SUSPEND;
END^

/* Rule: a customer's unit price of an article, without taxes, in currency V_MONEDA_DEST_ID:
   1. the customer's own price of the article (PRECIOS_CLIENTES), named 'Precio especial';
   2. else the article's price in the customer's price list (CLIENTES.PRECIO_EMPRESA_ID);
   3. else (no list, or no price in it) its price in the default list (ES_PREDET = 'S',
      else the first by position).
   Amounts pass between currencies through each one's TIPO_CAMBIO. No price gives 0. */
CREATE PROCEDURE GET_PRECIO_ARTCLI_MON @SIG_PRECIO_CLI@
AS
  DECLARE VARIABLE LISTA INTEGER;
  DECLARE VARIABLE PRECIO DOUBLE PRECISION;
  DECLARE VARIABLE MONEDA INTEGER;
  DECLARE VARIABLE TC_ORIGEN DOUBLE PRECISION;
  DECLARE VARIABLE TC_DESTINO DOUBLE PRECISION;
BEGIN
  SELECT PC.PRECIO, PC.MONEDA_ID FROM PRECIOS_CLIENTES PC
   WHERE PC.CLIENTE_ID = :V_CLIENTE_ID AND PC.ARTICULO_ID = :V_ARTICULO_ID
    INTO :PRECIO, :MONEDA;
  IF (PRECIO IS NOT NULL) THEN
    NOMBRE_PRECIO = 'Precio especial';
  ELSE
  BEGIN
    SELECT C.PRECIO_EMPRESA_ID FROM CLIENTES C WHERE C.CLIENTE_ID = :V_CLIENTE_ID INTO :LISTA;
    IF (LISTA IS NOT NULL) THEN
      SELECT PA.PRECIO, PA.MONEDA_ID FROM PRECIOS_ARTICULOS PA
       WHERE PA.ARTICULO_ID = :V_ARTICULO_ID AND PA.PRECIO_EMPRESA_ID = :LISTA
        INTO :PRECIO, :MONEDA;
    IF (PRECIO IS NULL) THEN
    BEGIN
      SELECT FIRST 1 L.PRECIO_EMPRESA_ID FROM PRECIOS_EMPRESA L
       ORDER BY L.ES_PREDET DESC, L.POSICION, L.PRECIO_EMPRESA_ID
        INTO :LISTA;
      SELECT PA.PRECIO, PA.MONEDA_ID FROM PRECIOS_ARTICULOS PA
       WHERE PA.ARTICULO_ID = :V_ARTICULO_ID AND PA.PRECIO_EMPRESA_ID = :LISTA
        INTO :PRECIO, :MONEDA;
    END
    SELECT LEFT(L.NOMBRE, 30) FROM PRECIOS_EMPRESA L WHERE L.PRECIO_EMPRESA_ID = :LISTA INTO :NOMBRE_PRECIO;
  END
  SELECT M.TIPO_CAMBIO FROM MONEDAS M WHERE M.MONEDA_ID = COALESCE(:MONEDA, 1) INTO :TC_ORIGEN;
  SELECT M.TIPO_CAMBIO FROM MONEDAS M WHERE M.MONEDA_ID = COALESCE(:V_MONEDA_DEST_ID, 1) INTO :TC_DESTINO;
  PRECIO_UNITARIO = COALESCE(PRECIO, 0) * COALESCE(TC_ORIGEN, 1) / COALESCE(TC_DESTINO, 1);
  @SET_MONEDA@
  SUSPEND;
END^

/* Rule: V_OPERACION 'P' adds the sum of the article's tax rates to a price without taxes;
   any other operation takes them out of a price that includes them. V_REDONDEAR = 'S'
   rounds the result to cents. V_CARGAR_SUN = 'S' would also charge substituted taxes;
   this database keeps none, so it changes nothing. */
CREATE PROCEDURE PRECIO_CON_IMPTO @SIG_CON_IMPTO@
AS
  DECLARE VARIABLE TASA DOUBLE PRECISION;
  DECLARE VARIABLE P DOUBLE PRECISION;
BEGIN
  SELECT COALESCE(SUM(I.PCTJE_IMPUESTO), 0)
    FROM IMPUESTOS_ARTICULOS IA
    JOIN IMPUESTOS I ON I.IMPUESTO_ID = IA.IMPUESTO_ID
   WHERE IA.ARTICULO_ID = :V_ARTICULO_ID
    INTO :TASA;
  IF (V_OPERACION = 'P') THEN
    P = COALESCE(V_PRECIO, 0) * (1 + TASA / 100);
  ELSE
    P = COALESCE(V_PRECIO, 0) / (1 + TASA / 100);
  @SET_SIN_REDONDEO@
  IF (V_REDONDEAR = 'S') THEN
    P = ROUND(P, 2);
  PRECIO = P;
  SUSPEND;
END^

/* Rule: the discount percentage of an article for a customer and quantity.
   - customer discount: the customer's row for the article's line, else its row for all lines;
   - volume discount: the highest of the article's rows whose UNIDADES_MIN the quantity
     reaches and whose dates include V_FECHA;
   - both compound: 100 * (1 - (1 - c/100) * (1 - v/100));
   - capped at the article's PCTJE_DSCTO_MAX (FUE_TOPADO = 'S' when the cap applied).
   PRECIO_UNITARIO and NOMBRE_PRECIO are the customer's price (GET_PRECIO_ARTCLI_MON, local
   currency). V_HORA is accepted for the ERP's shape; no rule here depends on the hour. */
CREATE PROCEDURE GET_DSCTO_ART (
  V_CLIENTE_ID   INTEGER,
  V_ARTICULO_ID  INTEGER,
  V_FECHA        DATE,
  V_HORA         TIME,
  V_UNIDADES     NUMERIC(18,5))
RETURNS (
  PRECIO_UNITARIO  NUMERIC(18,6),
  NOMBRE_PRECIO    VARCHAR(30),
  DESCUENTO        NUMERIC(9,6),
  FUE_TOPADO       CHAR(1),
  DSCTO_CLIENTE    NUMERIC(9,6),
  DSCTO_VOLUMEN    NUMERIC(9,6),
  PCTJE_DSCTO_MAX  NUMERIC(9,6),
  TIENE_DSCTO      BOOLEAN)
AS
  DECLARE VARIABLE LINEA INTEGER;
  DECLARE VARIABLE MONEDA_PRECIO INTEGER;
  DECLARE VARIABLE TOPE NUMERIC(9,6);
  DECLARE VARIABLE D DOUBLE PRECISION;
BEGIN
  @CALL_PRECIO_CLI@

  SELECT A.LINEA_ARTICULO_ID, A.PCTJE_DSCTO_MAX FROM ARTICULOS A
   WHERE A.ARTICULO_ID = :V_ARTICULO_ID
    INTO :LINEA, :TOPE;

  SELECT FIRST 1 DC.PCTJE_DSCTO FROM DSCTOS_CLIENTES DC
   WHERE DC.CLIENTE_ID = :V_CLIENTE_ID
     AND (DC.LINEA_ARTICULO_ID = :LINEA OR DC.LINEA_ARTICULO_ID IS NULL)
   ORDER BY DC.LINEA_ARTICULO_ID NULLS LAST
    INTO :DSCTO_CLIENTE;
  DSCTO_CLIENTE = COALESCE(DSCTO_CLIENTE, 0);

  SELECT MAX(DV.PCTJE_DSCTO) FROM DSCTOS_VOLUMEN DV
   WHERE DV.ARTICULO_ID = :V_ARTICULO_ID
     AND DV.UNIDADES_MIN <= COALESCE(:V_UNIDADES, 0)
     AND (DV.FECHA_INI IS NULL OR DV.FECHA_INI <= :V_FECHA)
     AND (DV.FECHA_FIN IS NULL OR DV.FECHA_FIN >= :V_FECHA)
    INTO :DSCTO_VOLUMEN;
  DSCTO_VOLUMEN = COALESCE(DSCTO_VOLUMEN, 0);

  D = 100 * (1 - (1 - DSCTO_CLIENTE / 100e0) * (1 - DSCTO_VOLUMEN / 100e0));
  FUE_TOPADO = 'N';
  IF (TOPE IS NOT NULL AND D > TOPE) THEN
  BEGIN
    D = TOPE;
    FUE_TOPADO = 'S';
  END
  DESCUENTO = D;
  PCTJE_DSCTO_MAX = COALESCE(TOPE, 0);
  TIENE_DSCTO = DESCUENTO > 0;
  SUSPEND;
END^

/* Rule: the document's totals from its lines (component lines, ROL 'C', carry no amount).
   Lines are grouped by the tax rate of their article. With V_IMPTO_INCLUIDO = 'S' line
   totals include taxes: per rate, net = total / (1 + rate) rounded to cents and
   tax = total - net, so net + tax is exactly the sum of the lines. Otherwise line totals
   are net and tax = net * rate rounded to cents. V_SOLO_LECTURA = 'S' only returns the
   totals; otherwise they are written to the header. V_PROCESO_ID is not used here. */
CREATE PROCEDURE CALC_TOTALES_DOCTO_PV @SIG_TOTALES@
AS
  DECLARE VARIABLE TASA DOUBLE PRECISION;
  DECLARE VARIABLE TOTAL NUMERIC(18,2);
  DECLARE VARIABLE NETO NUMERIC(18,2);
BEGIN
  IMPORTE_NETO = 0;
  TOTAL_IMPUESTOS = 0;
  FOR SELECT COALESCE(T.TASA, 0), SUM(D.PRECIO_TOTAL_NETO)
        FROM DOCTOS_PV_DET D
        LEFT JOIN (SELECT IA.ARTICULO_ID, SUM(I.PCTJE_IMPUESTO) AS TASA
                     FROM IMPUESTOS_ARTICULOS IA
                     JOIN IMPUESTOS I ON I.IMPUESTO_ID = IA.IMPUESTO_ID
                    GROUP BY IA.ARTICULO_ID) T ON T.ARTICULO_ID = D.ARTICULO_ID
       WHERE D.DOCTO_PV_ID = :V_DOCTO_PV_ID AND D.ROL <> 'C'
       GROUP BY 1
        INTO :TASA, :TOTAL
  DO
  BEGIN
    TOTAL = COALESCE(TOTAL, 0);
    IF (V_IMPTO_INCLUIDO = 'S') THEN
    BEGIN
      NETO = ROUND(TOTAL / (1 + TASA / 100), 2);
      IMPORTE_NETO = IMPORTE_NETO + NETO;
      TOTAL_IMPUESTOS = TOTAL_IMPUESTOS + (TOTAL - NETO);
    END
    ELSE
    BEGIN
      IMPORTE_NETO = IMPORTE_NETO + TOTAL;
      TOTAL_IMPUESTOS = TOTAL_IMPUESTOS + ROUND(TOTAL * TASA / 100, 2);
    END
  END
  @SET_TOTAL@
  IF (COALESCE(V_SOLO_LECTURA, 'N') <> 'S') THEN
    UPDATE DOCTOS_PV SET IMPORTE_NETO = :IMPORTE_NETO, TOTAL_IMPUESTOS = :TOTAL_IMPUESTOS
     WHERE DOCTO_PV_ID = :V_DOCTO_PV_ID;
  SUSPEND;
END^

/* Rule: the branch a warehouse belongs to; a warehouse without one (or an unknown one)
   belongs to the head office (ES_MATRIZ = 'S'). Always one row. */
CREATE PROCEDURE GET_SUCURSAL_ALMACEN (
  V_ALMACEN_ID INTEGER)
RETURNS (
  SUCURSAL_ID  INTEGER,
  NOMBRE       VARCHAR(50))
AS
BEGIN
  SELECT A.SUCURSAL_ID FROM ALMACENES A WHERE A.ALMACEN_ID = :V_ALMACEN_ID INTO :SUCURSAL_ID;
  IF (SUCURSAL_ID IS NULL) THEN
    SELECT FIRST 1 S.SUCURSAL_ID FROM SUCURSALES S
     ORDER BY S.ES_MATRIZ DESC, S.SUCURSAL_ID
      INTO :SUCURSAL_ID;
  SELECT S.NOMBRE FROM SUCURSALES S WHERE S.SUCURSAL_ID = :SUCURSAL_ID INTO :NOMBRE;
  SUSPEND;
END^

SET TERM ; ^
)SQL");
    // The declarations the station must not depend on: the other shape lists the inputs in
    // another order, adds one output to each and, to the totals, a trailing defaulted input.
    const QList<std::pair<const char*, const char*>> parts = {
        {"@SIG_PRECIO_CLI@",
         other ? "(\n  V_FECHA_VENTA     DATE,\n  V_MONEDA_DEST_ID  INTEGER,\n  V_ARTICULO_ID     INTEGER,\n"
                 "  V_CLIENTE_ID      INTEGER)\nRETURNS (\n  NOMBRE_PRECIO    VARCHAR(30),\n"
                 "  MONEDA_ID        INTEGER,\n  PRECIO_UNITARIO  NUMERIC(18,6))"
               : "(\n  V_CLIENTE_ID      INTEGER,\n  V_ARTICULO_ID     INTEGER,\n  V_FECHA_VENTA     DATE,\n"
                 "  V_MONEDA_DEST_ID  INTEGER)\nRETURNS (\n  PRECIO_UNITARIO  NUMERIC(18,6),\n"
                 "  NOMBRE_PRECIO    VARCHAR(30))"},
        {"@SET_MONEDA@", other ? "MONEDA_ID = COALESCE(V_MONEDA_DEST_ID, 1);" : ""},
        {"@CALL_PRECIO_CLI@",
         other ? "EXECUTE PROCEDURE GET_PRECIO_ARTCLI_MON(:V_FECHA, 1, :V_ARTICULO_ID, :V_CLIENTE_ID)\n"
                 "    RETURNING_VALUES :NOMBRE_PRECIO, :MONEDA_PRECIO, :PRECIO_UNITARIO;"
               : "EXECUTE PROCEDURE GET_PRECIO_ARTCLI_MON(:V_CLIENTE_ID, :V_ARTICULO_ID, :V_FECHA, 1)\n"
                 "    RETURNING_VALUES :PRECIO_UNITARIO, :NOMBRE_PRECIO;"},
        {"@SIG_CON_IMPTO@",
         other ? "(\n  V_OPERACION    CHAR(1),\n  V_REDONDEAR    CHAR(1),\n  V_ARTICULO_ID  INTEGER,\n"
                 "  V_CARGAR_SUN   CHAR(1),\n  V_PRECIO       NUMERIC(18,6))\nRETURNS (\n"
                 "  PRECIO_SIN_REDONDEO NUMERIC(18,6),\n  PRECIO NUMERIC(18,6))"
               : "(\n  V_PRECIO       NUMERIC(18,6),\n  V_ARTICULO_ID  INTEGER,\n  V_CARGAR_SUN   CHAR(1),\n"
                 "  V_OPERACION    CHAR(1),\n  V_REDONDEAR    CHAR(1))\nRETURNS (\n  PRECIO NUMERIC(18,6))"},
        {"@SET_SIN_REDONDEO@", other ? "PRECIO_SIN_REDONDEO = P;" : ""},
        {"@SIG_TOTALES@",
         other
             ? "(\n  V_IMPTO_INCLUIDO  CHAR(1),\n  V_PROCESO_ID      INTEGER,\n  V_SOLO_LECTURA    CHAR(1),\n"
               "  V_DOCTO_PV_ID     INTEGER,\n  V_ORIGEN          VARCHAR(10) = 'PV')\nRETURNS (\n"
               "  TOTAL_IMPUESTOS  NUMERIC(15,2),\n  IMPORTE_TOTAL    NUMERIC(15,2),\n"
               "  IMPORTE_NETO     NUMERIC(15,2))"
             : "(\n  V_DOCTO_PV_ID     INTEGER,\n  V_SOLO_LECTURA    CHAR(1),\n  V_IMPTO_INCLUIDO  CHAR(1),\n"
               "  V_PROCESO_ID      INTEGER)\nRETURNS (\n  IMPORTE_NETO     NUMERIC(15,2),\n"
               "  TOTAL_IMPUESTOS  NUMERIC(15,2))"},
        {"@SET_TOTAL@", other ? "IMPORTE_TOTAL = IMPORTE_NETO + TOTAL_IMPUESTOS;" : ""},
    };
    // Each marker is replaced everywhere it occurs. In the standard shape the @SET_…@ markers
    // become empty and leave blank lines in the bodies. The texts are plain ASCII, so
    // QLatin1String reads them unchanged. A marker with no entry in parts would reach the server
    // as written.
    for (const auto& [mark, text] : parts)
        script.replace(QLatin1String(mark), QLatin1String(text));
    return script;
}

// Emits one statement per line: GRANT ALL for each table in companyTables(), EXECUTE for each
// procedure, USAGE on the two generators, then the role to each user. An empty users list yields
// only the role's own rights.
QString companyGrantsScript(const QStringList& users) {
    QString s;
    for (const QString& t : companyTables())
        s += QStringLiteral("GRANT ALL ON %1 TO USUARIO_MICROSIP;\n").arg(t);
    for (const QString& p : companyProcedures())
        s += QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO USUARIO_MICROSIP;\n").arg(p);
    // Rights on tables and procedures do not extend to generators, so each generator the role
    // draws ids from is granted here.
    s += QStringLiteral("GRANT USAGE ON SEQUENCE ID_DOCTOS TO USUARIO_MICROSIP;\n"
                        "GRANT USAGE ON SEQUENCE ID_CATALOGOS TO USUARIO_MICROSIP;\n");
    // The role grants come last, after every right the role carries is in the script. Each user
    // name is inserted into the statement as given.
    for (const QString& u : users)
        s += QStringLiteral("GRANT USUARIO_MICROSIP TO %1;\n").arg(u);
    return s;
}

} // namespace devdb

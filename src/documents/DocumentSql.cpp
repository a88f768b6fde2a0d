/*
 * Builds the two insert statements the document generator runs for the ERP document header and for
 * its lines. Each one is assembled once from a table name and a column list by a helper that binds
 * every column to a parameter named exactly like it, so callers fill values by column name. Both
 * results live in function-local statics and are handed out by reference. GeneradorOV passes them
 * to setSql once in its constructor and after that only sets parameters for each document.
 */
#include "documents/DocumentSql.h"

#include <QStringList>

namespace documents::sql {

namespace {
// Produces an insert of the given columns with one named parameter per column, in the same order.
// For table T and columns A and B, the text reads insert into T (A, B) values (:A, :B), spread
// over four lines. The line breaks and indent are only layout inside the SQL.
QString insertText(const QString& table, const QStringList& columns) {
    QStringList params;
    // The parameter is the column name with a leading colon and nothing else. The names
    // GeneradorOV passes to setParam must therefore match these column spellings exactly, and
    // renaming a column here means renaming its setParam calls too.
    for (const QString& c : columns)
        params << QLatin1Char(':') + c;
    // All three placeholders are filled in one arg call. Text inserted for one placeholder is
    // never scanned again for %2 or %3, whatever the column names contain.
    return QStringLiteral("insert into %1\n  (%2)\nvalues\n  (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}
} // namespace

// Header insert, built on the first call and kept for the life of the program. C++ initialises the
// static only once, even if two threads call at the same time. The generator never gives many of
// these columns a value: it clears all parameters before each header, so those columns go as NULL.
const QString& insertDoctoPv() {
    static const QString s =
        insertText(QStringLiteral("DOCTOS_PV"), {QStringLiteral("ALMACEN_ID"),
                                                 QStringLiteral("ALMACEN_ID_FAC_GLOBAL"),
                                                 QStringLiteral("APLICADO"),
                                                 QStringLiteral("CAJA_ID"),
                                                 QStringLiteral("CAJERO_ID"),
                                                 QStringLiteral("CARGAR_SUN"),
                                                 QStringLiteral("CFDI_CERTIFICADO"),
                                                 QStringLiteral("CLAVE_CLIENTE"),
                                                 QStringLiteral("CLAVE_CLIENTE_FAC"),
                                                 QStringLiteral("CLIENTE_FAC_ID"),
                                                 QStringLiteral("CLIENTE_ID"),
                                                 QStringLiteral("CONTABILIZADO"),
                                                 QStringLiteral("DESCRIPCION"),
                                                 QStringLiteral("DIR_CLI_ID"),
                                                 QStringLiteral("DOCTO_PV_ID"),
                                                 QStringLiteral("DSCTO_IMPORTE"),
                                                 QStringLiteral("DSCTO_PCTJE"),
                                                 QStringLiteral("EMAIL_ENVIO"),
                                                 QStringLiteral("ENVIADO"),
                                                 QStringLiteral("ES_CFD"),
                                                 QStringLiteral("ES_FAC_GLOBAL"),
                                                 QStringLiteral("ESTATUS"),
                                                 QStringLiteral("FECHA"),
                                                 QStringLiteral("FECHA_FIN_FAC_GLOBAL"),
                                                 QStringLiteral("FECHA_HORA_CANCELACION"),
                                                 QStringLiteral("FECHA_HORA_CREACION"),
                                                 QStringLiteral("FECHA_HORA_ENVIO"),
                                                 QStringLiteral("FECHA_HORA_ULT_MODIF"),
                                                 QStringLiteral("FECHA_INI_FAC_GLOBAL"),
                                                 QStringLiteral("FOLIO"),
                                                 QStringLiteral("FORMA_EMITIDA"),
                                                 QStringLiteral("FORMA_GLOBAL_EMITIDA"),
                                                 QStringLiteral("HORA"),
                                                 QStringLiteral("IMPORTE_DONATIVO"),
                                                 QStringLiteral("IMPORTE_NETO"),
                                                 QStringLiteral("IMPUESTO_INCLUIDO"),
                                                 QStringLiteral("IMPUESTO_SUSTITUIDO_ID"),
                                                 QStringLiteral("IMPUESTO_SUSTITUTO_ID"),
                                                 QStringLiteral("INCL_FACTURADOS_FAC_GLOBAL"),
                                                 QStringLiteral("MODALIDAD_FACTURACION"),
                                                 QStringLiteral("MONEDA_ID"),
                                                 QStringLiteral("PERSONA"),
                                                 QStringLiteral("REFER_RETING"),
                                                 QStringLiteral("SISTEMA_ORIGEN"),
                                                 QStringLiteral("TICKET_EMITIDO"),
                                                 QStringLiteral("TIPO_CAMBIO"),
                                                 QStringLiteral("TIPO_DOCTO"),
                                                 QStringLiteral("TIPO_DSCTO"),
                                                 QStringLiteral("TIPO_GEN_FAC"),
                                                 QStringLiteral("TOTAL_FPGC"),
                                                 QStringLiteral("TOTAL_IMPUESTOS"),
                                                 QStringLiteral("UNID_COMPROM"),
                                                 QStringLiteral("USUARIO_AUT_CANCELACION"),
                                                 QStringLiteral("USUARIO_AUT_CREACION"),
                                                 QStringLiteral("USUARIO_AUT_MODIF"),
                                                 QStringLiteral("USUARIO_CANCELACION"),
                                                 QStringLiteral("USUARIO_CREADOR"),
                                                 QStringLiteral("USUARIO_ULT_MODIF"),
                                                 QStringLiteral("VENDEDOR_ID"),
                                                 QStringLiteral("SUCURSAL_ID")});
    // The reference points at the static, so it stays valid after return and callers may keep it
    // instead of copying the text.
    return s;
}

// Line insert, built and kept like the header's. Unlike the header, the generator never clears
// this statement's parameters. Both of its line paths, one for a plain or kit line and one for
// each kit component, set every one of these columns themselves, so a column added here needs a
// value set in both paths.
const QString& insertDoctoPvDet() {
    static const QString s =
        insertText(QStringLiteral("DOCTOS_PV_DET"), {QStringLiteral("ARTICULO_ID"),
                                                     QStringLiteral("CLAVE_ARTICULO"),
                                                     QStringLiteral("DOCTO_PV_DET_ID"),
                                                     QStringLiteral("DOCTO_PV_ID"),
                                                     QStringLiteral("ES_TRAN_ELECT"),
                                                     QStringLiteral("ESTATUS_TRAN_ELECT"),
                                                     QStringLiteral("IMPUESTO_POR_UNIDAD"),
                                                     QStringLiteral("NOTAS"),
                                                     QStringLiteral("PCTJE_COMIS"),
                                                     QStringLiteral("PCTJE_DSCTO"),
                                                     QStringLiteral("POSICION"),
                                                     QStringLiteral("PRECIO_MODIFICADO"),
                                                     QStringLiteral("PRECIO_TOTAL_NETO"),
                                                     QStringLiteral("PRECIO_UNITARIO"),
                                                     QStringLiteral("PRECIO_UNITARIO_IMPTO"),
                                                     QStringLiteral("ROL"),
                                                     QStringLiteral("TIPO_CONTAB_UNID"),
                                                     QStringLiteral("UNIDADES"),
                                                     QStringLiteral("UNIDADES_DEV"),
                                                     QStringLiteral("VENDEDOR_ID")});
    // Same lifetime rule as the header's reference.
    return s;
}

} // namespace documents::sql

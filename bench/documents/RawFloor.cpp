/*
 * Saves an order as a point-of-sale document by calling the Firebird object API directly, with no
 * db layer in between, so its timing serves as the bare baseline. RawStmt prepares one statement
 * that uses named parameters and keeps its input and output message buffers. Its setters find
 * parameter slots by name and write values in the server's own types, then execute, or open, fetch
 * and close, run it. RawFloor attaches on its own and prepares every statement once in a short
 * transaction. After startMain, guardar commits the order header in the main transaction and then
 * builds the document in a second, read-committed transaction. Every call shares one static
 * ThrowStatusWrapper, so any server error surfaces as a C++ exception.
 */
#include "RawFloor.h"

#include "db/Query.h"
#include "documents/DocumentSql.h"
#include "documents/Folio.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <stdexcept>

namespace bench {

using namespace Firebird;

namespace {

// Fetched once, on first use; attachments, builders and util calls all go through this one master
// interface.
IMaster* master() {
    static IMaster* m = fb_get_master_interface();
    return m;
}
// One status wrapper shared by every statement and call in the process; being a ThrowStatusWrapper
// it throws on error, so nothing here checks return codes.
ThrowStatusWrapper* status() {
    static ThrowStatusWrapper st(master()->getStatus());
    return &st;
}
// Snapshot (concurrency) transaction that waits on locks and may write; used to prepare statements
// and as the main transaction for the order header.
const unsigned char kTpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
// The document's transaction: read committed, waiting for rows other stations hold.
const unsigned char kTpbDocumento[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version,
                                       isc_tpb_wait, isc_tpb_write};

// Scale factor for fixed-point values: a column with scale -2 stores 12.34 as 12.34 * pow10(2) =
// 1234.
double pow10(int n) {
    return std::pow(10.0, n);
}

} // namespace

// ---------------------------------------------------------------- RawStmt

RawStmt::RawStmt(IAttachment* att, ITransaction* tra, const QString& namedSql) : st_(status()), att_(att) {
    // Named placeholders become positional ones; indexes() collects every position whose name
    // matches, so a name used twice gets both slots written by one setter call.
    const db::Query::Translated t = db::Query::translate(namedSql);
    names_ = t.names;
    // The SQL is sent as Latin-1 bytes and prepared in dialect 3, with the metadata fetched along
    // with it.
    const QByteArray sql = t.sql.toLatin1();
    stmt_ = att->prepare(st_, tra, unsigned(sql.size()), sql.constData(), 3,
                         IStatement::PREPARE_PREFETCH_METADATA);
    // The metadata fixes each message's layout (offset, type, length, scale and null indicator of
    // every parameter and column), and the buffers are sized to match.
    inMeta_ = stmt_->getInputMetadata(st_);
    outMeta_ = stmt_->getOutputMetadata(st_);
    in_.assign(inMeta_->getMessageLength(st_), 0);
    out_.assign(outMeta_->getMessageLength(st_), 0);
    // Every input starts as NULL (indicator -1); only a setter clears the indicator, so a
    // parameter never set is sent as NULL.
    for (unsigned i = 0; i < inMeta_->getCount(st_); ++i)
        *reinterpret_cast<short*>(in_.data() + inMeta_->getNullOffset(st_, i)) = -1;
}

// Any open cursor is closed before the statement that owns it is freed.
RawStmt::~RawStmt() {
    close();
    inMeta_->release();
    outMeta_->release();
    stmt_->free(st_);
}

// The name is upper-cased and compared with the translated names, so a match needs the same
// spelling in upper case. It throws when no placeholder matches, which catches a misspelled name
// at the first call.
std::vector<unsigned> RawStmt::indexes(const char* name) const {
    std::vector<unsigned> out;
    const QString n = QString::fromLatin1(name).toUpper();
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i] == n)
            out.push_back(unsigned(i));
    if (out.empty())
        throw std::runtime_error(std::string("no parameter ") + name);
    return out;
}

void RawStmt::setNull(const char* name) {
    for (unsigned i : indexes(name))
        *reinterpret_cast<short*>(in_.data() + inMeta_->getNullOffset(st_, i)) = -1;
}

// Converts to the slot's stored type; the low nullable bit is masked off. Scaled integers are
// rounded to the nearest unit of their scale: 7.125 into a BIGINT-based numeric with scale -2
// becomes llround(712.5) = 713.
void RawStmt::setNumber(const char* name, double v) {
    for (unsigned i : indexes(name)) {
        const unsigned type = inMeta_->getType(st_, i) & ~1u;
        const int scale = inMeta_->getScale(st_, i);
        unsigned char* p = slot(i);
        switch (type) {
        case SQL_SHORT: {
            const short x = short(std::llround(v * pow10(-scale)));
            std::memcpy(p, &x, 2);
            break;
        }
        case SQL_LONG: {
            const qint32 x = qint32(std::llround(v * pow10(-scale)));
            std::memcpy(p, &x, 4);
            break;
        }
        case SQL_INT64: {
            const qint64 x = std::llround(v * pow10(-scale));
            std::memcpy(p, &x, 8);
            break;
        }
        // Floating-point slots take the value as is, with no scaling.
        case SQL_DOUBLE:
            std::memcpy(p, &v, 8);
            break;
        case SQL_FLOAT: {
            const float x = float(v);
            std::memcpy(p, &x, 4);
            break;
        }
        // Dates, times, text and blobs have their own setters; any other type is refused here.
        default:
            throw std::runtime_error(std::string("not a number: ") + name);
        }
        notNull(i);
    }
}

// Text is cut to the slot's declared byte length. CHAR slots are space-padded to that length;
// VARCHAR slots get a 2-byte length and then the bytes. For example "O" fills a CHAR(1) with one
// byte, or a VARCHAR with length 1 followed by 'O'.
void RawStmt::setText(const char* name, const QByteArray& s) {
    for (unsigned i : indexes(name)) {
        const unsigned type = inMeta_->getType(st_, i) & ~1u;
        const unsigned len = inMeta_->getLength(st_, i);
        unsigned char* p = slot(i);
        const unsigned n = qMin(len, unsigned(s.size()));
        if (type == SQL_TEXT) {
            std::memset(p, ' ', len);
            std::memcpy(p, s.constData(), n);
        } else if (type == SQL_VARYING) {
            const unsigned short l = (unsigned short)n;
            std::memcpy(p, &l, 2);
            std::memcpy(p + 2, s.constData(), n);
        } else {
            throw std::runtime_error(std::string("not a text: ") + name);
        }
        notNull(i);
    }
}

// Encoded once through the util interface, then copied into every slot carrying the name.
void RawStmt::setDate(const char* name, int y, int m, int d) {
    const ISC_DATE x = master()->getUtilInterface()->encodeDate(unsigned(y), unsigned(m), unsigned(d));
    for (unsigned i : indexes(name)) {
        std::memcpy(slot(i), &x, 4);
        notNull(i);
    }
}

// ISC_TIME counts ten-thousandths of a second, so milliseconds are multiplied by 10: 123 ms gives
// 1230.
void RawStmt::setTime(const char* name, int h, int mi, int s, int ms) {
    const ISC_TIME x =
        master()->getUtilInterface()->encodeTime(unsigned(h), unsigned(mi), unsigned(s), unsigned(ms) * 10);
    for (unsigned i : indexes(name)) {
        std::memcpy(slot(i), &x, 4);
        notNull(i);
    }
}

// An empty array is bound as NULL, not as an empty blob. Otherwise the whole array is written into
// a new blob in tra as one segment, and its id is stored in every matching slot.
void RawStmt::setBlob(const char* name, ITransaction* tra, const QByteArray& data) {
    if (data.isEmpty()) {
        setNull(name);
        return;
    }
    ISC_QUAD id{};
    IBlob* b = att_->createBlob(st_, tra, &id, 0, nullptr);
    b->putSegment(st_, unsigned(data.size()), data.constData());
    b->close(st_);
    for (unsigned i : indexes(name)) {
        std::memcpy(slot(i), &id, sizeof id);
        notNull(i);
    }
}

// A statement with no output columns gets null output metadata and buffer; a procedure with
// outputs leaves its single result row in out_.
void RawStmt::execute(ITransaction* tra) {
    const bool out = outMeta_->getCount(st_) > 0;
    stmt_->execute(st_, tra, inMeta_, in_.data(), out ? outMeta_ : nullptr, out ? out_.data() : nullptr);
}

// Closing first lets the same statement be reopened with new parameters without leaving the
// previous cursor open.
void RawStmt::open(ITransaction* tra) {
    close();
    rs_ = stmt_->openCursor(st_, tra, inMeta_, in_.data(), outMeta_, 0);
}

// Returns false once the cursor is exhausted; columns are read only after a true result.
bool RawStmt::fetch() {
    return rs_->fetchNext(st_, out_.data()) == IStatus::RESULT_OK;
}

void RawStmt::close() {
    if (rs_) {
        rs_->close(st_);
        rs_ = nullptr;
    }
}

// Any non-zero null indicator counts as NULL.
bool RawStmt::isNull(unsigned c) const {
    return *reinterpret_cast<const short*>(out_.data() + outMeta_->getNullOffset(st_, c)) != 0;
}

// Returns the raw value with no scaling, and 0 for NULL, so a caller that must tell NULL from zero
// asks isNull first. Types other than SMALLINT and INTEGER are read as 8 bytes.
qint64 RawStmt::integer(unsigned c) const {
    if (isNull(c))
        return 0;
    const unsigned char* p = out_.data() + outMeta_->getOffset(st_, c);
    switch (outMeta_->getType(st_, c) & ~1u) {
    case SQL_SHORT: {
        short x;
        std::memcpy(&x, p, 2);
        return x;
    }
    case SQL_LONG: {
        qint32 x;
        std::memcpy(&x, p, 4);
        return x;
    }
    default: {
        qint64 x;
        std::memcpy(&x, p, 8);
        return x;
    }
    }
}

// Doubles are returned as stored; other types are read as integers and divided by 10^-scale, so
// 1234 at scale -2 gives 12.34.
double RawStmt::number(unsigned c) const {
    if (isNull(c))
        return 0;
    if ((outMeta_->getType(st_, c) & ~1u) == SQL_DOUBLE) {
        double x;
        std::memcpy(&x, out_.data() + outMeta_->getOffset(st_, c), 8);
        return x;
    }
    return double(integer(c)) / pow10(-outMeta_->getScale(st_, c));
}

// NULL gives a default, null QByteArray. VARCHAR is read through its 2-byte length prefix; CHAR is
// read at its full length with trailing spaces removed.
QByteArray RawStmt::text(unsigned c) const {
    if (isNull(c))
        return {};
    const unsigned char* p = out_.data() + outMeta_->getOffset(st_, c);
    if ((outMeta_->getType(st_, c) & ~1u) == SQL_VARYING) {
        unsigned short l;
        std::memcpy(&l, p, 2);
        return QByteArray(reinterpret_cast<const char*>(p + 2), l);
    }
    QByteArray s(reinterpret_cast<const char*>(p), int(outMeta_->getLength(st_, c)));
    while (s.endsWith(' '))
        s.chop(1);
    return s;
}

// Reads in 4 KB pieces, appending every full or partial segment until the blob reports no data;
// NULL gives an empty array.
QByteArray RawStmt::blob(unsigned c, ITransaction* tra) const {
    if (isNull(c))
        return {};
    ISC_QUAD id;
    std::memcpy(&id, out_.data() + outMeta_->getOffset(st_, c), sizeof id);
    IBlob* b = att_->openBlob(st_, tra, &id, 0, nullptr);
    QByteArray out;
    char buf[4096];
    unsigned got = 0;
    while (b->getSegment(st_, sizeof buf, buf, &got) != IStatus::RESULT_NO_DATA)
        out.append(buf, int(got));
    b->close(st_);
    return out;
}

// ---------------------------------------------------------------- RawFloor

struct RawFloor::Stmts {
    // One prepared statement per step of a save, reused for every order. A statement's buffers
    // keep the last values set until they are overwritten, so values set once stay in force for
    // later calls.
    RawStmt orden, bloqueo, bloqueoFolio, sucursal, id, folio, actualiza, encabezado, partidas, detalle,
        intercambios, subMovto, totales, sello;
    // Prepared in the constructor's short transaction and executed later in other transactions.
    Stmts(IAttachment* a, ITransaction* t)
        : orden(a, t, kInsertOrden), bloqueo(a, t, documents::sql::kBloqueaOrden),
          bloqueoFolio(a, t, documents::sql::kBloqueaFolio), sucursal(a, t, documents::sql::kSucursalAlmacen),
          id(a, t, documents::sql::kSiguienteIdDoctos), folio(a, t, documents::sql::kFolioCaja),
          actualiza(a, t, documents::sql::kActualizaFolio), encabezado(a, t, documents::sql::insertDoctoPv()),
          partidas(a, t, documents::sql::kPartidasOrden), detalle(a, t, documents::sql::insertDoctoPvDet()),
          intercambios(a, t, documents::sql::kIntercambiosPartida), subMovto(a, t, documents::sql::kSubMovto),
          totales(a, t,
                  QStringLiteral("EXECUTE PROCEDURE CALC_TOTALES_DOCTO_PV(:V_DOCTO_PV_ID, :V_SOLO_LECTURA, "
                                 ":V_IMPTO_INCLUIDO, :V_PROCESO_ID)")),
          sello(a, t, documents::sql::kSelloOrden) {}
};

// Attaches as SYSDBA with ISO8859_1 as the connection character set, matching the Latin-1 text the
// statements send and read.
RawFloor::RawFloor(const World& w, int caja) : w_(w), caja_(caja) {
    ThrowStatusWrapper* st = status();
    IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(st, isc_dpb_password, sysdbaPassword().toLatin1().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, "ISO8859_1");
    att_ = master()->getDispatcher()->attachDatabase(st, w.database.toLocal8Bit().constData(),
                                                     dpb->getBufferLength(st), dpb->getBuffer(st));
    dpb->dispose();
    // This transaction exists only to prepare the statements and is committed right after.
    ITransaction* t = att_->startTransaction(st, sizeof kTpb, kTpb);
    s_ = new Stmts(att_, t);
    t->commit(st);
}

// A main transaction that guardar never reached is rolled back. Statements are freed before the
// attachment they belong to is detached.
RawFloor::~RawFloor() {
    ThrowStatusWrapper* st = status();
    if (main_)
        main_->rollback(st);
    delete s_;
    att_->detach(st);
}

// Must run before each guardar, which writes the header in main_, commits it and sets main_ to
// null.
void RawFloor::startMain() {
    main_ = att_->startTransaction(status(), sizeof kTpb, kTpb);
}

// Opens the id query in tra and returns the first column of its first row. The document and each
// of its lines call it once apiece.
int RawFloor::nextId(ITransaction* tra) {
    s_->id.open(tra);
    s_->id.fetch();
    const int v = int(s_->id.integer(0));
    s_->id.close();
    return v;
}

// Returns the new document's id and leaves its folio in folio_ for lastFolio(). The order is:
// header and commit, then in one read-committed transaction: lock the order, read the branch, take
// the id, lock and read the folio counter, advance it, insert the header, copy lines and kit
// components with their links, compute totals, stamp the order, commit.
int RawFloor::guardar(int orden) {
    ThrowStatusWrapper* st = status();
    Stmts& s = *s_;
    // "Guardar": the working order's header, committed with its lines.
    s.orden.setNull("FOLIO");
    s.orden.setNumber("IMPORTE_NETO", 0);
    s.orden.setNumber("ZORVAN_OVT_TEMP_ID", orden);
    s.orden.setNumber("ZORVAN_OVT_TERMINAL_ID", 1);
    s.orden.setNumber("TOTAL_IMPUESTOS", 0);
    s.orden.setNumber("VENDEDOR_ID", w_.vendedor);
    s.orden.setNull("CLIENTE_ID");
    // Runs in the transaction startMain opened; main_ is cleared after the commit so the
    // destructor does not roll it back.
    s.orden.execute(main_);
    main_->commit(st);
    main_ = nullptr;

    ITransaction* t = att_->startTransaction(st, sizeof kTpbDocumento, kTpbDocumento);
    // The saved order is held first, so that no other station makes its document too.
    s.bloqueo.setNumber("n_id", orden);
    s.bloqueo.open(t);
    s.bloqueo.fetch();
    s.bloqueo.close();
    // The branch is looked up from the warehouse; isNull is read before integer because integer
    // turns NULL into 0, and a NULL branch is written as a NULL SUCURSAL_ID.
    s.sucursal.setNumber("almacen_id", w_.almacen);
    s.sucursal.open(t);
    s.sucursal.fetch();
    const bool sinSucursal = s.sucursal.isNull(0);
    const qint64 sucursal = s.sucursal.integer(0);
    s.sucursal.close();
    const int docto = nextId(t);
    // The counter row is taken before it is read: the number read is this one's.
    s.bloqueoFolio.setNumber("n_cajaId", caja_);
    s.bloqueoFolio.open(t);
    s.bloqueoFolio.fetch();
    s.bloqueoFolio.close();
    s.folio.setNumber("n_cajaId", caja_);
    s.folio.open(t);
    QByteArray serie;
    qint64 consecutivo = 0;
    // With no counter row the series stays empty and the number 0.
    if (s.folio.fetch()) {
        serie = s.folio.text(0);
        consecutivo = s.folio.integer(1);
    }
    s.folio.close();
    // The series and number go through FolioCrudo and JustificarFolio. The resulting string goes
    // both into the header and into the order stamp.
    folio_ = documents::JustificarFolio(documents::FolioCrudo(QString::fromLatin1(serie), consecutivo));
    // Runs in t, so the counter change commits or rolls back together with the document.
    s.actualiza.setNumber("n_cajaId", caja_);
    s.actualiza.execute(t);

    RawStmt& h = s.encabezado;
    // These header columns are always sent as NULL.
    for (const char* n : {"ALMACEN_ID_FAC_GLOBAL",
                          "CLAVE_CLIENTE",
                          "CLAVE_CLIENTE_FAC",
                          "CLIENTE_FAC_ID",
                          "CONTABILIZADO",
                          "DESCRIPCION",
                          "DIR_CLI_ID",
                          "EMAIL_ENVIO",
                          "ENVIADO",
                          "ES_CFD",
                          "FECHA_FIN_FAC_GLOBAL",
                          "FECHA_HORA_CANCELACION",
                          "FECHA_HORA_CREACION",
                          "FECHA_HORA_ENVIO",
                          "FECHA_HORA_ULT_MODIF",
                          "FECHA_INI_FAC_GLOBAL",
                          "FORMA_EMITIDA",
                          "FORMA_GLOBAL_EMITIDA",
                          "IMPUESTO_SUSTITUIDO_ID",
                          "IMPUESTO_SUSTITUTO_ID",
                          "INCL_FACTURADOS_FAC_GLOBAL",
                          "MODALIDAD_FACTURACION",
                          "REFER_RETING",
                          "TIPO_GEN_FAC",
                          "UNID_COMPROM",
                          "USUARIO_AUT_CANCELACION",
                          "USUARIO_AUT_CREACION",
                          "USUARIO_AUT_MODIF",
                          "USUARIO_CANCELACION",
                          "USUARIO_CREADOR",
                          "USUARIO_ULT_MODIF"})
        h.setNull(n);
    h.setNumber("DOCTO_PV_ID", docto);
    h.setText("TIPO_DOCTO", "O");
    h.setNumber("ALMACEN_ID", w_.almacen);
    h.setText("APLICADO", "S");
    h.setNumber("CAJA_ID", caja_);
    h.setNumber("CAJERO_ID", w_.cajero);
    h.setNumber("VENDEDOR_ID", w_.vendedor);
    h.setNumber("CLIENTE_ID", w_.cliente);
    h.setText("TIPO_DSCTO", "P");
    h.setNumber("DSCTO_IMPORTE", 0);
    h.setNumber("DSCTO_PCTJE", 0);
    h.setText("ESTATUS", "P");
    // Date and time come from this client's clock.
    const QDate hoy = QDate::currentDate();
    h.setDate("FECHA", hoy.year(), hoy.month(), hoy.day());
    h.setText("FOLIO", folio_.toLatin1());
    const QTime ahora = QTime::currentTime();
    h.setTime("HORA", ahora.hour(), ahora.minute(), ahora.second(), ahora.msec());
    h.setNumber("IMPORTE_NETO", 0);
    h.setText("IMPUESTO_INCLUIDO", "S");
    h.setNumber("MONEDA_ID", 1);
    h.setNumber("TOTAL_FPGC", 0);
    h.setNumber("IMPORTE_DONATIVO", 0);
    h.setText("PERSONA", "Mesa 7");
    h.setText("TICKET_EMITIDO", "N");
    h.setNumber("TIPO_CAMBIO", 1);
    h.setNumber("TOTAL_IMPUESTOS", 0);
    h.setText("SISTEMA_ORIGEN", "PV");
    h.setText("CARGAR_SUN", "S");
    h.setText("CFDI_CERTIFICADO", "N");
    h.setText("ES_FAC_GLOBAL", "N");
    if (sinSucursal)
        h.setNull("SUCURSAL_ID");
    else
        h.setNumber("SUCURSAL_ID", double(sucursal));
    h.execute(t);

    // Column positions follow the lines query: 0 line id, 1 key, 2 article, 3 to 7 units, price,
    // price with tax, discount and total, 10 role with "J" marking a kit, 11 notes. Every row is
    // read and the cursor is closed before any detail row is inserted.
    struct P {
        int id, articulo;
        QByteArray clave, notas;
        double unidades, precio, precioImpto, dscto, total;
        bool juego;
    };
    std::vector<P> partidas;
    s.partidas.setNumber("n_OVID", orden);
    for (s.partidas.open(t); s.partidas.fetch();)
        partidas.push_back({int(s.partidas.integer(0)), int(s.partidas.integer(2)), s.partidas.text(1),
                            s.partidas.blob(11, t), s.partidas.number(3), s.partidas.number(4),
                            s.partidas.number(5), s.partidas.number(6), s.partidas.number(7),
                            s.partidas.text(10) == "J"});
    s.partidas.close();

    // Values that are the same for every line are set once, before the loop. Per-line values are
    // overwritten each time, including a component's NULL seller, which the next top-level line
    // replaces.
    RawStmt& d = s.detalle;
    d.setText("ES_TRAN_ELECT", "N");
    d.setText("PRECIO_MODIFICADO", "N");
    d.setNull("ESTATUS_TRAN_ELECT");
    d.setNull("TIPO_CONTAB_UNID");
    d.setNumber("UNIDADES_DEV", 0);
    d.setNumber("IMPUESTO_POR_UNIDAD", 0);
    d.setNumber("PCTJE_COMIS", 0);
    d.setNumber("DOCTO_PV_ID", docto);
    for (const P& p : partidas) {
        // Each detail row draws its own id from the same statement as the document id.
        const int det = nextId(t);
        d.setNumber("DOCTO_PV_DET_ID", det);
        d.setNumber("ARTICULO_ID", p.articulo);
        d.setText("CLAVE_ARTICULO", p.clave);
        d.setNumber("UNIDADES", p.unidades);
        d.setNumber("PRECIO_UNITARIO", p.precio);
        d.setNumber("PRECIO_UNITARIO_IMPTO", p.precioImpto);
        d.setNumber("PRECIO_TOTAL_NETO", p.total);
        d.setNumber("PCTJE_DSCTO", p.dscto);
        d.setText("ROL", p.juego ? "J" : "N");
        d.setBlob("NOTAS", t, p.notas);
        d.setNumber("VENDEDOR_ID", w_.vendedor);
        d.setNumber("POSICION", -1);
        d.execute(t);
        // Only kit lines have components; their exchange rows are found by the order line's id
        // p.id, not by the new detail id.
        if (!p.juego)
            continue;
        struct C {
            int articulo;
            QByteArray clave, notas;
            double unidades;
        };
        std::vector<C> comps;
        s.intercambios.setNumber("n_det_id", p.id);
        for (s.intercambios.open(t); s.intercambios.fetch();)
            comps.push_back({int(s.intercambios.integer(2)), s.intercambios.text(5),
                             s.intercambios.blob(4, t), s.intercambios.number(3)});
        s.intercambios.close();
        // Each component becomes a detail line with zero prices and role "C". A link row then ties
        // it (cd) to its kit's detail line (det). The benchmark's 2 kits of 3 components add 6
        // lines and 6 links, so each document gets 10 + 6 = 16 lines.
        for (const C& c : comps) {
            const int cd = nextId(t);
            d.setNumber("DOCTO_PV_DET_ID", cd);
            d.setNumber("ARTICULO_ID", c.articulo);
            // A NULL component key stays NULL rather than becoming empty text.
            if (c.clave.isNull())
                d.setNull("CLAVE_ARTICULO");
            else
                d.setText("CLAVE_ARTICULO", c.clave);
            d.setNumber("UNIDADES", c.unidades);
            d.setNumber("PRECIO_UNITARIO", 0);
            d.setNumber("PRECIO_UNITARIO_IMPTO", 0);
            d.setNumber("PRECIO_TOTAL_NETO", 0);
            d.setNumber("PCTJE_DSCTO", 0);
            d.setText("ROL", "C");
            d.setBlob("NOTAS", t, c.notas);
            d.setNull("VENDEDOR_ID");
            d.setNumber("POSICION", 0);
            d.execute(t);
            s.subMovto.setNumber("V_DOCTO_PV_DET_ID", det);
            s.subMovto.setNumber("DOCTO_PV_DET_ID", cd);
            s.subMovto.execute(t);
        }
    }
    // Totals are computed by the server procedure once all lines exist, with prices taken as
    // tax-included.
    s.totales.setNumber("V_DOCTO_PV_ID", docto);
    s.totales.setText("V_SOLO_LECTURA", "N");
    s.totales.setText("V_IMPTO_INCLUIDO", "S");
    s.totales.setNumber("V_PROCESO_ID", 0);
    s.totales.execute(t);
    // The order is stamped with the new folio and client in the same transaction, so it is marked
    // only if the document commits.
    s.sello.setText("c_FOLIO", folio_.toLatin1());
    s.sello.setNumber("n_CLIENTE_ID", w_.cliente);
    s.sello.setNumber("n_id", orden);
    s.sello.execute(t);
    t->commit(st);
    return docto;
}

} // namespace bench

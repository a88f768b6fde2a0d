/*
 * Runs catalogue name searches on a worker thread that has its own database connection. Calls from
 * the owning thread record a request in fields shared under m_ and wake cv_. The worker loop takes
 * one job at a time, connects lazily, and opens a cursor. It reads a page from that cursor and
 * marks each row with two batched check statements. Pages and errors go back to the owning thread
 * as queued calls tagged with the search id. Each new request takes a fresh id, which makes older
 * searches stale, and it asks the server to cancel a call still running; empieza and termina
 * bracket each server call so that a cancel is sent only while one runs.
 */
#include "catalogue/BuscadorCatalogo.h"

#include "db/Cancel.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QHash>
#include <QMetaObject>
#include <algorithm>

namespace catalogue {

namespace {
// The name search; the article's id lets each page be checked the way the key lookup checks.
const QString kBuscar = QStringLiteral(
    "select C.clave_articulo AS CLAVE, A.nombre AS ARTICULO, A.articulo_id AS ARTICULO_ID from articulos a "
    "inner join claves_articulos c on a.articulo_id=c.articulo_id where upper(a.nombre) like '%' || "
    "upper(:C_Dato) || '%' order by a.nombre");

// What the key lookup checks, for the rows of one page only (up to kLote at a time): each
// article's status and price with tax in the terminal's list, and how many available rows
// each key leads to.
constexpr int kLote = 50;

// Builds a fixed list of kLote placeholders, for example ":CL0, :CL1, ..., :CL49" for "CL". One
// prepared statement then serves every batch, and marca binds unused slots to null.
QString lista(const char* prefijo) {
    QStringList l;
    for (int i = 0; i < kLote; ++i)
        l << QStringLiteral(":%1%2").arg(QLatin1String(prefijo)).arg(i);
    return l.join(QStringLiteral(", "));
}

// A slot bound to null matches nothing in "in (...)", so a short batch returns only its own
// articles.
QString sqlArticulos() {
    return QStringLiteral(
               "select A.articulo_id, case when A.ESTATUS <> 'B' then 'S' else 'N' end AS ACTIVO, "
               "(select first 1 P.precio1 from PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) "
               "P) AS PRECIO_C_IMPTO from articulos A where A.articulo_id in (") +
           lista("ID") + QStringLiteral(")");
}

// For each key in the batch, counts the rows that are active and priced above zero; marca treats
// any count other than 1 as a repeated key.
QString sqlClaves() {
    return QStringLiteral(
               "select CL.clave_articulo, count(*) from claves_articulos CL INNER JOIN ARTICULOS A ON "
               "CL.articulo_id = A.articulo_id LEFT JOIN "
               "PRECIOS_ART(A.articulo_id,'S',:PRECIO_EMPRESA,0,0,0,0) P ON P.articulo_id "
               "=A.articulo_id WHERE CL.clave_articulo in (") +
           lista("CL") + QStringLiteral(") AND A.ESTATUS <>'B' AND P.precio1 >0 group by CL.clave_articulo");
}

// Attempts one search may take before its error is reported.
constexpr int kIntentos = 3;
} // namespace

QString motivo(Estado e) {
    switch (e) {
    case Estado::Disponible:
        return {};
    case Estado::Baja:
        return QStringLiteral("Dado de baja");
    case Estado::SinPrecio:
        return QStringLiteral("Sin precio en la lista");
    case Estado::ClaveRepetida:
        return QStringLiteral("Clave repetida");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

const QString& BuscadorCatalogo::sentencia() {
    return kBuscar;
}
QString BuscadorCatalogo::sentenciaArticulos() {
    return sqlArticulos();
}
QString BuscadorCatalogo::sentenciaClaves() {
    return sqlClaves();
}
int BuscadorCatalogo::loteMarcas() {
    return kLote;
}

// The thread starts at once and waits in bucle for a request. hilo_ is declared last, so every
// member the thread reads is already initialised.
BuscadorCatalogo::BuscadorCatalogo(QObject* parent) : QObject(parent) {
    hilo_ = std::thread([this] { bucle(); });
}

BuscadorCatalogo::~BuscadorCatalogo() {
    {
        // fin_ is set and any running call cancelled under the lock; then the thread is woken and
        // joined, and bucle closes the connection on its way out.
        std::lock_guard lk(m_);
        fin_ = true;
        detiene();
    }
    cv_.notify_all();
    hilo_.join();
}

void BuscadorCatalogo::setConexion(const DatosConexion& c) {
    std::lock_guard lk(m_);
    // The same settings keep the current connection; any change makes the next conecta reconnect.
    if (c.base == conexion_.base && c.parametros == conexion_.parametros && c.dialecto == conexion_.dialecto)
        return;
    conexion_ = c;
    conexionCambio_ = true;
}

void BuscadorCatalogo::setPrecioEmpresa(int precioEmpresaId) {
    std::lock_guard lk(m_);
    precioEmpresa_ = precioEmpresaId;
}

void BuscadorCatalogo::setFilasPorPagina(int n) {
    std::lock_guard lk(m_);
    // A page has at least one row: 0 or a negative count gives 1.
    filasPorPagina_ = std::max(1, n);
}

void BuscadorCatalogo::setAntesDeEntregar(std::function<void(const QString&)> f) {
    std::lock_guard lk(m_);
    antesDeEntregar_ = std::move(f);
}

void BuscadorCatalogo::Preparar() {
    {
        std::lock_guard lk(m_);
        preparar_ = true;
        // A pending release is dropped, so the connection made now is not closed right after.
        liberar_ = false;
    }
    cv_.notify_all();
}

quint64 BuscadorCatalogo::Buscar(const QString& texto) {
    quint64 id;
    {
        std::lock_guard lk(m_);
        // Each request takes a fresh id. Later checks compare against ultima_, so an older search
        // stops before its next server call, and its late deliveries carry an older id.
        id = ultima_ = ++contador_;
        nueva_ = Peticion{id, texto};
        // A further page asked for by the previous search no longer applies.
        masDe_ = 0;
        liberar_ = false;
        // Cancels a server call still running for the previous search, so the thread is free to
        // take this one.
        detiene();
    }
    cv_.notify_all();
    return id;
}

void BuscadorCatalogo::MasFilas(quint64 busqueda) {
    {
        std::lock_guard lk(m_);
        // Only the newest search may read further; a stale id is ignored.
        if (busqueda != ultima_)
            return;
        // bucle acts on this only while this search's cursor is still open (masDe_ equal to
        // abierta_).
        masDe_ = busqueda;
    }
    cv_.notify_all();
}

quint64 BuscadorCatalogo::Cancelar() {
    std::lock_guard lk(m_);
    // A fresh id makes every earlier search stale without starting a new one.
    ultima_ = ++contador_;
    nueva_.reset();
    masDe_ = 0;
    detiene();
    return ultima_;
}

void BuscadorCatalogo::Liberar() {
    {
        std::lock_guard lk(m_);
        ultima_ = ++contador_;
        nueva_.reset();
        masDe_ = 0;
        preparar_ = false;
        liberar_ = true;
        detiene();
    }
    cv_.notify_all();
}

void BuscadorCatalogo::bucle() {
    for (;;) {
        std::unique_lock lk(m_);
        // Wakes for the end, a release, a new search, a prepare, or a page asked for the search
        // whose cursor is open. A masDe_ for a closed cursor just waits until other work replaces
        // it.
        cv_.wait(
            lk, [this] { return fin_ || nueva_ || liberar_ || preparar_ || (masDe_ && masDe_ == abierta_); });
        if (fin_)
            break;
        // The order of precedence is end, release, new search, prepare, then a further page.
        if (liberar_) {
            liberar_ = false;
            lk.unlock();
            cierra();
            continue;
        }
        if (nueva_) {
            const Peticion p = *nueva_;
            nueva_.reset();
            // A pending prepare is dropped, because ejecuta connects anyway.
            preparar_ = false;
            lk.unlock();
            ejecuta(p);
            continue;
        }
        if (preparar_) {
            preparar_ = false;
            lk.unlock();
            try {
                conecta();
            } catch (const db::Error&) {
                // The first search reports it.
            }
            continue;
        }
        const quint64 id = masDe_;
        masDe_ = 0;
        lk.unlock();
        siguientePagina(id);
    }
    // The connection is closed on the thread that used it, once the loop ends.
    cierra();
}

void BuscadorCatalogo::conecta() {
    DatosConexion c;
    {
        std::lock_guard lk(m_);
        // A live connection with unchanged settings is reused; otherwise the old one is closed and
        // a new one made.
        if (bd_ && bd_->connected() && !conexionCambio_)
            return;
        c = conexion_;
        conexionCambio_ = false;
    }
    // The new connection is built in locals and published only when everything has opened, so a
    // throw leaves bd_ null and the next attempt starts over.
    cierra();
    auto bd = std::make_unique<db::Database>();
    bd->setDatabaseName(c.base);
    bd->params() = c.parametros;
    bd->setSqlDialect(c.dialecto);
    bd->open();
    // All three statements share one transaction and are prepared once per connection.
    auto tr = std::make_unique<db::Transaction>(*bd);
    auto q = std::make_unique<db::Query>(*bd, *tr);
    q->setSql(kBuscar);
    auto qa = std::make_unique<db::Query>(*bd, *tr);
    qa->setSql(sqlArticulos());
    auto qc = std::make_unique<db::Query>(*bd, *tr);
    qc->setSql(sqlClaves());
    // Published under m_ because detiene reads bd_ from other threads.
    std::lock_guard lk(m_);
    bd_ = std::move(bd);
    tr_ = std::move(tr);
    q_ = std::move(q);
    qArticulos_ = std::move(qa);
    qClaves_ = std::move(qc);
}

void BuscadorCatalogo::cierra() noexcept {
    // Everything is moved out under the lock and torn down outside it, so slow server calls do not
    // hold up the requests of other threads.
    std::unique_ptr<db::Database> bd;
    std::unique_ptr<db::Transaction> tr;
    std::unique_ptr<db::Query> q, qa, qc;
    {
        std::lock_guard lk(m_);
        bd = std::move(bd_);
        tr = std::move(tr_);
        q = std::move(q_);
        qa = std::move(qArticulos_);
        qc = std::move(qClaves_);
    }
    abierta_ = 0;
    // The queries go first, then the transaction, then the database, since each one was built on
    // the next.
    q.reset();
    qa.reset();
    qc.reset();
    if (tr && tr->active()) {
        try {
            tr->rollback();
        } catch (const db::Error&) {
            // Read only: nothing to lose.
        }
    }
    tr.reset();
    if (bd) {
        try {
            bd->close();
        } catch (const db::Error&) {
            // A connection that went away is dropped on our side anyway.
        }
    }
}

// Under m_. One request per server call: a second one would be left over for the next call.
void BuscadorCatalogo::detiene() {
    // At most one cancel per running call: detenido_ stays true until empieza marks the next call.
    if (ocupado_ && !detenido_) {
        db::cancelOperation(*bd_);
        detenido_ = true;
    }
}

bool BuscadorCatalogo::empieza(quint64 id) {
    std::lock_guard lk(m_);
    // Refused when a newer request or the end came meanwhile, so a stale search never starts a
    // server call.
    if (id != ultima_ || fin_)
        return false;
    ocupado_ = true;
    // A new call, for which a cancel may be sent again.
    detenido_ = false;
    return true;
}

void BuscadorCatalogo::termina() {
    std::lock_guard lk(m_);
    ocupado_ = false;
}

void BuscadorCatalogo::ejecuta(const Peticion& p) {
    // No earlier cursor counts as open while this search is being set up.
    abierta_ = 0;
    for (int intento = 1;; ++intento) {
        try {
            conecta();
            int lista;
            {
                std::lock_guard lk(m_);
                lista = precioEmpresa_;
            }
            if (!empieza(p.id))
                return;
            // Closes the previous search's cursor before reopening it with the new parameters.
            q_->close();
            // One transaction for the whole showing: starting and ending one per key would
            // cost the server a write each.
            tr_->ensureStarted();
            q_->setParam(QStringLiteral("C_Dato"), p.texto);
            q_->setParam(QStringLiteral("PRECIO_EMPRESA"), lista);
            q_->open();
            // From here on, MasFilas for this id can wake bucle.
            abierta_ = p.id;
            textoAbierto_ = p.texto;
            leePagina(p.id, p.texto);
            return;
        } catch (const db::Error& e) {
            // The failed call no longer runs, so there is nothing left to cancel.
            termina();
            abierta_ = 0;
            bool vigente;
            {
                std::lock_guard lk(m_);
                vigente = p.id == ultima_ && !fin_;
            }
            if (!vigente)
                return;
            // A cancellation while this search is still the newest was meant for an earlier call,
            // so the search is tried again, up to kIntentos attempts in all.
            if (db::cancelled(e) && intento < kIntentos)
                continue;
            if (!db::cancelled(e) && bd_ && intento < kIntentos) {
                // A connection lost since the last search is made again once.
                bool perdida = false;
                // A bare start and rollback probes the connection. If that also fails, the
                // connection is taken as lost and closed, and conecta makes it again on the next
                // attempt. If the probe works, the error belongs to the search and is reported.
                try {
                    db::Transaction t(*bd_);
                    t.start();
                    t.rollback();
                } catch (const db::Error&) {
                    perdida = true;
                }
                if (perdida) {
                    cierra();
                    continue;
                }
            }
            reporta(p.id, e.message());
            return;
        }
    }
}

void BuscadorCatalogo::siguientePagina(quint64 id) {
    // A page for a search whose cursor has closed or been replaced is dropped without a report.
    if (id != abierta_ || !q_)
        return;
    try {
        if (!empieza(id))
            return;
        leePagina(id, textoAbierto_);
    } catch (const db::Error& e) {
        termina();
        abierta_ = 0;
        bool vigente;
        {
            std::lock_guard lk(m_);
            vigente = id == ultima_ && !fin_;
        }
        if (vigente)
            reporta(id, e.message());
    }
}

// Reads one page from the open cursor (the server call is marked running by the caller).
void BuscadorCatalogo::leePagina(quint64 id, const QString& texto) {
    int n;
    std::function<void(const QString&)> antes;
    {
        std::lock_guard lk(m_);
        // Copied under the lock so that setters on other threads may change them at any time.
        n = filasPorPagina_;
        antes = antesDeEntregar_;
    }
    std::vector<FilaCatalogo> filas;
    std::vector<int> articulos;
    filas.reserve(size_t(n));
    db::Query& q = *q_;
    // Reads at most n rows. The article id is kept aside for marca and not delivered.
    for (int i = 0; i < n && !q.eof(); ++i, q.next()) {
        FilaCatalogo f;
        f.clave = q.field(0).asString();
        f.articulo = q.field(1).asString();
        articulos.push_back(q.field(2).asInteger());
        filas.push_back(std::move(f));
    }
    // eof after the page means this was the last page: the cursor closes now, and fin tells the
    // receiver that nothing more will come.
    const bool fin = q.eof();
    if (fin) {
        q.close();
        abierta_ = 0;
    }
    // Rows are checked in batches of kLote; a 120-row page runs marca for [0,50), [50,100) and
    // [100,120).
    for (size_t desde = 0; desde < filas.size(); desde += kLote)
        marca(filas, articulos, desde, std::min(filas.size(), desde + kLote));
    // The server calls end here, so no cancel is sent while the hook and the handover run.
    termina();
    if (antes)
        antes(texto);
    entrega(id, std::move(filas), fin);
}

// Rows [desde, hasta) of a page: why the key lookup would refuse each one, if it would.
void BuscadorCatalogo::marca(std::vector<FilaCatalogo>& filas, const std::vector<int>& articulos,
                             size_t desde, size_t hasta) {
    int lista;
    {
        std::lock_guard lk(m_);
        lista = precioEmpresa_;
    }
    db::Query& qa = *qArticulos_;
    db::Query& qc = *qClaves_;
    for (int i = 0; i < kLote; ++i) {
        const size_t r = desde + size_t(i);
        // Slots past hasta are bound to null. For example, rows [100,120) fill ID0 to ID19 and
        // leave ID20 to ID49 null.
        qa.setParam(QStringLiteral("ID%1").arg(i), r < hasta ? QVariant(articulos[r]) : QVariant());
        qc.setParam(QStringLiteral("CL%1").arg(i), r < hasta ? QVariant(filas[r].clave) : QVariant());
    }
    qa.setParam(QStringLiteral("PRECIO_EMPRESA"), lista);
    qc.setParam(QStringLiteral("PRECIO_EMPRESA"), lista);

    QHash<int, Estado> porArticulo;
    for (qa.open(); !qa.eof(); qa.next()) {
        Estado e = Estado::Disponible;
        // Inactive wins over no price: an article whose status is not active is Baja whatever its
        // price.
        if (qa.field(1).asString() != QStringLiteral("S"))
            e = Estado::Baja;
        else if (qa.field(2).asDecimal().sign() <= 0)
            e = Estado::SinPrecio;
        porArticulo.insert(qa.field(0).asInteger(), e);
    }
    qa.close();
    QHash<QString, int> usos;
    for (qc.open(); !qc.eof(); qc.next())
        usos.insert(qc.field(0).asString(), qc.field(1).asInteger());
    qc.close();

    for (size_t r = desde; r < hasta; ++r) {
        FilaCatalogo& f = filas[r];
        // An article missing from the answer counts as Baja.
        f.estado = porArticulo.value(articulos[r], Estado::Baja);
        // Only an otherwise available row can be marked repeated. A key missing from the counts
        // reads as 0, which also marks it repeated.
        if (f.estado == Estado::Disponible && usos.value(f.clave) != 1)
            f.estado = Estado::ClaveRepetida;
    }
}

void BuscadorCatalogo::entrega(quint64 id, std::vector<FilaCatalogo> filas, bool fin) {
    // Queued to the thread that owns this object. The rows are moved into the call, and the
    // receiver is looked up only when the call runs.
    QMetaObject::invokeMethod(
        this,
        [this, id, filas = std::move(filas), fin]() mutable {
            // With no receiver set, the page is dropped.
            if (pagina_)
                pagina_(id, std::move(filas), fin);
        },
        Qt::QueuedConnection);
}

void BuscadorCatalogo::reporta(quint64 id, const QString& mensaje) {
    QMetaObject::invokeMethod(
        this,
        [this, id, mensaje] {
            if (fallo_)
                fallo_(id, mensaje);
        },
        Qt::QueuedConnection);
}

} // namespace catalogue

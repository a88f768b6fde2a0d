// Catalogue search at 1,000 and 100,000 articles: a three-letter text typed into the real
// dialog, to the first page shown, beside the same statements run bare through the Firebird OO
// API in one run (the search executed and one page fetched, then the checks of that page's
// rows). The name search alone, without the checks, is printed for reference. Medians in
// microseconds and their ratios.
//   ZV_BENCH_ROOT=folder bench_catalogue [articles...]
#include "support/BenchEnv.h"

#include "catalogue/BuscadorCatalogo.h"
#include "catalogue/ModeloCatalogo.h"
#include "catalogue/TfrmBuscarCatalogo.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <functional>
#include <ibase.h>
#include <stdexcept>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace Firebird;

namespace {

// Times a three-letter catalogue search in the real dialog against the same statements run bare,
// once for each requested article count. The dialog part types the text into the search field,
// either as a burst or with 120 ms gaps, and stops the clock when the model stops searching and
// the table has repainted. The bare part drives BarePage, three prepared Bare statements that
// share one BareDb attachment and transaction: the search fetches up to kPagina rows, then the two
// check statements run over those rows in batches. Each Bare holds a reference to its BareDb and
// frees its statement in its destructor, so the BareDb must be declared before them and outlive
// them, as in benchSize.
constexpr int kPagina = 50;

// Sorts a copy and takes the element at size/2, so an even count gives the upper of the two middle
// values (four values give the third smallest); an empty vector gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The name search alone, for reference: a case-insensitive substring match, because the '%'
// wildcards are added in SQL around the upper-cased parameter, ordered by name.
const char* const kPlana =
    "select C.clave_articulo AS CLAVE, A.nombre AS ARTICULO from articulos a inner join "
    "claves_articulos c on a.articulo_id=c.articulo_id where upper(a.nombre) like '%' || "
    "upper(:C_Dato) || '%' order by a.nombre";

// The bare client: one attachment and transaction, statements prepared once, parameters
// written straight into the message buffer.
class BareDb {
public:
    // Builds a DPB with user SYSDBA, the given password and the ISO8859_1 character set, attaches,
    // and starts one concurrency, wait, read-write transaction that every Bare on this object
    // uses; ThrowStatusWrapper turns any failure into an exception.
    BareDb(const QString& database, const QString& password)
        : master_(fb_get_master_interface()), st_(master_->getStatus()) {
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_password, password.toLatin1().constData());
        dpb->insertString(&st_, isc_dpb_lc_ctype, "ISO8859_1");
        // Kept in a local so that the byte buffer stays alive for the whole attachDatabase call.
        const QByteArray name = database.toLocal8Bit();
        att_ = master_->getDispatcher()->attachDatabase(&st_, name.constData(), dpb->getBufferLength(&st_),
                                                        dpb->getBuffer(&st_));
        // The DPB is only needed for the attach call, so it is disposed right after.
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
        tra_ = att_->startTransaction(&st_, sizeof tpb, tpb);
    }
    // Commits the shared transaction and then detaches; exceptions are swallowed because a
    // destructor must not throw.
    ~BareDb() {
        try {
            tra_->commit(&st_);
            att_->detach(&st_);
        } catch (...) {
        }
    }
    // Must stay declared before st_, because st_'s initializer calls master_->getStatus() and
    // members are initialized in declaration order.
    IMaster* master_;
    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
};

class Bare {
public:
    // db::Query::translate turns named parameters into positional ones, and names_ keeps the name
    // for each position, so one name can fill several positions. The statement is prepared once
    // with dialect 3, and both message buffers are zero-filled, so every null indicator starts at
    // 0.
    Bare(BareDb& db, const QString& sql) : db_(db) {
        const db::Query::Translated t = db::Query::translate(sql);
        names_ = t.names;
        const QByteArray text = t.sql.toLatin1();
        stmt_ = db.att_->prepare(&db.st_, db.tra_, unsigned(text.size()), text.constData(), 3,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        in_ = stmt_->getInputMetadata(&db.st_);
        out_ = stmt_->getOutputMetadata(&db.st_);
        inBuf_.assign(in_->getMessageLength(&db.st_), 0);
        outBuf_.assign(out_->getMessageLength(&db.st_), 0);
    }
    // Frees the statement and releases both metadata objects; any exception is swallowed.
    ~Bare() {
        try {
            stmt_->free(&db_.st_);
            in_->release();
            out_->release();
        } catch (...) {
        }
    }
    // Writes the VARCHAR message layout into every position with this name: a 2-byte length
    // followed by the bytes, clamped to the length the metadata reports. "pan" writes 3 followed
    // by 'p','a','n'. A name with no position writes nothing.
    void set(const QString& name, const QByteArray& text) {
        for (unsigned i : at(name)) {
            unsigned char* p = inBuf_.data() + in_->getOffset(&db_.st_, i);
            const unsigned short n = ushort(std::min<qsizetype>(text.size(), in_->getLength(&db_.st_, i)));
            std::memcpy(p, &n, sizeof n);
            std::memcpy(p + sizeof n, text.constData(), n);
            null(i, false);
        }
    }
    // Copies the 4 bytes of the int as they are, which fits an INTEGER slot, and clears the null
    // indicator.
    void set(const QString& name, int v) {
        for (unsigned i : at(name)) {
            std::memcpy(inBuf_.data() + in_->getOffset(&db_.st_, i), &v, sizeof v);
            null(i, false);
        }
    }
    // Sets only the indicator; the old data bytes stay in the buffer.
    void setNull(const QString& name) {
        for (unsigned i : at(name))
            null(i, true);
    }
    // Executes and fetches up to `max` rows; `row` sees each one.
    int run(int max, const std::function<void(const Bare&)>& row = {}) {
        // Opens a cursor on the current input buffer; output rows are described by out_ into
        // outBuf_.
        IResultSet* rs = stmt_->openCursor(&db_.st_, db_.tra_, in_, inBuf_.data(), out_, 0);
        int n = 0;
        // Each fetch overwrites outBuf_, so `row` must read text() or integer() during the
        // callback. The loop stops at `max` without fetching the rest, then closes the cursor and
        // returns how many rows were seen.
        while (n < max && rs->fetchNext(&db_.st_, outBuf_.data()) == IStatus::RESULT_OK) {
            ++n;
            if (row)
                row(*this);
        }
        rs->close(&db_.st_);
        return n;
    }
    // Reads the output slot as a VARCHAR: the 2-byte length, then that many bytes of the current
    // row.
    QByteArray text(unsigned i) const {
        const unsigned char* p = outBuf_.data() + out_->getOffset(&db_.st_, i);
        unsigned short n;
        std::memcpy(&n, p, sizeof n);
        return QByteArray(reinterpret_cast<const char*>(p + sizeof n), n);
    }
    int integer(unsigned i) const {
        int v;
        std::memcpy(&v, outBuf_.data() + out_->getOffset(&db_.st_, i), sizeof v);
        return v;
    }

private:
    // Returns every position whose translated name equals `name` exactly (QString ==); empty for
    // an unknown name.
    std::vector<unsigned> at(const QString& name) const {
        std::vector<unsigned> out;
        for (unsigned i = 0; i < unsigned(names_.size()); ++i)
            if (names_[int(i)] == name)
                out.push_back(i);
        return out;
    }
    // Firebird's null indicator is a short at its own offset: -1 means null, 0 means a value is
    // present.
    void null(unsigned i, bool on) {
        const short v = on ? -1 : 0;
        std::memcpy(inBuf_.data() + in_->getNullOffset(&db_.st_, i), &v, sizeof v);
    }
    BareDb& db_;
    IStatement* stmt_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    QStringList names_;
    std::vector<unsigned char> inBuf_, outBuf_;
};

// What the station runs for a first page, bare: the search's page and the checks of its rows.
struct BarePage {
    // Prepares the search and the two check statements from BuscadorCatalogo once, on the shared
    // attachment.
    BarePage(BareDb& db)
        : buscar(db, catalogue::BuscadorCatalogo::sentencia()),
          articulos(db, catalogue::BuscadorCatalogo::sentenciaArticulos()),
          claves(db, catalogue::BuscadorCatalogo::sentenciaClaves()) {}
    // Fetches the first page, keeping the key (column 0) and the id (column 2) of each row. It
    // then checks them in batches of loteMarcas() slots named ID0.. and CL0.., with unused slots
    // set to null. If loteMarcas() were 20, a page of 50 rows gives batches at 0, 20 and 40, and
    // the last one fills slots 0..9 and nulls 10..19. Returns the page row count.
    int run(const QByteArray& texto, int lista) {
        buscar.set(QStringLiteral("C_DATO"), texto);
        std::vector<QByteArray> ks;
        std::vector<int> ids;
        const int n = buscar.run(kPagina, [&](const Bare& b) {
            ks.push_back(b.text(0));
            ids.push_back(b.integer(2));
        });
        const int lote = catalogue::BuscadorCatalogo::loteMarcas();
        for (size_t desde = 0; desde < ids.size(); desde += size_t(lote)) {
            for (int i = 0; i < lote; ++i) {
                const size_t r = desde + size_t(i);
                const QString id = QStringLiteral("ID%1").arg(i), cl = QStringLiteral("CL%1").arg(i);
                if (r < ids.size()) {
                    articulos.set(id, ids[r]);
                    claves.set(cl, ks[r]);
                } else {
                    articulos.setNull(id);
                    claves.setNull(cl);
                }
            }
            articulos.set(QStringLiteral("PRECIO_EMPRESA"), lista);
            claves.set(QStringLiteral("PRECIO_EMPRESA"), lista);
            // 1 << 30 acts as no limit: every check row is fetched and discarded, with no
            // callback.
            articulos.run(1 << 30);
            claves.run(1 << 30);
        }
        return n;
    }
    Bare buscar, articulos, claves;
};

// Sleeps in the event loop until `done`: the search thread gets the processor meanwhile.
void waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // Blocks until some event arrives, so the 60 s limit is checked only after processEvents
        // returns.
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (t.elapsed() > 60000)
            throw std::runtime_error("the search never answered");
    }
}

void typeKey(QWidget* w, QChar ch) {
    // Qt's key codes for letters equal the upper-case character codes, while the event text keeps
    // the typed case: 'p' sends Key_P with text "p". sendEvent delivers both events synchronously.
    QKeyEvent press(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
}

// Creates the sized database with devdb when DEMO.fdb is missing, using ZV_DEVDB or the built-in
// path, then times n measured runs after two warm-up runs.
void benchSize(const QString& root, int articles, int n) {
    const QString dir = QDir(root).absoluteFilePath(QStringLiteral("catalogue-%1").arg(articles));
    if (!QFileInfo::exists(dir + QStringLiteral("/DEMO.fdb"))) {
        std::fprintf(stderr, "devdb --articles %d ...\n", articles);
        QString devdb = qEnvironmentVariable("ZV_DEVDB");
        if (devdb.isEmpty())
            devdb = QStringLiteral(ZV_DEVDB_PATH);
        bench::runDevdb(devdb, dir, QStringLiteral("localhost"),
                        {QStringLiteral("--articles"), QString::number(articles)});
    }
    const QString database = QStringLiteral("localhost:") + dir + QStringLiteral("/DEMO.fdb");
    auto d = bench::connect(database);
    int lista = 0;
    {
        db::Transaction t(*d);
        t.start();
        db::Query q(*d, t);
        // Picks the price list that has the most rows in precios_articulos; both the dialog and
        // BarePage use it.
        q.setSql(QStringLiteral("select first 1 precio_empresa_id from precios_articulos group by 1 order by "
                                "count(*) desc"));
        q.open();
        lista = q.field(0).asInteger();
        q.close();
        t.commit();
    }
    const QString texto = QStringLiteral("pan");

    TfrmBuscarCatalogo frm(*d);
    // The dialog asks for its price list through this callback, which always returns the value
    // found above.
    frm.setListaPrecios([lista] { return lista; });
    // The bare side uses its own attachment, separate from the dialog's connection d.
    BareDb raw(database, bench::sysdbaPassword());
    BarePage bare(raw);
    Bare plana(raw, QString::fromLatin1(kPlana));
    // Two ways of typing: the three keys in one burst (the first two searches overtaken at
    // once), and keys 120 ms apart as a person types (timed from the last key; at 100,000
    // articles the earlier searches are still running when the next key comes).
    std::vector<double> rafaga, tecleo, bareT, planaT;
    int filas = 0, filasBare = 0;
    // The whole measurement loop runs in this responder, which is registered before
    // frm.BuscarCatalogo() and ends by rejecting the dialog.
    ui::setScripted(true);
    ui::pushResponder([&](QDialog&) {
        catalogue::ModeloCatalogo& m = frm.modelo();
        auto* edDato = frm.findChild<QLineEdit*>(QStringLiteral("edDato"));
        auto* dbDatos = frm.findChild<QTableView*>(QStringLiteral("dbDatos"));
        // Waits until the model is no longer searching, forces a repaint so that drawing the page
        // is counted, throws on a model error, records the row count, and returns the microseconds
        // since t0.
        auto pagina = [&](Clock::time_point t0) {
            waitFor([&] { return !m.buscando(); });
            dbDatos->viewport()->repaint();
            if (!m.error().isEmpty())
                throw std::runtime_error(m.error().toStdString());
            filas = m.rowCount();
            return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        };
        for (int i = 0; i < n + 2; ++i) {
            // Clearing and then handling pending events keeps the reaction to the clear out of the
            // timed span.
            edDato->clear();
            QApplication::processEvents();
            auto t0 = Clock::now();
            for (const QChar c : texto)
                typeKey(edDato, c);
            const double r = pagina(t0);

            edDato->clear();
            // The clock is restarted just before the last key. Between keys the loop spins
            // processEvents in 5 ms slices for 120 ms, so the dialog's timers and earlier searches
            // keep running.
            for (int k = 0; k < texto.size(); ++k) {
                if (k == texto.size() - 1)
                    t0 = Clock::now();
                typeKey(edDato, texto.at(k));
                if (k < texto.size() - 1) {
                    QElapsedTimer gap;
                    gap.start();
                    while (gap.elapsed() < 120)
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                }
            }
            const double s = pagina(t0);

            t0 = Clock::now();
            // The bare page and the name search alone run in the same iteration as the dialog
            // runs, so drift affects all of them alike.
            filasBare = bare.run(texto.toLatin1(), lista);
            const double b = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            t0 = Clock::now();
            plana.set(QStringLiteral("C_DATO"), texto.toLatin1());
            plana.run(kPagina);
            const double p = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            // The first two iterations are warm-up and are discarded, which is why the loop runs n
            // + 2 times.
            if (i >= 2) { // warm-up
                rafaga.push_back(r);
                tecleo.push_back(s);
                bareT.push_back(b);
                planaT.push_back(p);
            }
        }
        frm.reject();
    });
    frm.BuscarCatalogo();
    // Compares only the row counts of the last iteration.
    if (filas != filasBare)
        std::fprintf(stderr, "page sizes differ: %d station, %d bare\n", filas, filasBare);
    // The floor of 1 µs keeps the ratios finite when the bare median is 0, as happens with no
    // measured runs.
    const double bm = std::max(1.0, median(bareT));
    std::printf("catalogue search, %d articles, \"%s\", first page of %d rows, %d runs\n", articles,
                qPrintable(texto), filas, n);
    std::printf("  bare statements (page + its checks)  %10.0f us\n", median(bareT));
    std::printf("  station, keys 120 ms apart (last key -> page shown) %10.0f us  ratio %.2f\n",
                median(tecleo), median(tecleo) / bm);
    std::printf("  station, three keys at once (first key -> page shown) %8.0f us  ratio %.2f\n",
                median(rafaga), median(rafaga) / bm);
    std::printf("  name search alone, bare (reference)  %10.0f us\n", median(planaT));
}

} // namespace

// Defaults the Qt platform to offscreen unless one is set, so the benchmark runs without a
// display; 15 is the default number of runs.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bench::Run run = bench::runFromArguments(argc, argv, 15);
    for (int articles : run.sizes)
        benchSize(run.root, articles, run.iterations);
    return 0;
}

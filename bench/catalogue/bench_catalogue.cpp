// Catalogue search at 1,000 and 100,000 articles: a three-letter text typed into the real
// dialog (three keys in a row, the first two searches overtaken), from the first key to the
// first page shown, beside the same statement run bare through the Firebird OO API (execute
// and fetch one page) in one run. The plain name search without the availability columns is
// printed too, for reference. Medians in microseconds and their ratio.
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
#include <ibase.h>
#include <stdexcept>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace Firebird;

namespace {

constexpr int kPagina = 50;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

const char* const kPlana =
    "select C.clave_articulo AS CLAVE, A.nombre AS ARTICULO from articulos a inner join "
    "claves_articulos c on a.articulo_id=c.articulo_id where upper(a.nombre) like '%' || "
    "upper(:C_Dato) || '%' order by a.nombre";

// One statement through the bare client: prepared once; each run executes it and fetches a page.
class Bare {
public:
    Bare(const QString& database, const QString& password, const QString& sql)
        : master_(fb_get_master_interface()), st_(master_->getStatus()) {
        IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&st_, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st_, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st_, isc_dpb_password, password.toLatin1().constData());
        dpb->insertString(&st_, isc_dpb_lc_ctype, "ISO8859_1");
        const QByteArray name = database.toLocal8Bit();
        att_ = master_->getDispatcher()->attachDatabase(&st_, name.constData(), dpb->getBufferLength(&st_),
                                                        dpb->getBuffer(&st_));
        dpb->dispose();
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_write};
        tra_ = att_->startTransaction(&st_, sizeof tpb, tpb);
        const db::Query::Translated t = db::Query::translate(sql);
        names_ = t.names;
        const QByteArray text = t.sql.toLatin1();
        stmt_ = att_->prepare(&st_, tra_, unsigned(text.size()), text.constData(), 3,
                              IStatement::PREPARE_PREFETCH_METADATA);
        in_ = stmt_->getInputMetadata(&st_);
        out_ = stmt_->getOutputMetadata(&st_);
        inBuf_.assign(in_->getMessageLength(&st_), 0);
        outBuf_.assign(out_->getMessageLength(&st_), 0);
    }
    ~Bare() {
        try {
            stmt_->free(&st_);
            in_->release();
            out_->release();
            tra_->commit(&st_);
            att_->detach(&st_);
        } catch (...) {
        }
    }
    // Rows of the first page.
    int run(const QByteArray& texto, int lista) {
        for (unsigned i = 0; i < unsigned(names_.size()); ++i) {
            unsigned char* p = inBuf_.data() + in_->getOffset(&st_, i);
            *reinterpret_cast<short*>(inBuf_.data() + in_->getNullOffset(&st_, i)) = 0;
            if (names_[int(i)] == QLatin1String("C_DATO")) {
                const unsigned short n =
                    std::min<unsigned short>(ushort(texto.size()), ushort(in_->getLength(&st_, i)));
                std::memcpy(p, &n, sizeof n);
                std::memcpy(p + sizeof n, texto.constData(), n);
            } else {
                const int v = lista;
                std::memcpy(p, &v, sizeof v);
            }
        }
        IResultSet* rs = stmt_->openCursor(&st_, tra_, in_, inBuf_.data(), out_, 0);
        int n = 0;
        while (n < kPagina && rs->fetchNext(&st_, outBuf_.data()) == IStatus::RESULT_OK)
            ++n;
        rs->close(&st_);
        return n;
    }

private:
    IMaster* master_;
    ThrowStatusWrapper st_;
    IAttachment* att_ = nullptr;
    ITransaction* tra_ = nullptr;
    IStatement* stmt_ = nullptr;
    IMessageMetadata* in_ = nullptr;
    IMessageMetadata* out_ = nullptr;
    QStringList names_;
    std::vector<unsigned char> inBuf_, outBuf_;
};

void waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() > 60000)
            throw std::runtime_error("the search never answered");
    }
}

void typeKey(QWidget* w, QChar ch) {
    QKeyEvent press(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &release);
}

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
        q.setSql(QStringLiteral("select first 1 precio_empresa_id from precios_articulos group by 1 order by "
                                "count(*) desc"));
        q.open();
        lista = q.field(0).asInteger();
        q.close();
        t.commit();
    }
    const QString texto = QStringLiteral("pan");

    TfrmBuscarCatalogo frm(*d);
    frm.setListaPrecios([lista] { return lista; });
    Bare bare(database, bench::sysdbaPassword(), catalogue::BuscadorCatalogo::sentencia());
    Bare plana(database, bench::sysdbaPassword(), QString::fromLatin1(kPlana));
    // Two ways of typing: the three keys in one burst (the first two searches overtaken at
    // once), and keys 120 ms apart as a person types (timed from the last key; at 100,000
    // articles the earlier searches are still running when the next key comes).
    std::vector<double> rafaga, tecleo, bareT, planaT;
    int filas = 0, filasBare = 0;
    ui::setScripted(true);
    ui::pushResponder([&](QDialog&) {
        catalogue::ModeloCatalogo& m = frm.modelo();
        auto pagina = [&](Clock::time_point t0) {
            waitFor([&] { return !m.buscando(); });
            frm.dbDatos->viewport()->repaint();
            if (!m.error().isEmpty())
                throw std::runtime_error(m.error().toStdString());
            filas = m.rowCount();
            return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        };
        for (int i = 0; i < n + 2; ++i) {
            frm.edDato->clear();
            QApplication::processEvents();
            auto t0 = Clock::now();
            for (const QChar c : texto)
                typeKey(frm.edDato, c);
            const double r = pagina(t0);

            frm.edDato->clear();
            for (int k = 0; k < texto.size(); ++k) {
                if (k == texto.size() - 1)
                    t0 = Clock::now();
                typeKey(frm.edDato, texto.at(k));
                if (k < texto.size() - 1) {
                    QElapsedTimer gap;
                    gap.start();
                    while (gap.elapsed() < 120)
                        QApplication::processEvents(QEventLoop::AllEvents, 5);
                }
            }
            const double s = pagina(t0);

            t0 = Clock::now();
            filasBare = bare.run(texto.toLatin1(), lista);
            const double b = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            t0 = Clock::now();
            plana.run(texto.toLatin1(), lista);
            const double p = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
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
    if (filas != filasBare)
        std::fprintf(stderr, "page sizes differ: %d station, %d bare\n", filas, filasBare);
    const double bm = std::max(1.0, median(bareT));
    std::printf("catalogue search, %d articles, \"%s\", first page of %d rows, %d runs\n", articles,
                qPrintable(texto), filas, n);
    std::printf("  bare statement (execute + page)      %10.0f us\n", median(bareT));
    std::printf("  station, keys 120 ms apart (last key -> page shown) %10.0f us  ratio %.2f\n",
                median(tecleo), median(tecleo) / bm);
    std::printf("  station, three keys at once (first key -> page shown) %8.0f us  ratio %.2f\n",
                median(rafaga), median(rafaga) / bm);
    std::printf("  plain name search, bare (reference) %9.0f us\n", median(planaT));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const bench::Run run = bench::runFromArguments(argc, argv, 15);
    for (int articles : run.sizes)
        benchSize(run.root, articles, run.iterations);
    return 0;
}

/*
 * Keeps a JSON copy of the open order, one file per company and terminal, so that a later start
 * can find it. escribir() turns a FotoOrden into JSON with aJson, writes it to a side file and
 * renames that over the journal, then queues the path for the Disco thread, which syncs the file
 * and its folder off the caller's thread; esperarDisco() blocks until that queue has drained.
 * leer() parses the file with deJson, which accepts only the shape aJson writes, and moves an
 * unreadable or foreign file aside with apartar(); borrar() removes the journal.
 */
#include "orders/core/DiarioOrden.h"

#include "base/AppError.h"
#include "base/Platform.h"
#include "db/Decimal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orders {

namespace {

// Written as VERSION and checked first by deJson: a journal with any other number is unreadable
// and is set aside.
constexpr int kVersion = 1;

// What makes a file not a journal; caught in leer().
struct Ilegible : std::runtime_error {
    Ilegible() : std::runtime_error("diario ilegible") {}
};

// The company name comes from the ERP: every byte outside A-Z and 0-9 is written as "_" and its
// hex code, so that no two names give one file, not even where file names ignore case.
QString nombreSeguro(const QString& empresa) {
    QString out;
    for (const char ch : empresa.toUtf8()) {
        const auto c = static_cast<unsigned char>(ch);
        // "_" is escaped too, so in the result it only ever starts a code: "Mi Tienda" gives
        // "M_69_20T_69_65_6E_64_61", and each byte of a multi-byte UTF-8 character gets its own
        // code.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("_%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QJsonValue nota(const std::optional<QString>& n) {
    // An absent note is written as JSON null, and notaDe reads null back as no note, so it stays
    // apart from an empty note.
    return n ? QJsonValue(*n) : QJsonValue(QJsonValue::Null);
}

QJsonObject aJson(const FotoOrden& f) {
    QJsonArray lineas;
    for (const LineaFoto& l : f.lineas) {
        QJsonArray intercambios;
        for (const IntercambioFoto& i : l.intercambios)
            intercambios.append(QJsonObject{{QStringLiteral("COMPONENTE_ID"), i.componenteId},
                                            {QStringLiteral("ART_INTERCAMBIO_ID"), i.artIntercambioId},
                                            {QStringLiteral("UNIDADES"), i.unidades},
                                            {QStringLiteral("NOTAS"), nota(i.notas)}});
        lineas.append(QJsonObject{{QStringLiteral("ARTICULO_ID"), l.articuloId},
                                  {QStringLiteral("CLAVE_ARTICULO"), l.clave},
                                  {QStringLiteral("NARTICULO"), l.nombre},
                                  {QStringLiteral("UNIDADES"), l.unidades},
                                  {QStringLiteral("PRECIO_UNITARIO_IMPTO"), l.precioUnitarioImpto},
                                  {QStringLiteral("PCTJE_DSCTO"), l.pctjeDscto},
                                  {QStringLiteral("PRECIO_TOTAL_NETO"), l.precioTotalNeto},
                                  {QStringLiteral("ROL"), l.rol},
                                  {QStringLiteral("NOTAS"), nota(l.notas)},
                                  {QStringLiteral("INTERCAMBIOS"), intercambios}});
    }
    // The decimal fields go in as they are held, and numero() requires them back as strings that
    // parse as decimals.
    return QJsonObject{{QStringLiteral("VERSION"), kVersion},
                       {QStringLiteral("EMPRESA"), f.empresa},
                       {QStringLiteral("ZORVAN_OVT_TERMINAL_ID"), f.terminalId},
                       {QStringLiteral("ZORVAN_OVT_TEMP_ID"), f.ordenId},
                       {QStringLiteral("GUARDADA"), f.guardada},
                       {QStringLiteral("CLIENTE_ID"), f.clienteId},
                       {QStringLiteral("VENDEDOR_ID"), f.vendedorId},
                       {QStringLiteral("REFERENCIA"), f.referencia},
                       {QStringLiteral("PARTIDAS"), lineas}};
}

// Readers that accept only the shape aJson writes.
QJsonValue campo(const QJsonObject& o, const char* nombre) {
    const auto it = o.constFind(QLatin1String(nombre));
    // A missing key throws, so every field is required; NOTAS must be present even when it is
    // null.
    if (it == o.constEnd())
        throw Ilegible();
    return *it;
}

int entero(const QJsonObject& o, const char* nombre) {
    const QJsonValue v = campo(o, nombre);
    const double d = v.toDouble();
    // Only a whole JSON number within int range passes: 3 is read, while 3.5, "3" and 3e10 throw.
    if (!v.isDouble() || d != std::trunc(d) || std::abs(d) > 2147483647.0)
        throw Ilegible();
    return int(d);
}

QString texto(const QJsonObject& o, const char* nombre) {
    const QJsonValue v = campo(o, nombre);
    if (!v.isString())
        throw Ilegible();
    return v.toString();
}

// A decimal value as text: it must read back as a plain decimal number.
QString numero(const QJsonObject& o, const char* nombre) {
    const QString t = texto(o, nombre);
    // The text is kept, not converted, so a value reads back exactly as it was written.
    if (!db::Decimal::parse(t))
        throw Ilegible();
    return t;
}

std::optional<QString> notaDe(const QJsonObject& o) {
    const QJsonValue v = campo(o, "NOTAS");
    if (v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw Ilegible();
    return v.toString();
}

QJsonArray arreglo(const QJsonObject& o, const char* nombre) {
    const QJsonValue v = campo(o, nombre);
    if (!v.isArray())
        throw Ilegible();
    return v.toArray();
}

QJsonObject objeto(const QJsonValue& v) {
    if (!v.isObject())
        throw Ilegible();
    return v.toObject();
}

FotoOrden deJson(const QJsonObject& o) {
    if (entero(o, "VERSION") != kVersion)
        throw Ilegible();
    FotoOrden f;
    f.empresa = texto(o, "EMPRESA");
    f.terminalId = entero(o, "ZORVAN_OVT_TERMINAL_ID");
    f.ordenId = entero(o, "ZORVAN_OVT_TEMP_ID");
    // GUARDADA must be a JSON boolean; 0 or 1 is refused.
    const QJsonValue guardada = campo(o, "GUARDADA");
    if (!guardada.isBool())
        throw Ilegible();
    f.guardada = guardada.toBool();
    f.clienteId = entero(o, "CLIENTE_ID");
    f.vendedorId = entero(o, "VENDEDOR_ID");
    f.referencia = texto(o, "REFERENCIA");
    // Any Ilegible from a line or an exchange ends the whole read; no partial order is returned.
    for (const QJsonValue& lv : arreglo(o, "PARTIDAS")) {
        const QJsonObject lo = objeto(lv);
        LineaFoto l;
        l.articuloId = entero(lo, "ARTICULO_ID");
        l.clave = texto(lo, "CLAVE_ARTICULO");
        l.nombre = texto(lo, "NARTICULO");
        l.unidades = numero(lo, "UNIDADES");
        l.precioUnitarioImpto = numero(lo, "PRECIO_UNITARIO_IMPTO");
        l.pctjeDscto = numero(lo, "PCTJE_DSCTO");
        l.precioTotalNeto = numero(lo, "PRECIO_TOTAL_NETO");
        l.rol = texto(lo, "ROL");
        l.notas = notaDe(lo);
        for (const QJsonValue& iv : arreglo(lo, "INTERCAMBIOS")) {
            const QJsonObject io = objeto(iv);
            IntercambioFoto i;
            i.componenteId = entero(io, "COMPONENTE_ID");
            i.artIntercambioId = entero(io, "ART_INTERCAMBIO_ID");
            i.unidades = numero(io, "UNIDADES");
            i.notas = notaDe(io);
            l.intercambios.push_back(std::move(i));
        }
        f.lineas.push_back(std::move(l));
    }
    return f;
}

} // namespace

QString DiarioOrden::archivo(const QString& empresa, int terminalId) const {
    // Company "ACME" on terminal 3 gives "<carpeta>/Ordenes/ACME-3.json".
    return QDir(carpeta_).filePath(
        QStringLiteral("Ordenes/%1-%2.json").arg(nombreSeguro(empresa), QString::number(terminalId)));
}

// Files written by escribir() are synced to the disk here, in the order asked, off the interface's
// thread.
struct DiarioOrden::Disco {
    std::mutex m;
    std::condition_variable cv;
    // Paths waiting to be synced, each at most once.
    std::vector<QString> pendientes;
    // How many paths of the batch taken from pendientes are still being synced; esperar() counts
    // it, since that batch is no longer in pendientes.
    int enCurso = 0;
    bool fin = false;
    // Declared last: members start in declaration order, so the mutex, condition and queue exist
    // before the thread runs trabajar().
    std::thread hilo;

    Disco() : hilo([this] { trabajar(); }) {}
    ~Disco() {
        {
            const std::lock_guard lock(m);
            fin = true;
        }
        cv.notify_all();
        // The worker returns only once pendientes is empty, so the join waits for every queued
        // sync.
        hilo.join();
    }
    void pedir(const QString& ruta) {
        {
            const std::lock_guard lock(m);
            // A path already waiting is not queued again: one sync after the latest rename covers
            // both writes.
            if (std::find(pendientes.begin(), pendientes.end(), ruta) == pendientes.end())
                pendientes.push_back(ruta);
        }
        cv.notify_all();
    }
    void esperar() {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return pendientes.empty() && enCurso == 0; });
    }
    void trabajar() {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [this] { return fin || !pendientes.empty(); });
            if (pendientes.empty())
                return; // fin, and nothing left to sync
            std::vector<QString> lote;
            // The batch is taken whole and the lock released during the syncs, so pedir() never
            // waits on the disk.
            lote.swap(pendientes);
            enCurso = int(lote.size());
            lock.unlock();
            for (const QString& ruta : lote) {
                base::platform::syncFile(ruta);
                // Syncing the folder makes the rename itself durable, not only the file's bytes.
                base::platform::syncFolder(QFileInfo(ruta).absolutePath());
            }
            lock.lock();
            enCurso = 0;
            // Wakes esperar(), which checks again whether everything queued is now on disk.
            cv.notify_all();
        }
    }
};

// The destructor, left at its default, destroys disco_, whose own destructor joins the thread, so
// destroying the journal waits for the queued syncs.
DiarioOrden::DiarioOrden(QString carpeta) : carpeta_(std::move(carpeta)), disco_(std::make_unique<Disco>()) {}

DiarioOrden::~DiarioOrden() = default;

void DiarioOrden::esperarDisco() {
    disco_->esperar();
}

void DiarioOrden::escribir(const FotoOrden& foto) {
    const QString ruta = archivo(foto.empresa, foto.terminalId);
    const auto falla = [&](const QString& por) {
        return base::AppError(QStringLiteral("No se pudo guardar la copia de la orden abierta en «%1»: %2")
                                  .arg(QDir::toNativeSeparators(ruta), por));
    };
    // The folder is made and shared only on the first write, or on the next write after an open
    // failure.
    if (!carpetaLista_) {
        if (!QDir().mkpath(QFileInfo(ruta).absolutePath()))
            throw falla(QStringLiteral("no se pudo crear la carpeta."));
        // The next cashier's account writes the same journals.
        base::platform::shareWithGroup(QFileInfo(ruta).absolutePath());
        carpetaLista_ = true;
    }
    // Written beside the journal, then renamed over it: a reader (the next start) finds either the
    // whole old journal or the whole new one.
    const QString nuevo = ruta + QStringLiteral(".nuevo");
    QFile f(nuevo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        carpetaLista_ = false; // the folder may have gone: made again next time
        throw falla(f.errorString());
    }
    // The side file is shared before any data goes in, so the journal that replaces it carries the
    // group's access.
    base::platform::shareWithGroup(nuevo);
    const QByteArray datos = QJsonDocument(aJson(foto)).toJson(QJsonDocument::Compact);
    if (f.write(datos) != datos.size() || !f.flush()) {
        const QString error = f.errorString();
        f.close();
        // The partial side file is removed; the journal from the previous write is untouched.
        QFile::remove(nuevo);
        throw falla(error);
    }
    f.close();
    std::error_code ec;
    // std::filesystem::rename replaces an existing journal; QFile::encodeName gives the path in
    // the encoding the file system expects.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(nuevo).toStdString()),
                            std::filesystem::path(QFile::encodeName(ruta).toStdString()), ec);
    if (ec) {
        QFile::remove(nuevo);
        throw falla(QString::fromLocal8Bit(ec.message().c_str()));
    }
    // Queued only after the rename succeeded; the sync comes later, so escribir returns before the
    // data is on disk and esperarDisco() waits for it.
    disco_->pedir(ruta);
}

std::optional<FotoOrden> DiarioOrden::leer(const QString& empresa, int terminalId) {
    const QString ruta = archivo(empresa, terminalId);
    // No journal means no open order, which is not an error: nothing is set aside.
    if (!QFileInfo::exists(ruta))
        return std::nullopt;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        apartar(ruta);
        return std::nullopt;
    }
    const QByteArray datos = f.readAll();
    f.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(datos, &error);
    try {
        // Parse errors and a non-object top level are thrown as Ilegible, so the one catch sets
        // aside every kind of bad file.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw Ilegible();
        FotoOrden foto = deJson(doc.object());
        // A copied or renamed file never passes for this station's order.
        if (foto.empresa != empresa || foto.terminalId != terminalId)
            throw Ilegible();
        return foto;
    } catch (const Ilegible&) {
        apartar(ruta);
        return std::nullopt;
    }
}

void DiarioOrden::borrar(const QString& empresa, int terminalId) {
    // Removes only the journal; ".nuevo" and set-aside files stay.
    QFile::remove(archivo(empresa, terminalId));
}

void DiarioOrden::apartar(const QString& ruta) {
    // The journal's path plus ".ilegible-" and the yyyyMMdd-HHmmss time of day; a second bad file
    // in the same second gets "-2", then "-3", and so on.
    const QString base = ruta + QStringLiteral(".ilegible-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino = base;
    for (int n = 2; QFileInfo::exists(destino); ++n)
        destino = base + QStringLiteral("-%1").arg(n);
    // When even the rename fails the file stays where it is; the next write replaces it.
    QFile::rename(ruta, destino);
}

} // namespace orders

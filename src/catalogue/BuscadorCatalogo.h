#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace db {
class Database;
class Transaction;
class Query;
} // namespace db

namespace catalogue {

// Why the key lookup would refuse a row's key.
enum class Estado {
    Disponible,
    Baja,          // the article's status is 'B'
    SinPrecio,     // no price with tax above zero in the terminal's price list
    ClaveRepetida, // the key leads to more than one available row
};
QString motivo(Estado e); // empty for an available row

struct FilaCatalogo {
    QString clave;
    QString articulo;
    Estado estado = Estado::Disponible;
    bool disponible() const { return estado == Estado::Disponible; }
};

// Where the searches connect: the shared connection's database and parameters.
struct DatosConexion {
    QString base;
    QStringList parametros;
    int dialecto = 3;
};

// Catalogue search by article name on a thread and a connection of its own, so that typing
// never waits for the server. A new search stops the one still running (the server is asked
// to cancel it); rows come a page at a time, on the thread that owns this object, tagged with
// the search they belong to: receivers drop pages of any search but the newest.
class BuscadorCatalogo : public QObject {
public:
    using Pagina = std::function<void(quint64 busqueda, std::vector<FilaCatalogo> filas, bool fin)>;
    using Fallo = std::function<void(quint64 busqueda, const QString& mensaje)>;

    explicit BuscadorCatalogo(QObject* parent = nullptr);
    ~BuscadorCatalogo() override; // stops the search and closes the connection

    // Both take effect at the next search (the connection is made again when it changes).
    void setConexion(const DatosConexion& c);
    void setPrecioEmpresa(int precioEmpresaId);
    void setFilasPorPagina(int n);
    void alPagina(Pagina f) { pagina_ = std::move(f); }
    void alFallar(Fallo f) { fallo_ = std::move(f); }

    // Connects ahead of the first search.
    void Preparar();
    // Searches for `texto` anywhere in the names, in any case; the id of the search.
    quint64 Buscar(const QString& texto);
    // The next page of search `busqueda`, when it is still the newest.
    void MasFilas(quint64 busqueda);
    // Stops the running search; nothing more arrives until the next one.
    quint64 Cancelar();
    // Stops, and closes the connection until the next search.
    void Liberar();

    // Test seam: runs on the search thread with the search's text just before a page is handed
    // over (a test makes a search slow with it).
    void setAntesDeEntregar(std::function<void(const QString&)> f);

    // The statements, for benchmarks that run them bare: the search, and the checks of a page
    // (parameters :ID0... and :CL0... for up to loteMarcas() rows).
    static const QString& sentencia();
    static QString sentenciaArticulos();
    static QString sentenciaClaves();
    static int loteMarcas();

private:
    struct Peticion {
        quint64 id = 0;
        QString texto;
    };
    void bucle();
    void ejecuta(const Peticion& p);
    void siguientePagina(quint64 id);
    void leePagina(quint64 id, const QString& texto);
    void marca(std::vector<FilaCatalogo>& filas, const std::vector<int>& articulos, size_t desde,
               size_t hasta);
    void conecta();
    void cierra() noexcept;
    // Marks a server call as running unless search `id` is no longer the newest.
    bool empieza(quint64 id);
    void detiene();
    void termina();
    void entrega(quint64 id, std::vector<FilaCatalogo> filas, bool fin);
    void reporta(quint64 id, const QString& mensaje);

    Pagina pagina_;
    Fallo fallo_;

    // Shared with the search thread, under m_.
    std::mutex m_;
    std::condition_variable cv_;
    std::optional<Peticion> nueva_;
    quint64 contador_ = 0;
    quint64 ultima_ = 0; // newest search asked for (or cancelled)
    quint64 masDe_ = 0;  // a further page asked for
    bool preparar_ = false;
    bool liberar_ = false;
    bool fin_ = false;
    bool ocupado_ = false;  // a server call runs on the search connection
    bool detenido_ = false; // and it was asked to stop
    DatosConexion conexion_;
    bool conexionCambio_ = false;
    int precioEmpresa_ = 0;
    int filasPorPagina_ = 50;
    std::function<void(const QString&)> antesDeEntregar_;

    // The search thread's own.
    std::unique_ptr<db::Database> bd_;
    std::unique_ptr<db::Transaction> tr_;
    std::unique_ptr<db::Query> q_;
    std::unique_ptr<db::Query> qArticulos_;
    std::unique_ptr<db::Query> qClaves_;
    quint64 abierta_ = 0; // the search whose rows the cursor holds
    QString textoAbierto_;

    std::thread hilo_;
};

} // namespace catalogue

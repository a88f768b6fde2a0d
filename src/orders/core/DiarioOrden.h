#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The journal of the open order: a file in the station folder that holds what the order is, so
// that a lost connection, a crash or a power cut does not lose it (the order itself lives only in
// the uncommitted main transaction).
namespace orders {

// One exchange row of a kit line (ZORVAN_OVT_TEMP_DET_INTERCABIOS).
struct IntercambioFoto {
    int componenteId = 0;     // COMPONENTE_ID
    int artIntercambioId = 0; // ART_INTERCAMBIO_ID: the article delivered for the component
    QString unidades;         // UNIDADES, as the text of the decimal value
    std::optional<QString> notas;

    bool operator==(const IntercambioFoto&) const = default;
};

// One line of the order. Numbers are kept as the text of the stored decimal value, so that they
// come back exactly as they were.
struct LineaFoto {
    int articuloId = 0; // ARTICULO_ID
    QString clave;      // CLAVE_ARTICULO
    QString nombre;     // NARTICULO, for the messages of a restore
    QString unidades;
    QString precioUnitarioImpto;
    QString pctjeDscto;
    QString precioTotalNeto;
    QString rol;                  // ROL: "J" for a kit line
    std::optional<QString> notas; // no note is not the same as an empty one
    std::vector<IntercambioFoto> intercambios;

    bool juego() const { return rol == QStringLiteral("J"); }
    bool operator==(const LineaFoto&) const = default;
};

struct FotoOrden {
    QString empresa; // the company's short name
    int terminalId = 0;
    int ordenId = 0;       // ZORVAN_OVT_TEMP_ID drawn at "Nuevo"
    bool guardada = false; // the main transaction committed the order (its document may be missing)
    int clienteId = 0;     // 0: the walk-in customer
    int vendedorId = 0;    // 0: none chosen
    QString referencia;
    std::vector<LineaFoto> lineas; // in POSICION order

    bool operator==(const FotoOrden&) const = default;
};

// One file per company and terminal under "<carpeta>/Ordenes". A write replaces the whole file at
// once (a new file renamed over the old one): when it returns, the system holds the new journal,
// so a crash of the program right after loses nothing. Waiting for the disk on every tap would cost
// more than the tap itself, so a thread of the journal's own does that right behind: a power cut
// leaves the old or the new file, never a mix, and at most the last few milliseconds' change.
class DiarioOrden {
public:
    explicit DiarioOrden(QString carpeta);
    ~DiarioOrden(); // the last write reaches the disk first
    DiarioOrden(const DiarioOrden&) = delete;
    DiarioOrden& operator=(const DiarioOrden&) = delete;

    // Returns once every journal written so far is on the disk.
    void esperarDisco();

    // Throws base::AppError when the file cannot be written.
    void escribir(const FotoOrden& foto);
    // The journal of that company and terminal; nullopt when there is none. A file that cannot be
    // read, is not a journal or belongs to another company or terminal is moved aside (renamed
    // with a suffix, kept for a person to look at) and gives nullopt.
    std::optional<FotoOrden> leer(const QString& empresa, int terminalId);
    void borrar(const QString& empresa, int terminalId);

    QString archivo(const QString& empresa, int terminalId) const;

private:
    void apartar(const QString& ruta);

    QString carpeta_;
    bool carpetaLista_ = false;
    struct Disco;
    std::unique_ptr<Disco> disco_;
};

} // namespace orders

#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

// Module passwords and seller PINs as the database keeps them: PBKDF2-HMAC-SHA256 of the text
// with a random salt of its own, in ZORVAN_OVT_CLAVES, which only the module's procedures read.
// The station derives the key from what was typed and the row's salt; the procedures compare.
namespace schema {

enum class TipoClave { Usuario, Vendedor };

// 'U' or 'V': the TIPO of the secret's row.
QString codigo(TipoClave tipo);

// Work factor of a new secret: about a sixth of a second on a station, paid at each login to a
// guarded command and each seller PIN. Each row keeps its own, so raising it spares the old rows.
inline constexpr int kIteracionesClave = 50000;

// RFC 8018, with HMAC-SHA256 as its pseudo-random function.
QByteArray pbkdf2Sha256(const QByteArray& texto, const QByteArray& sal, int iteraciones, int largo = 32);

// A secret ready to store: salt and derived key in hexadecimal.
struct ClaveDerivada {
    QString sal;
    QString clave;
    int iteraciones = 0;
};

// A fresh salt from the system's random source, and the key derived from `texto` with it.
ClaveDerivada nuevaClave(const QString& texto);
// The key derived from `texto` with a stored salt (hex) and work factor, in hexadecimal.
QString derivarClave(const QString& texto, const QString& salHex, int iteraciones);
// A seller PIN as its number reads: "0042" and "42" are the same PIN.
QString textoPin(qint64 pin);

// Stores (or replaces) the secret of a module user or seller directly in the table: for the
// installer, the upgrade and the development databases, which connect as SYSDBA. The screens go
// through the procedures instead.
void guardarClave(db::Database& d, db::Transaction& t, TipoClave tipo, int id, const QString& texto);

} // namespace schema

/*
 * Derives and stores password keys. pbkdf2Sha256 computes PBKDF2 with HMAC-SHA256 over the UTF-8
 * bytes of the text. nuevaClave draws a fresh 16-byte salt and derives the key with the current
 * work factor, while derivarClave repeats the derivation with a stored salt and iteration count.
 * guardarClave writes a new salt, key and count into the row of its type and id. Salt and key
 * leave as lowercase hexadecimal from QByteArray::toHex, so a derived key compares as text with a
 * stored one.
 */
#include "schema/Claves.h"

#include "db/Query.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace schema {

QString codigo(TipoClave tipo) {
    return tipo == TipoClave::Usuario ? QStringLiteral("U") : QStringLiteral("V");
}

QByteArray pbkdf2Sha256(const QByteArray& texto, const QByteArray& sal, int iteraciones, int largo) {
    QByteArray salida;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, texto);
    // Each block adds one 32-byte SHA-256 output, and the loop runs until there are enough: the
    // default largo 32 takes one block, while largo 40 takes two and the last line trims them to
    // 40.
    for (quint32 bloque = 1; salida.size() < largo; ++bloque) {
        QByteArray u = sal;
        // The block number goes after the salt as four big-endian bytes, so block 1 appends 00 00
        // 00 01.
        u.append(char(bloque >> 24))
            .append(char(bloque >> 16))
            .append(char(bloque >> 8))
            .append(char(bloque));
        // The same HMAC object, keyed once with the text, serves every round, so each round must
        // reset it before adding data.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        QByteArray t = u;
        // With iteraciones 1 the block is the first HMAC output alone; each further round XORs the
        // next output into t.
        for (int i = 1; i < iteraciones; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        salida += t;
    }
    return salida.left(largo);
}

ClaveDerivada nuevaClave(const QString& texto) {
    QByteArray sal(16, '\0');
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    ClaveDerivada c;
    c.sal = QString::fromLatin1(sal.toHex());
    c.iteraciones = kIteracionesClave;
    c.clave = QString::fromLatin1(pbkdf2Sha256(texto.toUtf8(), sal, c.iteraciones).toHex());
    return c;
}

QString derivarClave(const QString& texto, const QString& salHex, int iteraciones) {
    const QByteArray sal = QByteArray::fromHex(salHex.toLatin1());
    return QString::fromLatin1(pbkdf2Sha256(texto.toUtf8(), sal, iteraciones).toHex());
}

QString textoPin(qint64 pin) {
    return QString::number(pin);
}

// The row is matched on TIPO and ID and replaced when it exists. CAMBIO takes the server's current
// time, and nothing is committed here: the caller's transaction decides.
void guardarClave(db::Database& d, db::Transaction& t, TipoClave tipo, int id, const QString& texto) {
    const ClaveDerivada c = nuevaClave(texto);
    db::Query q(d, t);
    q.setSql(QStringLiteral(
        "UPDATE OR INSERT INTO ZORVAN_OVT_CLAVES (TIPO, ID, SAL, CLAVE, ITERACIONES, CAMBIO) VALUES (:TIPO, "
        ":ID, :SAL, :CLAVE, :ITERACIONES, CURRENT_TIMESTAMP) MATCHING (TIPO, ID)"));
    q.setParam(QStringLiteral("TIPO"), codigo(tipo));
    q.setParam(QStringLiteral("ID"), id);
    q.setParam(QStringLiteral("SAL"), c.sal);
    q.setParam(QStringLiteral("CLAVE"), c.clave);
    q.setParam(QStringLiteral("ITERACIONES"), c.iteraciones);
    q.exec();
}

} // namespace schema

// The derivation of module passwords and seller PINs, against published PBKDF2-HMAC-SHA256 values.
#include "schema/Claves.h"

#include <gtest/gtest.h>

TEST(Secrets, DerivesAsPbkdf2HmacSha256) {
    const struct {
        const char* texto;
        QByteArray sal;
        int iteraciones;
        int largo;
        const char* esperado;
    } casos[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c7"
         "1b8"
         "45b1e30bd509112041d3a19783"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(schema::pbkdf2Sha256(c.texto, c.sal, c.iteraciones, c.largo).toHex(),
                  QByteArray(c.esperado));
    }
    // What the station sends for a stored salt: the text in UTF-8, the work factor of the row.
    EXPECT_EQ(schema::derivarClave(QStringLiteral("clave ñ"),
                                   QStringLiteral("00112233445566778899aabbccddeeff"), 100000),
              QStringLiteral("3f5704864b95976fbc8e8692f18f4c023ac9834fe9236edc458aef54d58a859e"));
}

TEST(Secrets, EachNewSecretHasItsOwnSalt) {
    const schema::ClaveDerivada a = schema::nuevaClave(QStringLiteral("1234"));
    const schema::ClaveDerivada b = schema::nuevaClave(QStringLiteral("1234"));
    EXPECT_EQ(a.sal.size(), 32);
    EXPECT_EQ(a.clave.size(), 64);
    EXPECT_EQ(a.iteraciones, schema::kIteracionesClave);
    EXPECT_NE(a.sal, b.sal);
    EXPECT_NE(a.clave, b.clave);
    EXPECT_EQ(schema::derivarClave(QStringLiteral("1234"), a.sal, a.iteraciones), a.clave);
    EXPECT_NE(schema::derivarClave(QStringLiteral("1235"), a.sal, a.iteraciones), a.clave);
    // "0042" and "42" are the same PIN.
    EXPECT_EQ(schema::textoPin(42), QStringLiteral("42"));
}

#pragma once

#include "db/Database.h"
#include "support/Printers.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

// Comparing rows read back from the ERP tables with what they must hold.
namespace doctest {

using Columnas = std::vector<std::pair<QString, QVariant>>;

// An invalid expected value means the column must be NULL; numbers compare as numbers.
inline void expectColumnas(const QVariantMap& row, const Columnas& expected, const QString& what) {
    for (const auto& [col, want] : expected) {
        ASSERT_TRUE(row.contains(col)) << what.toStdString() << ": no column " << col.toStdString();
        const QVariant got = row.value(col);
        const bool gotNull = !got.isValid() || got.isNull();
        if (!want.isValid()) {
            EXPECT_TRUE(gotNull) << what.toStdString() << " " << col.toStdString() << " = "
                                 << got.toString().toStdString() << ", expected NULL";
            continue;
        }
        ASSERT_FALSE(gotNull) << what.toStdString() << " " << col.toStdString() << " is NULL";
        const bool numeric = want.typeId() == QMetaType::Int || want.typeId() == QMetaType::Double ||
                             want.typeId() == QMetaType::LongLong;
        if (numeric)
            EXPECT_NEAR(got.toDouble(), want.toDouble(), 1e-6)
                << what.toStdString() << " " << col.toStdString();
        else
            EXPECT_EQ(got.toString(), want.toString()) << what.toStdString() << " " << col.toStdString();
    }
}

// Header and lines of one document (lines in the order they were written).
QVariantMap encabezado(db::Database& d, int doctoPvId);
std::vector<QVariantMap> lineasDocumento(db::Database& d, int doctoPvId);
// Component line ids linked to a kit line.
std::vector<int> componentesDe(db::Database& d, int kitLineId);

} // namespace doctest

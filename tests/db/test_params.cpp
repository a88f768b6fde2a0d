/*
 * Checks Query::translate. It turns each :name placeholder into a positional ? and returns the
 * names in order of appearance, upper-cased, with repeats kept. Colons inside single-quoted
 * strings (including doubled quotes), double-quoted identifiers, line and block comments and
 * q'{...}' literals are left untouched.
 */
#include "db/Query.h"

#include <gtest/gtest.h>

using db::Query;

// One case: the input SQL, the SQL expected back, and the parameter names expected in placeholder
// order.
struct TranslateCase {
    const char* sql;
    const char* expected;
    QStringList names;
};

class Translate : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(Translate, ReplacesNamesOutsideLiteralsAndComments) {
    const auto& c = GetParam();
    const auto t = Query::translate(QString::fromUtf8(c.sql));
    EXPECT_EQ(t.sql, QString::fromUtf8(c.expected));
    EXPECT_EQ(t.names, c.names);
}

// The last case has no placeholder, because the colon of '12:30' is inside a literal, so the
// expected name list is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Translate,
    ::testing::Values(
        TranslateCase{"select * from t where a = :Id and b = :ID",
                      "select * from t where a = ? and b = ?",
                      {"ID", "ID"}},
        TranslateCase{"update t set x = ':no' where y = :yes", "update t set x = ':no' where y = ?", {"YES"}},
        TranslateCase{"select 'it''s :no' , :p from r", "select 'it''s :no' , ? from r", {"P"}},
        TranslateCase{"select \"a:b\" from t -- :c\nwhere d = :n_id",
                      "select \"a:b\" from t -- :c\nwhere d = ?",
                      {"N_ID"}},
        TranslateCase{"select /* :x */ :y from t", "select /* :x */ ? from t", {"Y"}},
        TranslateCase{"select q'{:z}' , :w from t", "select q'{:z}' , ? from t", {"W"}},
        TranslateCase{"insert into t values (:a,:b,:a)", "insert into t values (?,?,?)", {"A", "B", "A"}},
        TranslateCase{"select cast('12:30' as time) from t", "select cast('12:30' as time) from t", {}}));

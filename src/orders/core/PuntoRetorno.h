#pragma once

#include "db/Query.h"

#include <QString>
#include <exception>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace orders {

// A savepoint in an open transaction: the statements run after Marca() are kept with Libera()
// or undone with Deshace(), without touching what the transaction held before. The three
// statements are prepared once and kept. Not nested: a second Marca() replaces the first.
class PuntoRetorno {
public:
    PuntoRetorno(db::Database& db, db::Transaction& tr, const QString& nombre);
    PuntoRetorno(const PuntoRetorno&) = delete;
    PuntoRetorno& operator=(const PuntoRetorno&) = delete;

    void Marca();
    void Libera();
    // Throws when the server could not go back: the transaction may then still hold what was
    // done since Marca().
    void Deshace();
    bool marcado() const { return marcado_; }

    // Marks, runs `f`, and keeps its statements only when it returns: what it throws undoes
    // them all and passes on.
    template <class F> void Todo(F&& f) {
        Marca();
        try {
            f();
        } catch (...) {
            DeshaceTras(std::current_exception());
        }
        Libera();
    }

    // Undoes after `causa` and throws `causa` again. When the undo fails as well, that is never
    // kept quiet: a lost connection is reported as such, any other failure as an error that
    // carries both texts (the first one first).
    [[noreturn]] void DeshaceTras(std::exception_ptr causa);

private:
    db::Query marca_;
    db::Query libera_;
    db::Query deshace_;
    bool marcado_ = false;
};

} // namespace orders

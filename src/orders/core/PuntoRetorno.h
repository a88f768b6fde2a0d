#pragma once

#include "db/Query.h"

#include <QString>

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
    // Never throws: it runs while another error is on its way to the user, and a transaction
    // that cannot go back to the savepoint has lost its connection anyway.
    void Deshace() noexcept;
    bool marcado() const { return marcado_; }

    // Marks, runs `f`, and keeps its statements only when it returns: what it throws undoes
    // them all and passes on.
    template <class F> void Todo(F&& f) {
        Marca();
        try {
            f();
        } catch (...) {
            Deshace();
            throw;
        }
        Libera();
    }

private:
    db::Query marca_;
    db::Query libera_;
    db::Query deshace_;
    bool marcado_ = false;
};

} // namespace orders

#pragma once

#include "BenchWorld.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <firebird/Interface.h>
#include <vector>

// The floor of "Guardar": the same statements as the station runs, bare through the client
// library on an attachment of their own, prepared once, with no layer in between.
namespace bench {

class RawStmt {
public:
    RawStmt(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QString& namedSql);
    ~RawStmt();
    RawStmt(const RawStmt&) = delete;
    RawStmt& operator=(const RawStmt&) = delete;

    // Values by parameter name, converted to the server's own parameter types.
    void setNull(const char* name);
    void setNumber(const char* name, double v);
    void setText(const char* name, const QByteArray& latin1);
    void setDate(const char* name, int y, int m, int d);
    void setTime(const char* name, int h, int mi, int s, int ms);
    void setBlob(const char* name, Firebird::ITransaction* tra, const QByteArray& data); // empty: NULL

    void execute(Firebird::ITransaction* tra);
    void open(Firebird::ITransaction* tra);
    bool fetch();
    void close();

    bool isNull(unsigned col) const;
    qint64 integer(unsigned col) const; // INTEGER/BIGINT without scale
    double number(unsigned col) const;  // scaled numerics
    QByteArray text(unsigned col) const;
    QByteArray blob(unsigned col, Firebird::ITransaction* tra) const;

private:
    std::vector<unsigned> indexes(const char* name) const;
    unsigned char* slot(unsigned i) { return in_.data() + inMeta_->getOffset(st_, i); }
    void notNull(unsigned i) { *reinterpret_cast<short*>(in_.data() + inMeta_->getNullOffset(st_, i)) = 0; }

    Firebird::ThrowStatusWrapper* st_;
    Firebird::IAttachment* att_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    Firebird::IResultSet* rs_ = nullptr;
    QStringList names_;
    std::vector<unsigned char> in_, out_;
};

// One bare station: its own attachment, a main transaction for "Guardar" and a document one.
class RawFloor {
public:
    RawFloor(const World& w, int caja);
    ~RawFloor();
    void startMain();       // untimed: the main transaction is open before "Guardar"
    int guardar(int orden); // header insert + commit, then the document; returns its id
    QString lastFolio() const { return folio_; }

private:
    int nextId(Firebird::ITransaction* tra);

    const World& w_;
    int caja_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* main_ = nullptr;
    struct Stmts;
    Stmts* s_ = nullptr;
    QString folio_;
};

} // namespace bench

#pragma once

// The bare client side of the benchmark: statements prepared once through the Firebird OO
// API, parameters written straight into the message buffer, rows fetched and left undecoded.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <firebird/Interface.h>
#include <vector>

namespace rawfb {

class Db {
public:
    Db(const QString& database, const QString& user, const QString& password);
    ~Db();
    void start();
    void commit();
    void rollback();
    bool active() const { return tra_ != nullptr; }
    Firebird::IAttachment* att() const { return att_; }
    Firebird::ITransaction* tra() const { return tra_; }
    Firebird::ThrowStatusWrapper& st() { return st_; }

private:
    Firebird::IMaster* master_;
    Firebird::ThrowStatusWrapper st_;
    Firebird::IAttachment* att_ = nullptr;
    Firebird::ITransaction* tra_ = nullptr;
};

// One prepared statement with ":NAME" parameters (translated once to "?").
class Stmt {
public:
    Stmt(Db& db, const QString& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void setInt(const char* name, std::int64_t v);
    void setDouble(const char* name, double v);
    void setText(const char* name, const QByteArray& latin1);
    void setDate(const char* name, const QDate& d);
    void setTime(const char* name, const QTime& t);
    void setNull(const char* name);

    // A select: fetches every row; returns how many. The first row stays in the buffer.
    int query();
    // Anything else; an EXECUTE PROCEDURE's output row lands in the buffer.
    void exec();

    // Column i of the first (or only) row: integers and scaled numerics.
    std::int64_t rawInt(unsigned i) const;
    double number(unsigned i) const; // scaled integers with their scale
    bool isNull(unsigned i) const;
    QByteArray text(unsigned i) const;

private:
    std::vector<unsigned> positions(const char* name) const;
    unsigned char* in(unsigned i) { return inBuf_.data() + inMeta_->getOffset(&db_.st(), i); }
    void notNull(unsigned i);

    Db& db_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    std::vector<unsigned char> inBuf_, outBuf_, firstRow_;
    std::vector<QByteArray> names_;
    bool select_ = false;
};

} // namespace rawfb

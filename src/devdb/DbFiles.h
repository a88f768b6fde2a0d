#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

namespace devdb {

struct Options;

// A new, open database at dir/relative (dialect 3, ISO8859_1, pages of 8192 bytes). One
// that exists already is dropped first; it must not be in use.
std::unique_ptr<db::Database> createDatabase(const Options& o, const QString& relative);

// Folders and files the server's user and the embedded engine (any user) both open.
void makeSharedFolder(const QString& path);
void shareFile(const QString& path);

} // namespace devdb

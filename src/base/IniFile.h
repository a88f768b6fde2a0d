#pragma once

#include <QString>

namespace base {

// A sections-and-keys text file read and written the classic way:
//   [Section]
//   Key=Value
// Section and key names match without regard to case; the first occurrence wins.
// Nothing is cached: every read opens and parses the file, every write reads it, changes one
// line and saves it whole (atomically, so a failed write never leaves half a file), readable and
// writable by its group whatever the writer's umask (the station's users share it).
// The file is UTF-8 without a byte-order mark; a file that is not valid UTF-8 (written by an
// older Windows tool) is read as Latin-1. A missing or unreadable file reads as empty.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal text; anything else (or nothing) reads as def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Stored as "1"/"0"; any integer other than 0 reads as true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Throw base::AppError when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value) const;
    void writeInteger(const QString& section, const QString& key, int value) const;
    void writeBool(const QString& section, const QString& key, bool value) const;

private:
    QString path_;
};

} // namespace base

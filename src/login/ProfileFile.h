#pragma once

#include "base/AppError.h"

#include <QString>
#include <QStringList>
#include <optional>

class QDomDocument;

namespace login {

// A profile file that cannot be read, parsed or written, or a profile value that is not what
// it must be. The general error handler shows the text; the file is never touched by a failed
// operation.
class ProfileError : public base::AppError {
public:
    using base::AppError::AppError;
};

// What one profile holds, as stored (element texts).
struct ProfileTexts {
    QString tipoDeAcceso; // "0" Remota, "1" Local, "-1" none chosen
    QString nombreDelServidor;
    QString protocolo;         // "0" TCP/IP, "1" NetBeui, "2" SPX, "-1"; stored, never used
    QString directorioDeDatos; // as the server sees it, ending with a separator
};

// The connection profile file ProgramData.xml:
//   ProgramData/LocalMachine/Software/Microsip/Conexiones/<profile>/{Tipo_de_acceso,
//   Nombre_del_servidor, Protocolo, Directorio_de_datos}
// Every operation loads the file, works, and (when it changes something) saves it whole;
// nothing is kept between operations.
class ProfileFile {
public:
    // Common application-data folder + "/Microsip/ProgramData.xml".
    static QString defaultPath();

    // Data folder the editor proposes for a new profile: C:\Microsip datos\ on Windows; on
    // other systems the folder where the Debian Firebird server keeps its databases.
    static QString defaultDataFolder();

    explicit ProfileFile(QString path = defaultPath()) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    bool exists() const;

    // --- login side: accepts the one known malformed declaration line (repaired in memory)
    // Element names of all profiles, in document order.
    QStringList names() const;
    // Data folder of the first profile named `name`: "server:folder" when Tipo_de_acceso is
    // exactly "0", else the folder alone; empty when no profile has that name.
    QString dataFolder(const QString& name) const;

    // --- editor side: the file as it is, no repair
    // Texts of the first profile named `name` (missing elements read as empty text).
    std::optional<ProfileTexts> read(const QString& name) const;
    // A new file with the empty element path (creates the folder Microsip when missing).
    void create() const;
    // Appends a profile after the existing ones (a repeated name gives a second element).
    void append(const QString& name, const ProfileTexts& values) const;
    // Overwrites the four values of the first profile named `name`; false when there is none.
    bool modify(const QString& name, const ProfileTexts& values) const;
    // Removes every profile named `name`; returns how many.
    int remove(const QString& name) const;

    // Profile name as typed -> element name (every space becomes "_").
    static QString elementName(const QString& typed);
    // Element name -> editor's name field (its first "_" written as a space).
    static QString displayName(const QString& element);
    // A stored index ("0", "-1", ...) as an integer; `what` names the element in the error.
    static int toIndex(const QString& text, const QString& what, const QString& profile);

private:
    enum class Repair { No, Declaration };
    QDomDocument load(Repair repair) const;
    void save(const QDomDocument& doc) const;

    QString path_;
};

} // namespace login

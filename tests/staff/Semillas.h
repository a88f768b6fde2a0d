#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

// Module users and sellers as the installer and the screens leave them: the rows without any
// secret, and each password or PIN as a salted key of its own. Written as SYSDBA, as the
// administrator's own tools would.
namespace stafftest {

// `banderas`: config, mod_formas, config_inter, reimprimir, usuarios, folders, vendedores, each
// stored as given ("-" stores NULL). An empty `clave` stores none.
void usuario(db::Database& d, int id, const QString& nombre, const QString& clave,
             const QStringList& banderas);
void vendedor(db::Database& d, int id, const QString& nombre, std::optional<int> pin, const QString& activo);

// Whether the stored secret of a user ('U') or seller ('V') is the one derived from `texto`.
bool claveGuardada(db::Database& d, const QString& tipo, int id, const QString& texto);

} // namespace stafftest

#pragma once

#include <QString>

// The module's DDL, kept in the program and run by db::ScriptRunner on the shared
// connection with the main transaction as the data transaction.
namespace schema {

// Generator, procedure shells, the ten tables, their keys, the four triggers and the
// procedures' full bodies (a database that has never seen the module).
const QString& installScript();
// The ten default configuration rows and the grants to role USUARIO_MICROSIP.
const QString& permissionsScript();
// Version 3 to 4: rebuilds the working-order tables (unsaved working orders are lost),
// adds the module users and seller passwords, the key USA_CLAVE_VENDEDOR and the grants.
const QString& version4Script();
// Version 4 to 5: a component's exchanges are deleted only in the kit it leaves, and one row
// per kit, component and substitute (the caller removes repeated rows before it runs).
const QString& version5Script();

} // namespace schema

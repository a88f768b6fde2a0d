#pragma once

#include <QString>

// The module's DDL, kept in the program and run by db::ScriptRunner on the shared
// connection with the main transaction as the data transaction.
namespace schema {

// Generator, procedure shells, the tables, their keys, the triggers and the procedures' full
// bodies (a database that has never seen the module). Run statement by statement by the
// installer, which leaves out what a half-made installation holds already.
const QString& installScript();
// The ten default configuration rows, the grants to role USUARIO_MICROSIP and those the module's
// procedures and triggers need for the tables the role may not touch.
const QString& permissionsScript();
// Version 3 to 4: rebuilds the working-order tables (unsaved working orders are lost),
// adds the module users and seller passwords, the key USA_CLAVE_VENDEDOR and the grants.
const QString& version4Script();
// Version 4 to 5: a component's exchanges are deleted only in the kit it leaves, and one row
// per kit, component and substitute (the caller removes repeated rows before it runs).
const QString& version5Script();
// Version 5 to 6, first part: takes back from the role the users, sellers' passwords and ALTER ANY
// SEQUENCE; adds the secrets, tries and sessions with the procedures that use them, and the
// indexes of order lines and folder articles. Every statement can run again after an interruption.
const QString& version6Script();
// Version 5 to 6, last part, once the clear passwords are converted: their columns go.
const QString& version6ColumnsScript();

} // namespace schema

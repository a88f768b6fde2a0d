#pragma once

#include "messages/MessageIcon.h"

#include <QString>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace schema {

// What the schema check did and what the order screen must do next. The check itself
// shows nothing: the screen shows the message, then ends the program or opens the
// preferences screen.
struct MetadataCheck {
    enum class Outcome {
        Current,     // version 6 or later: nothing done, silently
        Installed,   // fresh database, or an installation cut short, installed as SYSDBA
        UpgradedTo3, // one step, silently
        UpgradedTo4, // one step
        UpgradedTo5, // one step, SYSDBA only
        UpgradedTo6, // one step, SYSDBA only
        Refused,     // another user than SYSDBA on a database without the module (or with a
                     // half-made one), or on version 4 or 5: nothing changed, the program ends
    };
    enum class Next { None, Preferences };

    Outcome outcome = Outcome::Current;
    // System message box, owned by the order screen; empty text means no message.
    messages::MessageIcon icon = messages::MessageIcon::Information;
    QString title;
    QString text;
    bool endsProgram = false; // after the message, orderly end; no later start-up step
    Next next = Next::None;   // after the message, show this screen modally

    bool hasMessage() const { return !text.isEmpty(); }
};

// The schema check of the start-up sequence, run after the shared connection is open.
// Installs the module in a database without it (SYSDBA only) or finishes an installation cut
// short (anything of the module there, but no version row), or upgrades an older one by one step
// (2 -> 3, 3 -> 4, 4 -> 5, 5 -> 6) per start. Works in `ibTrans`, the main transaction, which it
// commits and starts again after each change and leaves active.
// `user` is the ERP user name as typed; only SYSDBA (in any letter case) installs.
//
// A failing script statement throws db::Error: the statements before it stay committed,
// the version row is untouched (the step is retried at the next start), and the start-up
// sequence must not go on (the general error handler shows the error).
// Caller: TfrmOrdenes::ValidarMetadatos (src/app/TfrmOrdenes_esquema.cpp).
MetadataCheck ValidarMetadatos(db::Database& ibBd, db::Transaction& ibTrans, const QString& user);

} // namespace schema

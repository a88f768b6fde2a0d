#pragma once

#include "messages/MessageIcon.h"

#include <QString>
#include <vector>

namespace db {
class Database;
class Transaction;
} // namespace db

namespace schema {

// What the configuration check found and what the order screen must do. The check shows
// nothing itself.
struct ConfigCheck {
    enum class Outcome {
        Ready,           // terminals and folders exist: the start-up sequence goes on
        Stopped,         // not connected, or a user other than SYSDBA was told to use SYSDBA
        ShowPreferences, // SYSDBA, no terminal: preferences screen, then the program ends
        ShowFolders,     // SYSDBA, no folder: folders screen, then the program ends
    };
    // One message dialog, shown with Mensaje(msj, captionSi, "", icon).
    struct Notice {
        QString msj;
        QString captionSi;
        messages::MessageIcon icon;
    };

    std::vector<Notice> notices; // shown in this order before anything else
    Outcome outcome = Outcome::Stopped;

    // The Boolean of ValidarConfiguracion (when the program does not end).
    bool result() const { return outcome == Outcome::Ready; }
    // The program ends once the screen it names has been closed.
    bool endsProgram() const {
        return outcome == Outcome::ShowPreferences || outcome == Outcome::ShowFolders;
    }
};

// The configuration check of the start-up sequence: at least one terminal and one folder
// must exist before the station binds a terminal. Rolls back the main transaction when it
// is active (an unsaved working order is discarded) and starts it again.
// `user` is the ERP user name as typed; only SYSDBA (in any letter case) is sent to define what
// is missing.
// Caller: TfrmOrdenes::ValidarConfiguracion (src/app/TfrmOrdenes_esquema.cpp).
ConfigCheck ValidarConfiguracion(db::Database& ibBd, db::Transaction& ibTrans, const QString& user);

} // namespace schema

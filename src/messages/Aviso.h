#pragma once

#include "messages/MessageIcon.h"

#include <QString>

namespace messages {

// A message for the message dialog (TfrmMensaje::Mensaje): the core decides what to say, the
// screen only shows it.
struct Aviso {
    QString msj;
    QString captionSi;
    QString captionNo;
    MessageIcon icon = MessageIcon::Information;

    bool vacio() const { return msj.isEmpty(); }
};

} // namespace messages

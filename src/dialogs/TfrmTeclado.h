#pragma once

#include "ui/TextEntryDialog.h"

// Free text or a password, typed on a full keyboard with a numeric keypad beside it.
class TfrmTeclado : public ui::TextEntryDialog {
    Q_OBJECT
public:
    explicit TfrmTeclado(QWidget* parent = nullptr);

    // Es_Pass masks the field with "*"; the text comes back as typed either way.
    QString Teclado(bool Es_Pass);
};

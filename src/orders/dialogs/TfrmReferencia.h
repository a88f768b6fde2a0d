#pragma once

#include "ui/TextEntryDialog.h"

// Free text up to 50 characters; the caller reads Referencia() after the dialog closes.
class TfrmReferencia : public ui::TextEntryDialog {
    Q_OBJECT
public:
    explicit TfrmReferencia(QWidget* parent = nullptr);

    QString Referencia() const;
};

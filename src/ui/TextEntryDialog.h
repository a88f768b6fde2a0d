#pragma once

#include "ui/TouchDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class FullKeyboard;
class NumericKeypad;

// The text-entry dialogs' one layout: a field on top, the on-screen keyboard (and, when asked, the
// numeric keypad beside it) and "Aceptar". A line field accepts with Enter; a text field takes
// Enter as a line break, so only "Aceptar" accepts it. The field takes the focus when shown.
class TextEntryDialog : public TouchDialog {
    Q_OBJECT
public:
    enum class Field { Line, Text };
    struct Layout {
        Field field = Field::Line;
        QString fieldName; // the field's object name
        bool numericKeypad = false;
        int maxLength = 50; // a line field's limit
        QSize size;         // the dialog's starting size
    };

    TextEntryDialog(const QString& name, const QString& title, const Layout& layout,
                    QWidget* parent = nullptr);

protected:
    QLineEdit* line() const { return line_; }      // null for a text field
    QPlainTextEdit* text() const { return text_; } // null for a line field
    void showEvent(QShowEvent* e) override;
    // Whether showing empties a line field (a text field keeps what the caller loaded).
    void setClearOnShow(bool on) { clearOnShow_ = on; }

private:
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    FullKeyboard* keyboard_ = nullptr;
    NumericKeypad* keypad_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    bool clearOnShow_ = true;
};

} // namespace ui

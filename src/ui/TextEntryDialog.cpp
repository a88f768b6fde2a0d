/*
 * Builds a text-entry dialog from a Layout: a single-line field that accepts on Enter, or a
 * plain-text box, above the full keyboard (with the numeric keypad to its right when asked) and an
 * "Aceptar" button that accepts. Exactly one of line_ and text_ is set, and showEvent uses that to
 * focus the field, emptying a line field first unless setClearOnShow(false) was called.
 */
#include "ui/TextEntryDialog.h"

#include "ui/FullKeyboard.h"
#include "ui/NumericKeypad.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TextEntryDialog::TextEntryDialog(const QString& name, const QString& title, const Layout& layout,
                                 QWidget* parent)
    : TouchDialog(name, title, parent) {
    QWidget* field = nullptr;
    if (layout.field == Field::Line) {
        line_ = new QLineEdit(this);
        line_->setMaxLength(layout.maxLength);
        line_->setMinimumHeight(kFieldHeight);
        connect(line_, &QLineEdit::returnPressed, this, &QDialog::accept);
        field = line_;
    } else {
        text_ = new QPlainTextEdit(this);
        // Tab moves the focus instead of typing a tab into the box.
        text_->setTabChangesFocus(true);
        text_->setMinimumHeight(120);
        field = text_;
    }
    field->setObjectName(layout.fieldName);

    keyboard_ = new FullKeyboard(this);
    keyboard_->setObjectName(QStringLiteral("tAlfanumerico"));
    if (layout.numericKeypad) {
        keypad_ = new NumericKeypad(this);
        keypad_->setObjectName(QStringLiteral("tNumerico"));
    }

    aceptar_ = addButton(QStringLiteral("Aceptar"), QStringLiteral("pbtnAceptar"), QStringLiteral("aceptar"));
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);

    // A note's box grows with the dialog; a line stays one line over the keys.
    body()->addWidget(field, text_ ? 1 : 0);
    if (keypad_) {
        auto* keys = new QHBoxLayout;
        keys->setSpacing(kDialogMargin);
        // Stretch 11 to 4 gives the keyboard about three quarters of the row.
        keys->addWidget(keyboard_, 11);
        keys->addWidget(keypad_, 4);
        body()->addLayout(keys, 1);
    } else {
        body()->addWidget(keyboard_, text_ ? 2 : 1);
    }
    // A default QSize is invalid, so the layout's own size stays.
    if (layout.size.isValid())
        resize(layout.size);
}

void TextEntryDialog::showEvent(QShowEvent* e) {
    // The base class shows the dialog first; the field's focus is set after.
    TouchDialog::showEvent(e);
    if (line_) {
        if (clearOnShow_)
            line_->clear();
        line_->setFocus(Qt::OtherFocusReason);
    } else {
        // The caller's loaded text is kept; the cursor at its end makes typing add to it.
        text_->moveCursor(QTextCursor::End);
        text_->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace ui

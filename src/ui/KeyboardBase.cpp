/*
 * Lays out finger-sized keys in a grid and delivers keystrokes, each as a press and release pair,
 * to whichever field already has the focus. Neither the keyboard nor its keys take the focus.
 */
#include "ui/KeyboardBase.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui {

KeyboardBase::KeyboardBase(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
    setFocusPolicy(Qt::NoFocus);
    grid_->setContentsMargins(4, 4, 4, 4);
    grid_->setSpacing(6);
}

QPushButton* KeyboardBase::addKey(const QString& caption, int row, int column, int rowSpan, int columnSpan) {
    auto* b = new QPushButton(caption, this);
    b->setFocusPolicy(Qt::NoFocus);
    // Not auto-default, so the key never becomes a dialog's default button.
    b->setAutoDefault(false);
    ui::setEstilo(b, QStringLiteral("tecla"));
    if (caption.size() > 2) // "Intro", "Espacio": a smaller type keeps the word inside a narrow key
        b->setProperty("palabra", true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Every key is at least 52 by 56 pixels, whatever its span.
    b->setMinimumSize(52, 56);
    grid_->addWidget(b, row, column, rowSpan, columnSpan);
    return b;
}

void KeyboardBase::sendKey(QWidget* from, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // A QPointer, so that a field deleted during the press is noticed before the release is sent.
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target && from)
        target = from->window()->focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // Enter may have closed the dialog; the field itself outlives that, but not always.
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace ui

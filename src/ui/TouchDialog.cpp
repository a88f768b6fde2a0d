/*
 * Builds the dialog's frame around one outer vertical layout. The body is added in the
 * constructor; the button row is added on first use and the title strip is inserted at the top, so
 * each lands in place whatever order a screen calls them in.
 */
#include "ui/TouchDialog.h"

#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TouchDialog::TouchDialog(const QString& name, const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
    outer_->setSpacing(kDialogSpacing);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(kDialogSpacing);
    // Stretch 1 gives the body all spare height, keeping a later button row pinned at the bottom.
    outer_->addLayout(body_, 1);
}

QHBoxLayout* TouchDialog::buttonRow() {
    // Made once, on first request; the leading stretch pushes every added button to the right.
    if (!buttons_) {
        buttons_ = new QHBoxLayout;
        buttons_->setSpacing(kDialogSpacing);
        buttons_->addStretch(1);
        outer_->addLayout(buttons_);
    }
    return buttons_;
}

QPushButton* TouchDialog::addButton(const QString& text, const QString& name, const QString& estilo,
                                    QSize minimum) {
    auto* b = touchButton(text, name, this, estilo, minimum.isValid() ? minimum : kActionButton);
    // Without this, a focused button would become the default that QDialog presses on Enter,
    // bypassing enterPressed().
    b->setAutoDefault(false);
    buttonRow()->addWidget(b);
    return b;
}

QLabel* TouchDialog::showTitleStrip(const QString& text) {
    if (!title_) {
        title_ = new QLabel(text.isEmpty() ? windowTitle() : text, this);
        title_->setObjectName(QStringLiteral("lblTitulo"));
        title_->setProperty("estilo", QStringLiteral("titulo"));
        title_->setWordWrap(true);
        // Index 0 puts the strip above the body even when it is created after the body is built.
        outer_->insertWidget(0, title_);
        // Only a strip showing the window title follows later title changes.
        if (text.isEmpty())
            connect(this, &QWidget::windowTitleChanged, title_, &QLabel::setText);
    }
    return title_;
}

void TouchDialog::setFrame(const QMargins& margins, int spacing, bool fixedSize) {
    outer_->setContentsMargins(margins);
    outer_->setSpacing(spacing);
    if (fixedSize)
        outer_->setSizeConstraint(QLayout::SetFixedSize);
}

void TouchDialog::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only an unmodified Enter reaches the hook; Escape reaches its hook with any modifiers.
    if (enter && e->modifiers() == Qt::NoModifier && enterPressed()) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && escapePressed()) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace ui

#include "ui/Modal.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>

namespace ui {
namespace {
bool gScripted = false;
std::deque<Responder> gResponders;
QStringList gUnexpected;
QStringList gShown;
std::function<void(const QString&)> gLeftOpen;
int gBeeps = 0;

QString nameOf(const QDialog& d) {
    return d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
}

bool canTakeFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Without a window manager nobody gives the activation back when a dialog closes, and the
// main window's shortcuts, F-keys and a scanner's Enter would reach nobody until it is tapped.
// The window that was active gets it again and the focus goes back where it was.
class FocusReturn {
public:
    FocusReturn() : window_(QApplication::activeWindow()), widget_(QApplication::focusWidget()) {
        if (!window_ && widget_)
            window_ = widget_->window();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;
    ~FocusReturn() {
        QWidget* win = window_;
        if (!win || !win->isVisible())
            return; // the dialog's answer closed it
        win->raise();
        win->activateWindow();
        if (widget_ && widget_->window() == win && widget_->isVisible() && widget_->isEnabled()) {
            widget_->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (QWidget* own = win->focusWidget(); own && own->isVisible() && own->isEnabled()) {
            own->setFocus(Qt::OtherFocusReason);
            return;
        }
        for (QWidget* w = win->nextInFocusChain(); w && w != win; w = w->nextInFocusChain())
            if (w->window() == win && canTakeFocus(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> widget_;
};
} // namespace

int showModal(QDialog& dialog) {
    const FocusReturn focusReturn;
    if (!gScripted)
        return dialog.exec();
    gShown << nameOf(dialog);
    if (gResponders.empty()) {
        gUnexpected << nameOf(dialog);
        return QDialog::Rejected;
    }
    Responder r = std::move(gResponders.front());
    gResponders.pop_front();
    QPointer<QDialog> guard(&dialog);
    QTimer::singleShot(0, &dialog, [r, guard] {
        if (!guard)
            return;
        r(*guard);
        // A responder that leaves its dialog open would hang the run; it is closed, and it is a
        // fault of the script (a broken "Aceptar" must not pass).
        if (guard && guard->isVisible()) {
            const QString name = nameOf(*guard);
            gUnexpected << name + QStringLiteral(" (left open by its responder)");
            if (gLeftOpen)
                gLeftOpen(name);
            else
                qWarning("modal %s left open by its responder; rejected", qPrintable(name));
            guard->reject();
        }
    });
    return dialog.exec();
}

QMessageBox::StandardButton messageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("SystemMessageBox"));
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int r = showModal(box);
    if (QAbstractButton* clicked = box.clickedButton())
        return box.standardButton(clicked);
    return r == QDialog::Rejected ? QMessageBox::NoButton : QMessageBox::StandardButton(r);
}

void beep() {
    ++gBeeps;
    QApplication::beep();
}
int beepCount() {
    return gBeeps;
}

void setScripted(bool on) {
    gScripted = on;
}
bool scripted() {
    return gScripted;
}
void pushResponder(Responder r) {
    gResponders.push_back(std::move(r));
}
int pendingResponders() {
    return int(gResponders.size());
}
void clearResponders() {
    gResponders.clear();
    gUnexpected.clear();
    gShown.clear();
}
void onLeftOpen(std::function<void(const QString&)> handler) {
    gLeftOpen = std::move(handler);
}

QStringList unexpectedModals() {
    return gUnexpected;
}
QStringList shownModals() {
    return gShown;
}

} // namespace ui

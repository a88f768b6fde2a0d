#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace ui {

// Every modal showing of the program goes through here. In production it is exec();
// under test a scripted responder receives the shown dialog, works its real controls and
// lets the dialog's own logic close it. When it returns, the window that was active before is
// active again and the widget that had the focus has it again (or the first one that can take
// it in that window), with or without a window manager.
int showModal(QDialog& dialog);

// Short system beep (counted, so tests can see it).
void beep();
int beepCount();

// --- test side
using Responder = std::function<void(QDialog&)>;
// Scripted mode: a modal with no responder queued is a test fault; it is rejected at once
// and recorded, instead of hanging the run.
void setScripted(bool on);
bool scripted();
void pushResponder(Responder r);
int pendingResponders();
void clearResponders();
// Object names (or class names) of dialogs shown while scripted with no responder queued, or
// left open by their responder.
QStringList unexpectedModals();
// Called with the dialog's name when a responder leaves its dialog open (test harnesses fail
// the running test there).
void onLeftOpen(std::function<void(const QString&)> handler);
// Object names of every dialog shown through the seam, in order (cleared by clearResponders()).
QStringList shownModals();

} // namespace ui

#pragma once

#include <QDialog>
#include <QSize>

class QBoxLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {

// The station's one way to build a touch dialog: the window flags (title and close button only,
// so a window manager offers no minimise or resize), the theme's margins, an optional title
// strip (a station with no window manager draws no title bar), a body for the screen's content,
// a button row at the bottom and the keyboard hooks. A screen builds its controls into body()
// and its buttons through addButton(), and overrides the hooks it needs.
class TouchDialog : public QDialog {
    Q_OBJECT
public:
    // `name` becomes the object name tests and the modal seam know the dialog by.
    TouchDialog(const QString& name, const QString& title, QWidget* parent = nullptr);

protected:
    // The screen's content, between the title strip and the button row.
    QVBoxLayout* body() const { return body_; }
    // The bottom row; buttons are added from the left after an optional stretch.
    QHBoxLayout* buttonRow();
    // A finger-sized button in the bottom row, right-aligned, styled by `estilo` ("aceptar",
    // "cancelar", "peligro" or none) and never taking the focus from the screen's fields.
    QPushButton* addButton(const QString& text, const QString& name, const QString& estilo = {},
                           QSize minimum = QSize());
    // A title drawn inside the dialog, in the theme's title style: `text`, or the window title
    // (and its changes) when none is given. Its object name is lblTitulo.
    QLabel* showTitleStrip(const QString& text = {});
    // For a dialog measured to its content (the message box): its own margins and spacing, and
    // a window that takes exactly the size its content asks for.
    void setFrame(const QMargins& margins, int spacing, bool fixedSize);

    // Keyboard hooks: Enter and Escape reach these before QDialog's own handling (which accepts
    // through a default button and rejects). Return true when the screen handled the key.
    virtual bool enterPressed() { return false; }
    virtual bool escapePressed() { return false; }
    void keyPressEvent(QKeyEvent* e) override;

private:
    QVBoxLayout* outer_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QLabel* title_ = nullptr;
};

} // namespace ui

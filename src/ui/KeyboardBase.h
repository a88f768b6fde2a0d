#pragma once

#include <QWidget>

class QGridLayout;
class QPushButton;

namespace ui {

// Common part of the on-screen keyboards: finger-sized keys that never take the focus and
// type into whatever field has it.
class KeyboardBase : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardBase(QWidget* parent = nullptr);

    // Sends one keystroke (press and release) to the focused field: the application's focus
    // widget, else the focus child of this keyboard's window (a window that is not active yet).
    static void sendKey(QWidget* from, int key, const QString& text,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);

protected:
    QGridLayout* grid() const { return grid_; }
    // A key at (row, column) of the grid; the caller connects it.
    QPushButton* addKey(const QString& caption, int row, int column, int rowSpan = 1, int columnSpan = 1);

private:
    QGridLayout* grid_;
};

} // namespace ui

#pragma once

#include <QDialog>

namespace app {

// A screen whose group is not part of this build yet: it exists with its name and caption so
// that the screens are created in their fixed order, and does nothing.
class PendingScreen : public QDialog {
    Q_OBJECT
public:
    PendingScreen(const QString& name, const QString& caption, QWidget* parent);
};

} // namespace app

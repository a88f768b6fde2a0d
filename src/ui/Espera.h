#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// While a call that may wait (a row another station holds, a server that is slow to answer)
// runs on the interface's thread, the screen cannot paint: this puts a notice over `ventana`
// and paints it at once, before the call starts, and takes it away when the scope ends.
class Espera {
public:
    explicit Espera(QWidget* ventana, const QString& texto = QStringLiteral("Espere un momento…"));
    ~Espera();
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    QLabel* aviso_ = nullptr;
};

} // namespace ui

#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
namespace db {
class RowSet;
}
namespace ui {
class FullKeyboard;
}

// Note editor: edits the NOTAS column of one row in place; the caller stores the row.
class TfrmNota : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNota(QWidget* parent = nullptr);

    // A line of the working order.
    void CargaOrdenes(db::RowSet& rows, int row);
    // An exchange row of a kit component.
    void CargaIntercambio(db::RowSet& rows, int row);

    QPlainTextEdit* dbNota;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnAceptar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void edita(db::RowSet& rows, int row);
    void dbNotaChange();

    db::RowSet* rows_ = nullptr;
    int row_ = -1;
    bool cargando_ = false;
};

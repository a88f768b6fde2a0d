#pragma once

#include "documents/Reimpresion.h"

#include "ui/TouchDialog.h"
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TfrmOV;

// "Reimprimir": the documents made so far, newest first, a page at a time, filtered by day and
// folio; "Reimprimir" prints the chosen one's ticket again and the screen stays open.
class TfrmReimprimir : public ui::TouchDialog {
    Q_OBJECT
public:
    TfrmReimprimir(db::Database& ibBd, TfrmOV& ov, QWidget* parent = nullptr);

    // Shows the screen for one register, or for every register when Caja_id is 0.
    void Reimprimir(int Caja_id);

    static constexpr int kFilasPorPagina = 50;

    const std::vector<documents::DocumentoReimpresion>& documentos() const { return docs_; }

private:
    QLineEdit* edFolio;
    QCheckBox* cheFecha;
    QDateEdit* edFecha;
    QPushButton* pbtnBuscar;
    QTableWidget* grdDocumentos;
    QPushButton* pbtnAnterior;
    QLabel* lblPagina;
    QPushButton* pbtnSiguiente;
    QPushButton* pbtnReimprimir;
    QPushButton* pbtnCerrar;

    void cargar(int pagina);
    void buscar();
    void pbtnReimprimirClick();

    documents::Reimpresion lista_;
    TfrmOV& ov_;
    documents::FiltroReimpresion filtro_;
    int pagina_ = 0;
    bool hayMas_ = false;
    std::vector<documents::DocumentoReimpresion> docs_;
};

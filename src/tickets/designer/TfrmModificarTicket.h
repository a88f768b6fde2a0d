#pragma once

#include "tickets/designer/DocumentoMuestra.h"
#include "tickets/designer/EdicionPlantilla.h"

#include "ui/TouchDialog.h"

#include <QImage>
#include <QStringList>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TfrmMensaje;
class TfrmTeclado;
namespace db {
class Database;
}
namespace ui {
class FullKeyboard;
}

namespace tickets {
class LienzoPlantilla;
class VistaTicket;
} // namespace tickets

// A text of the template typed on the on-screen keyboard, starting from the current one; for an
// expression also the fields and functions it may use, inserted where the cursor stands.
class TfrmTextoTicket : public ui::TouchDialog {
    Q_OBJECT
public:
    explicit TfrmTextoTicket(QWidget* parent = nullptr);

    // Nothing when cancelled.
    std::optional<QString> Editar(const QString& titulo, const QString& texto, bool expresion,
                                  const QStringList& campos);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void insertar(const QString& t);

    QLabel* lblTitulo;
    QLineEdit* edTexto;
    QComboBox* cbCampo;
    QComboBox* cbFuncion;
    ui::FullKeyboard* tAlfanumerico;
    QPushButton* pbtnAceptar;
    QPushButton* pbtnCancelar;
};

// "Modificar Ticket Ordenes": the ticket template on its paper, a panel with the chosen item's
// properties and the ticket of a real document as the engine prints it, kept up to date.
class TfrmModificarTicket : public ui::TouchDialog {
    Q_OBJECT
public:
    // `caja`: the register whose newest document is previewed (0: any register).
    TfrmModificarTicket(db::Database& ibBd, TfrmMensaje& mensaje, TfrmTeclado& teclado,
                        std::function<int()> caja, QWidget* parent = nullptr);
    ~TfrmModificarTicket() override;

    // Loads the template file and shows the designer on it; a file that cannot be used is said
    // in a message and nothing opens.
    void Modificar(const QString& archivo);

    // Previews the newest document whose folio contains `folio` (empty: the register's newest);
    // false when there is none.
    bool CargarDocumento(const QString& folio);
    // Saves after checking; says why when it cannot. True when saved.
    bool Guardar();

    // The company logo the preview prints, read when the designer opens.
    void setLogo(std::function<QImage()> cargar) { cargarLogo_ = std::move(cargar); }

    tickets::EdicionPlantilla& edicion() { return ed_; }
    const QString& archivo() const { return archivo_; }
    const std::optional<tickets::DocumentoMuestra>& documento() const { return doc_; }
    const QStringList& campos() const { return campos_; }
    TfrmTextoTicket& frmTexto() { return *texto_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void agregar(tickets::Elemento::Tipo tipo);
    void refrescar();          // after any change: panel, buttons, preview
    void mostrarPropiedades(); // the panel from the chosen item
    void actualizarVista();
    void escalar();
    void cambiar(const std::function<void(tickets::Elemento&)>& f);
    void editarContenido();
    tickets::Datos muestra() const;

    // The toolbar.
    QPushButton* pbtnTexto;
    QPushButton* pbtnCampo;
    QPushButton* pbtnExpresion;
    QPushButton* pbtnLinea;
    QPushButton* pbtnEliminar;
    QPushButton* pbtnDeshacer;
    QPushButton* pbtnRehacer;
    QPushButton* pbtnDocumento;
    QPushButton* pbtnGuardar;
    QPushButton* pbtnCerrar;
    // The design and the preview (object names LienzoPlantilla and VistaTicket).
    QScrollArea* sbDiseno;
    tickets::LienzoPlantilla* lienzo;
    QScrollArea* sbVista;
    tickets::VistaTicket* vista;
    QLabel* lblDocumento;
    QLabel* lblError;
    // Properties of the chosen item.
    QWidget* pPropiedades;
    QLabel* lblElemento;
    QLabel* lblContenido;
    QLineEdit* edContenido;
    QPushButton* pbtnTeclado;
    QComboBox* cbCampo;
    QComboBox* cbFuncion;
    QComboBox* cbLetra;
    QPushButton* pbtnMenos;
    QLabel* lblTamano;
    QPushButton* pbtnMas;
    QPushButton* pbtnNegrita;
    QPushButton* pbtnAjuste;
    QPushButton* pbtnIzquierda;
    QPushButton* pbtnCentro;
    QPushButton* pbtnDerecha;
    QComboBox* cbFormato;
    QPushButton* pbtnVacioCero;
    QLabel* lblMedidas;
    QLabel* lblAyuda;

    db::Database& bd_;
    TfrmMensaje& mensaje_;
    TfrmTeclado& teclado_;
    std::function<int()> caja_;
    std::function<QImage()> cargarLogo_;
    QImage logo_;
    tickets::EdicionPlantilla ed_;
    QString archivo_;
    QStringList campos_;
    std::optional<tickets::DocumentoMuestra> doc_;
    TfrmTextoTicket* texto_;
    QButtonGroup* alineacion_;
    bool llenando_ = false;
};

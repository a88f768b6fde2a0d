#include "kits/programming/TfrmCatIntercambios.h"

#include "kits/programming/TablaProgramacion.h"
#include "kits/programming/TfrmAddIntercambio.h"
#include "ui/FullKeyboard.h"
#include "ui/Theme.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QSize kBoton(150, 56);
}

TfrmCatIntercambios::TfrmCatIntercambios(db::Database& ibBd, TfrmAddIntercambio& programacion,
                                         QWidget* parent)
    : QDialog(parent), ibBd_(ibBd), ibTransCat_(ibBd), programacion_(programacion) {
    setObjectName(QStringLiteral("TfrmCatIntercambios"));
    setWindowTitle(QStringLiteral("Artículos Tipo Juego/Kit"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    construir();
}

void TfrmCatIntercambios::construir() {
    auto* lblFiltro = new QLabel(QStringLiteral("Filtro:"), this);
    edFiltro = new QLineEdit(this);
    edFiltro->setObjectName(QStringLiteral("edFiltro"));
    edFiltro->setMinimumHeight(ui::kButtonHeight);
    lblFiltro->setBuddy(edFiltro);
    connect(edFiltro, &QLineEdit::returnPressed, this, &TfrmCatIntercambios::edFiltroKeyPress);
    btnTeclado = ui::touchButton(QStringLiteral("Teclado"), QStringLiteral("btnTeclado"), this, {}, kBoton);
    btnTeclado->setCheckable(true);

    dbJuegos = kits::tablaProgramacion(QStringLiteral("dbJuegos"),
                                       {QStringLiteral("Clave"), QStringLiteral("Artículo")}, this);
    dbJuegos->horizontalHeader()->resizeSection(0, 200);
    connect(dbJuegos, &QTableView::doubleClicked, this, &TfrmCatIntercambios::btnIrClick);

    tAlfanumerico = new ui::FullKeyboard(this);
    tAlfanumerico->setObjectName(QStringLiteral("tAlfanumerico"));
    tAlfanumerico->setVisible(false);
    connect(btnTeclado, &QPushButton::toggled, tAlfanumerico, &QWidget::setVisible);

    btnIr = ui::touchButton(QStringLiteral("Programar"), QStringLiteral("btnIr"), this,
                            QStringLiteral("aceptar"), kBoton);
    connect(btnIr, &QPushButton::clicked, this, &TfrmCatIntercambios::btnIrClick);
    btnCerrar = ui::touchButton(QStringLiteral("Cerrar"), QStringLiteral("btnCerrar"), this,
                                QStringLiteral("cancelar"), kBoton);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);

    auto* filaFiltro = new QHBoxLayout;
    filaFiltro->setSpacing(10);
    filaFiltro->addWidget(lblFiltro);
    filaFiltro->addWidget(edFiltro, 1);
    filaFiltro->addWidget(btnTeclado);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(btnCerrar);
    pie->addWidget(btnIr);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 12, 16, 12);
    main->setSpacing(10);
    main->addLayout(filaFiltro);
    main->addWidget(dbJuegos, 1);
    main->addWidget(tAlfanumerico);
    main->addLayout(pie);
}

void TfrmCatIntercambios::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        resize(qMin(900, a.width() - 24), qMin(720, a.height() - 48));
        move(a.center() - rect().center());
    }
    ibTransCat_.restart();
    consulta();
    edFiltro->setFocus(Qt::OtherFocusReason);
}

void TfrmCatIntercambios::consulta() {
    juegos_ = kits::Juegos(ibBd_, ibTransCat_, edFiltro->text());
    kits::llenaArticulos(dbJuegos, juegos_);
    if (!juegos_.empty())
        dbJuegos->selectRow(0);
}

void TfrmCatIntercambios::edFiltroKeyPress() {
    consulta();
    dbJuegos->setFocus(Qt::OtherFocusReason);
}

void TfrmCatIntercambios::btnIrClick() {
    const int fila = kits::filaActual(dbJuegos);
    if (juegos_.empty() || fila < 0)
        return;
    const kits::FilaArticulo juego = juegos_.at(size_t(fila));
    programacion_.CargarComponentes(juego.nombre, juego.articuloId);
    ibTransCat_.ensureStarted();
    consulta();
    // The kit worked on stays the current row.
    for (size_t i = 0; i < juegos_.size(); ++i)
        if (juegos_[i].articuloId == juego.articuloId)
            dbJuegos->selectRow(int(i));
}

void TfrmCatIntercambios::done(int r) {
    if (ibTransCat_.active())
        ibTransCat_.commit();
    juegos_.clear();
    kits::llenaArticulos(dbJuegos, juegos_);
    QDialog::done(r);
}

/*
 * Implements the exchange-dialog fixture. Each responder is queued with ui::pushResponder, checks
 * that the dialog it receives is the one it expects, and then works that dialog's real controls.
 * The remaining helpers tap the selection dialog's own controls directly. Each message answered is
 * recorded in avisos with its text, the captions of its visible buttons and the index of its icon.
 * The C locale is set for every test, so units are formatted the same everywhere.
 */
#include "kits/exchange/DialogoFixture.h"

#include "dialogs/IconosMensaje.h"
#include "support/Controles.h"
#include "ui/Modal.h"
#include "ui/TileGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

namespace kittest {

// Lets gtest print an Aviso as its text, its two captions and its icon index when an expectation
// fails.
void PrintTo(const Aviso& a, std::ostream* os) {
    *os << '"' << a.texto.toStdString() << "\" [" << a.si.toStdString() << '|' << a.no.toStdString()
        << "] icon " << a.icono;
}

namespace {
int iconoDe(const TfrmMensaje& m) {
    // The button's icon rendered at 65x65 is compared with each of the four iconoMensaje images.
    // Both sides are converted to ARGB32 first, so a difference in pixel format alone cannot break
    // equality.
    const QImage shown = zvtest::control<QPushButton>(m, "btnIcono")
                             ->icon()
                             .pixmap(65, 65)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < 4; ++i)
        if (iconoMensaje(i).toImage().convertToFormat(QImage::Format_ARGB32) == shown)
            return i;
    // Returns -1 when the shown picture matches none of the four.
    return -1;
}
} // namespace

void Dialogo::SetUp() {
    ThemedTest::SetUp();
    QLocale::setDefault(QLocale::c());
}

void Dialogo::TearDown() {
    ThemedTest::TearDown();
    // Restored after the base teardown, so a locale changed by one test does not reach the next.
    QLocale::setDefault(QLocale::c());
}

void Dialogo::enDialogo(std::function<void(TfrmSeleccionIntercambio&)> pasos) {
    ui::pushResponder([this, pasos](QDialog& d) {
        // A failed ASSERT only returns from this lambda; the dialog is then left as it stands.
        ASSERT_EQ(&d, &frm);
        pasos(frm);
        if (frm.isVisible()) {
            // A dialog left open would be closed through its closing rule, which may ask again.
            ADD_FAILURE() << "the selection dialog was left open";
            // The qualified call goes straight to QDialog::done and skips any done of the dialog's
            // own class.
            frm.QDialog::done(QDialog::Rejected);
        }
    });
}

void Dialogo::responde(int boton) {
    ui::pushResponder([this, boton](QDialog& d) {
        ASSERT_EQ(&d, &mensaje);
        auto* si = zvtest::control<QPushButton>(mensaje, "pbtnSi");
        auto* no = zvtest::control<QPushButton>(mensaje, "pbtnNo");
        // A hidden button is recorded with an empty caption. A one-button notice therefore shows
        // only one caption.
        avisos.push_back({zvtest::control<QLabel>(mensaje, "lblMensaje")->text(),
                          si->isVisible() ? si->text() : QString(), no->isVisible() ? no->text() : QString(),
                          iconoDe(mensaje)});
        // 0 clicks the first button, and any other value clicks the second.
        QTest::mouseClick(boton == 0 ? si : no, Qt::LeftButton);
    });
}

void Dialogo::teclea(const QString& texto) {
    ui::pushResponder([this, texto](QDialog& d) {
        ASSERT_EQ(&d, &unidades);
        QTest::keyClicks(zvtest::control<QLineEdit>(unidades, "edUnidades"), texto);
        QTest::mouseClick(zvtest::control<QPushButton>(unidades, "pbtnAceptar"), Qt::LeftButton);
    });
}

void Dialogo::escribeNota(const QString& texto) {
    ui::pushResponder([this, texto](QDialog& d) {
        ASSERT_EQ(&d, &nota);
        QTest::keyClicks(zvtest::control<QPlainTextEdit>(nota, "dbNota"), texto);
        QTest::mouseClick(zvtest::control<QPushButton>(nota, "pbtnAceptar"), Qt::LeftButton);
    });
}

void Dialogo::toca(int boton) {
    QWidget* t = zvtest::control<ui::TileGrid>(frm, "dbBotones")->tile(boton);
    // tile returns null for a button the grid does not have.
    ASSERT_NE(t, nullptr) << "no button " << boton;
    QTest::mouseClick(t, Qt::LeftButton, {}, t->rect().center());
}

void Dialogo::elige(int articulo) {
    // The row is found through the dialog's selection model. After the click, the dialog's current
    // row must be that same row.
    const int row = frm.seleccion().renglonDe(articulo);
    ASSERT_GE(row, 0) << "article " << articulo << " is not listed";
    QTableView* v = zvtest::control<QTableView>(frm, "dbIntercambios");
    const QRect r = v->visualRect(v->model()->index(row, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(frm.renglonActual(), row);
}

void Dialogo::menu(QAction* accion) {
    // Only an action the list's menu actually holds may be triggered.
    ASSERT_TRUE(zvtest::control<QMenu>(frm, "pMenu")->actions().contains(accion));
    accion->trigger();
}

void Dialogo::aceptar() {
    QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnAceptar"), Qt::LeftButton);
}

void Dialogo::inicializar() {
    QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnCancelar"), Qt::LeftButton);
}

QStringList Dialogo::lista() {
    QStringList out;
    const QTableView* v = zvtest::control<QTableView>(frm, "dbIntercambios");
    const QAbstractItemModel* m = v->model();
    // Column 1 is formatted through its own delegate with the default locale, which is C as set in
    // SetUp. The list therefore reads as the grid shows it.
    const auto* unidades = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForColumn(1));
    for (int r = 0; r < m->rowCount(); ++r) {
        // A non-empty mark in column 2 is appended after a space.
        const QString marca = m->index(r, 2).data().toString();
        out << m->index(r, 0).data().toString() + QLatin1Char('=') +
                   unidades->displayText(m->index(r, 1).data(), QLocale()) +
                   (marca.isEmpty() ? QString() : QLatin1Char(' ') + marca);
    }
    return out;
}

} // namespace kittest

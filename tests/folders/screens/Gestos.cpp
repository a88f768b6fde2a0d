#include "Gestos.h"

#include "dialogs/TfrmMensaje.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace fldtest {

void tap(QTableView* view, int row, int column) {
    const QModelIndex i = view->model()->index(row, column);
    ASSERT_TRUE(i.isValid()) << "row " << row;
    view->scrollTo(i);
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(i).center());
    QApplication::processEvents();
}

void tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

int rowOf(QTableView* view, const QString& text, int column) {
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, column).data().toString() == text)
            return r;
    return -1;
}

QStringList shown(QTableView* view, int column) {
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, column).data().toString();
    return out;
}

// Key by key, as a keyboard would send them; characters without a key code of their own
// (accents, signs beyond Latin-1) go as text.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress,
                        ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown),
                        Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

void typeInOpenEditor(QTableView* view, const QString& text) {
    QLineEdit* ed = nullptr;
    // A tap on the cell already chosen opens its editor only once a double tap is ruled out.
    const bool open = QTest::qWaitFor([&] {
        for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                ed = e;
        return ed != nullptr;
    });
    ASSERT_TRUE(open && ed) << "no editor open";
    ed->selectAll();
    typeText(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    // Closed editors go at the next turn of the loop; none may linger for the next search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void typeInto(QTableView* view, int row, int column, const QString& text) {
    tap(view, row, column);
    typeInOpenEditor(view, text);
}

void answerMensaje(QStringList& seen, const QString& caption) {
    ui::pushResponder([&seen, caption](QDialog& d) {
        auto* m = qobject_cast<TfrmMensaje*>(&d);
        ASSERT_NE(m, nullptr) << d.objectName().toStdString();
        seen << m->lblMensaje->text();
        QPushButton* b = m->pbtnSi->text() == caption ? m->pbtnSi : m->pbtnNo;
        ASSERT_EQ(b->text(), caption);
        QTest::mouseClick(b, Qt::LeftButton);
    });
}

} // namespace fldtest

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
    zvtest::typeText(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    // Closed editors go at the next turn of the loop; none may linger for the next search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void typeInto(QTableView* view, int row, int column, const QString& text) {
    zvtest::tapCell(view, row, column);
    typeInOpenEditor(view, text);
}

} // namespace fldtest

/*
 * Exercises the dialog that adds articles to a folder through its real controls. It is opened from
 * the articles tab of the folders screen, with FD Desayunos chosen. Each test builds a fresh
 * company and taps Agregar with a responder that acts on the modal dialog while it is shown. The
 * test then reads the folder's stored articles back from the database. The cases cover which rows
 * each kind (group, line, article) offers, the count messages for groups and lines, Agregar with
 * nothing chosen, the locate box, and which kind the dialog opens on given what the catalogue
 * holds.
 */
#include "FoldersFixture.h"
#include "Gestos.h"

#include "db/RowSet.h"
#include "support/Controles.h"
#include "support/Scripted.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace fldtest;
using zvtest::control;

namespace {

// Sorts a copy so lists read in different orders compare equal.
QList<int> sorted(QList<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ID column of every row of the dialog's list, in list order.
QList<int> ids(const db::RowSet& rows) {
    QList<int> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, QStringLiteral("ID")).toInt();
    return out;
}

// DATO column of every row, the text compared against the names that SQL returns.
QStringList datos(const db::RowSet& rows) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.value(r, QStringLiteral("DATO")).toString();
    return out;
}

// The add dialog, opened from the articles tab of the folders screen for one folder.
class AddArt : public zvtest::ThemedTest {
protected:
    // `prepare` runs on the company before Screens connects to it. The articles tab is then
    // clicked at its centre and FD Desayunos is selected, so Agregar acts on that folder.
    void open(const QString& group, const QString& prepare = {}) {
        db = companyDb(company(group));
        if (!prepare.isEmpty())
            exec(db, prepare);
        s = std::make_unique<Screens>(db);
        s->folders.show();
        QTabBar* bar = control<QTabWidget>(s->folders, QStringLiteral("pgcFolders"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        auto* folders = control<QComboBox>(s->folders, QStringLiteral("dbFolders"));
        folders->setCurrentIndex(folders->findText(QStringLiteral("FD Desayunos")));
        // Lets the combo change reach the screen before any dialog is opened.
        QApplication::processEvents();
    }
    // Shows the dialog through "Agregar"; `work` acts on it while it is open.
    void agregar(const std::function<void(TfrmFolderAddArt&)>& work) {
        // Queued before the tap so it is in place when the dialog opens modally; it first checks
        // that the dialog shown is the screen's own add dialog.
        ui::pushResponder([this, work](QDialog& d) {
            ASSERT_EQ(&d, &s->addArt);
            work(s->addArt);
        });
        tap(control<QPushButton>(s->folders, QStringLiteral("btnAddArtFolder")));
    }
    // Taps each named row in turn, and a missing name stops the test. Taps add to the selection:
    // three picks give three selected rows in the first test.
    void pick(const QStringList& names) {
        for (const QString& n : names) {
            const int r = rowOf(list(), n);
            ASSERT_GE(r, 0) << n.toStdString();
            tapCell(list(), r);
        }
    }
    TfrmFolderAddArt& a() { return s->addArt; }
    // The dialog's controls.
    QTableView* list() { return control<QTableView>(a(), QStringLiteral("dbLista")); }
    QRadioButton* kind(const char* name) { return control<QRadioButton>(a(), QString::fromLatin1(name)); }
    QPushButton* button(const char* name) { return control<QPushButton>(a(), QString::fromLatin1(name)); }
    // The editor's rows behind the grid, read without going through the view.
    const db::RowSet& rows() { return a().editor().lista(); }
    // The folders screen closes, and neither screen left a transaction behind.
    void closeAndExpectNothingHeld() {
        tap(control<QPushButton>(s->folders, QStringLiteral("btnCerrar")));
        // ibBd is the connection both screens were built on, so an empty list means neither left a
        // transaction open.
        EXPECT_TRUE(s->ibBd->activeTransactions().empty());
    }

    QString db;
    std::unique_ptr<Screens> s;
};

TEST_F(AddArt, ArticleListNeverOffersWhatTheFolderHoldsAndAddsEveryChosenOne) {
    open(QStringLiteral("articulos"));
    QList<int> notHeld;
    // Articles not yet in folder 910301, queried apart from the dialog, are exactly what the
    // article kind must offer.
    for (const QVariant& v :
         column(db, QStringLiteral("SELECT ARTICULO_ID FROM ARTICULOS WHERE ARTICULO_ID NOT IN "
                                   "(SELECT ARTICULO_ID FROM ZORVAN_OVT_FOLDERS_DET WHERE "
                                   "ZORVAN_OVT_FOLDERS_ID = 910301)")))
        notHeld << v.toInt();

    QString caption;
    QList<int> offered;
    // The dialog opens on groups. Switching to articles replaces the list, whose IDs are captured
    // before three articles are picked and added.
    agregar([&](TfrmFolderAddArt& d) {
        caption = d.windowTitle();
        EXPECT_TRUE(kind("rGrupo")->isChecked());
        tap(kind("rArticulo"));
        offered = ids(rows());
        pick({QStringLiteral("FD Té verde"), QStringLiteral("QZCAMA"), QStringLiteral("FD Suelto")});
        EXPECT_EQ(list()->selectionModel()->selectedRows().size(), 3);
        tap(button("btnAgregar"));
    });
    EXPECT_EQ(caption, QStringLiteral("Agregar Artículos a Folder \"FD Desayunos\""));
    EXPECT_EQ(sorted(offered), sorted(notHeld));
    EXPECT_FALSE(offered.contains(kAmericano));
    // The two articles the folder had, plus the three chosen.
    const QList<int> held = sorted({kAmericano, kTeVerde, kQzCama, kSuelto, kArticuloPerdido});
    EXPECT_EQ(storedArticles(db, kDesayunos), held);
    // The screen's articles grid must show the new articles once the dialog closes.
    const QStringList listed = shown(control<QTableView>(s->folders, QStringLiteral("wdbArticulos")));
    EXPECT_TRUE(listed.contains(QStringLiteral("FD Té verde")) &&
                listed.contains(QStringLiteral("FD Suelto")))
        << listed.join(u',').toStdString();

    // Shown again: what the folder holds now is not offered; closing writes nothing.
    QList<int> again;
    // Second visit: nothing already held is offered, and closing after a pick writes nothing.
    agregar([&](TfrmFolderAddArt&) {
        tap(kind("rArticulo"));
        again = ids(rows());
        pick({QStringLiteral("FD Concha")});
        tap(button("btnCerrar"));
    });
    for (int id : held)
        EXPECT_FALSE(again.contains(id)) << id;
    EXPECT_EQ(storedArticles(db, kDesayunos), held);
    closeAndExpectNothingHeld();
}

// One run per kind; `lines` switches from the default group kind to lines before the picks.
struct KindCase {
    const char* name;
    bool lines;
    QStringList picks;
    QStringList messages; // in list order, whatever order the rows were tapped in
    QList<int> held;      // the folder's articles afterwards
};

TEST_F(AddArt, GroupsAndLinesAddTheirArticlesExceptThoseHeldAndTellHowMany) {
    // Messages follow list order, not tap order. For groups, FD Bebidas holds Americano, Latte and
    // Té verde; less the held Americano, that gives 2. FD Panes adds Concha, Dona and Bolillo for
    // 3, and FD Vacío has none. For lines, FD Cafés adds only Latte, and FD Sin artículos adds 0.
    const KindCase cases[] = {
        {"grupos",
         false,
         {QStringLiteral("FD Vacío"), QStringLiteral("FD Bebidas"), QStringLiteral("FD Panes")},
         {QStringLiteral("SE AGREGARON 2 ARTICULOS"), QStringLiteral("SE AGREGARON 3 ARTICULOS"),
          QStringLiteral("SE AGREGARON 0 ARTICULOS")},
         {kAmericano, kLatte, kTeVerde, kConcha, kDona, kBolillo, kArticuloPerdido}},
        {"lineas",
         true,
         {QStringLiteral("FD Sin artículos"), QStringLiteral("FD Cafés")},
         {QStringLiteral("SE AGREGARON 1 ARTICULOS"), QStringLiteral("SE AGREGARON 0 ARTICULOS")},
         {kAmericano, kLatte, kArticuloPerdido}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(QString::fromLatin1(c.name));
        QStringList seen;
        agregar([&](TfrmFolderAddArt&) {
            if (c.lines)
                tap(kind("rLinea"));
            pick(c.picks);
            // One answer is queued per expected message before the tap; each clicks Aceptar and
            // appends the text to seen.
            for (int i = 0; i < c.messages.size(); ++i)
                answerMessage(QStringLiteral("Aceptar"), &seen);
            tap(button("btnAgregar"));
        });
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(storedArticles(db, kDesayunos), sorted(c.held));
    }
}

TEST_F(AddArt, AddingWithNothingChosenClosesWithoutWriting) {
    open(QStringLiteral("nada"));
    bool closed = false;
    agregar([&](TfrmFolderAddArt& d) {
        tap(button("btnAgregar"));
        // Read inside the responder: the tap on Agregar with nothing chosen must already have
        // hidden the dialog.
        closed = !d.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(storedArticles(db, kDesayunos), (QList<int>{kAmericano, kArticuloPerdido}));
    closeAndExpectNothingHeld();
}

TEST_F(AddArt, LocatingMovesDownToTheNextNameStartingWithTheTextInAnyCase) {
    open(QStringLiteral("localizar"));
    QStringList visited;
    agregar([&](TfrmFolderAddArt& d) {
        // Clicking the label switches to the article kind and leaves the current row at the top of
        // the list.
        QTest::mouseClick(control<QLabel>(d, QStringLiteral("lblLocaliza")), Qt::LeftButton);
        EXPECT_TRUE(kind("rArticulo")->isChecked()) << "the label chooses articles";
        ASSERT_EQ(list()->currentIndex().row(), 0);
        QTest::keyClicks(control<QLineEdit>(d, QStringLiteral("edLocaliza")), QStringLiteral("qzcaf"));
        // Four presses: three reach the matching names in list order, and the last finds none
        // further down, so the row stays on qzcafetera.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(control<QLineEdit>(d, QStringLiteral("edLocaliza")), Qt::Key_Return);
            visited << rows().value(list()->currentIndex().row(), QStringLiteral("DATO")).toString();
        }
        EXPECT_TRUE(d.isVisible()) << "Enter must not close the dialog";
        EXPECT_TRUE(list()->selectionModel()->selectedRows().isEmpty()) << "locating chooses nothing";
        tap(button("btnCerrar"));
    });
    // QZCAMA lies between the first two; the last stays where it is (no wrapping).
    EXPECT_EQ(visited, (QStringList{QStringLiteral("QZCAFE UNO"), QStringLiteral("QzCaf tres"),
                                    QStringLiteral("qzcafetera"), QStringLiteral("qzcafetera")}));
}

// `prepare` removes groups, or groups and lines, before the screens connect. `checked` names the
// radio button the dialog must open on, and `listSql` the names it must then show.
struct FirstKindCase {
    const char* name;
    const char* prepare;
    bool groups, lines; // enabled
    const char* checked;
    const char* listSql; // names the list must show
};

TEST_F(AddArt, OpensOnTheFirstKindTheErpHasAndReopensOnItWithItsOwnRows) {
    const FirstKindCase cases[] = {
        {"con-grupos", "", true, true, "rGrupo", "SELECT NOMBRE FROM GRUPOS_LINEAS ORDER BY NOMBRE"},
        {"sin-grupos", "UPDATE LINEAS_ARTICULOS SET GRUPO_LINEA_ID = NULL; DELETE FROM GRUPOS_LINEAS;", false,
         true, "rLinea", "SELECT NOMBRE FROM LINEAS_ARTICULOS ORDER BY NOMBRE"},
        {"sin-lineas",
         "UPDATE LINEAS_ARTICULOS SET GRUPO_LINEA_ID = NULL; DELETE FROM GRUPOS_LINEAS; UPDATE ARTICULOS SET "
         "LINEA_ARTICULO_ID = NULL; DELETE FROM LINEAS_ARTICULOS;",
         false, false, "rArticulo",
         "SELECT A.NOMBRE FROM ARTICULOS A WHERE A.ARTICULO_ID NOT IN (SELECT ARTICULO_ID FROM "
         "ZORVAN_OVT_FOLDERS_DET WHERE ZORVAN_OVT_FOLDERS_ID = 910301) ORDER BY A.NOMBRE"},
    };
    for (const FirstKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(QString::fromLatin1(c.name), QString::fromLatin1(c.prepare));
        QStringList want;
        for (const QVariant& v : column(db, QString::fromLatin1(c.listSql)))
            want << v.toString();
        ASSERT_FALSE(want.isEmpty());
        // The second visit ends on another kind; no visit may keep what the one before ended on.
        for (int visit = 0; visit < 3; ++visit) {
            SCOPED_TRACE(visit);
            agregar([&](TfrmFolderAddArt&) {
                EXPECT_EQ(kind("rGrupo")->isEnabled(), c.groups);
                EXPECT_EQ(kind("rLinea")->isEnabled(), c.lines);
                EXPECT_TRUE(kind("rArticulo")->isEnabled());
                QRadioButton* checked = kind(c.checked);
                EXPECT_TRUE(checked->isChecked());
                // Both the editor's rows and the grid's shown text must equal the SQL names, in
                // order.
                EXPECT_EQ(datos(rows()), want);
                EXPECT_EQ(shown(list()), want);
                // Only the second visit moves to articles, and only when it did not already open
                // there. The third visit therefore proves the dialog reopens on the first kind the
                // catalogue has, not on the last one used.
                if (visit == 1 && !kind("rArticulo")->isChecked())
                    tap(kind("rArticulo"));
                tap(button("btnCerrar"));
            });
        }
    }
}

} // namespace

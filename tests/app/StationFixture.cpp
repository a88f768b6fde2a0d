/*
 * Implements the fixture for in-process station tests. All suites share one data folder, made on
 * first use. Each test gets its own temporary home and program-data folders, a scripted modal seam
 * and a fresh set of screens. Dialog expectations are queued as typed responders through
 * pushTyped, and TearDown fails the test if a modal went unanswered or a queued responder was
 * never used. The look helpers query the demo company over a second connection, opened lazily,
 * which lookAgain drops so the next query reconnects.
 */
#include "app/StationFixture.h"

#include "base/Home.h"
#include "dialogs/TfrmMensaje.h"
#include "login/ProfileFile.h"
#include "login/TfrmEmpresa.h"
#include "login/TfrmLogear.h"
#include "login/TfrmNewConexion.h"
#include "support/Controles.h"
#include "support/Gestures.h"
#include "support/Peek.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace zvtest {
namespace {
// Lives for the whole process, so it is created once and reused by every later suite of this
// fixture.
std::optional<DataFolder> gData;
}

void StationFixture::SetUpTestSuite() {
    if (!gData)
        gData = freshDataFolder(QStringLiteral("station"));
    // Keeps a closed dialog or screen from ending the application between steps of a test.
    QApplication::setQuitOnLastWindowClosed(false);
}

void StationFixture::TearDownTestSuite() {}

const DataFolder& StationFixture::data() {
    return *gData;
}

void StationFixture::SetUp() {
    // If either temporary folder could not be made, the test stops here before any global setting
    // is changed.
    ASSERT_TRUE(home_.isValid() && programData_.isValid());
    // The home and program-data paths are set before the screens are created at the end of SetUp.
    base::Home::set(home_.path());
    qputenv("ZV_PROGRAMDATA", programData_.path().toLocal8Bit());
    ui::setScripted(true);
    ui::clearResponders();
    screens_ = std::make_unique<app::Screens>();
}

void StationFixture::TearDown() {
    EXPECT_TRUE(ui::unexpectedModals().isEmpty())
        << qPrintable(ui::unexpectedModals().join(QLatin1Char(',')));
    // Every queued responder must have met its dialog; one left over means an expected dialog
    // never appeared.
    EXPECT_EQ(ui::pendingResponders(), 0);
    ui::clearResponders();
    // The screens are destroyed before the lazy connection is dropped.
    screens_.reset();
    look_.reset();
}

QString StationFixture::profilePath() const {
    return login::ProfileFile::defaultPath();
}

void StationFixture::writeProfiles(const QStringList& names) {
    const login::ProfileFile file;
    file.create();
    // Every name gets the same remote fields (host() plus the suite's local path), so each profile
    // reaches the same databases.
    for (const QString& n : names)
        file.append(n, {QStringLiteral("0"), host(), QStringLiteral("0"), data().localPath});
}

void StationFixture::pushTyped(std::function<void(QDialog&)> r) {
    ui::pushResponder(std::move(r));
}

void StationFixture::expectMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    expect<QMessageBox>([=](QMessageBox& box) {
        EXPECT_EQ(box.icon(), icon);
        EXPECT_EQ(box.windowTitle(), title);
        EXPECT_EQ(box.text(), text);
        box.buttons().first()->click();
    });
}

void StationFixture::expectLogin(const QString& user, const QString& password, const QString& company) {
    // Only SYSDBA with no password falls back to the suite's password, matched case-insensitively,
    // so "sysdba" with "" gets it; any other user keeps the password given, even an empty one.
    const QString pass =
        password.isEmpty() && user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0
            ? sysdbaPassword()
            : password;
    expect<TfrmLogear>([=](TfrmLogear& f) {
        control<QLineEdit>(f, QStringLiteral("edUsuario"))->setText(user);
        // The user is set directly, but the password is typed key by key as a user would.
        QTest::keyClicks(control<QLineEdit>(f, QStringLiteral("edPass")), pass);
        QTest::mouseClick(control<QPushButton>(f, QStringLiteral("pbsAceptar")), Qt::LeftButton);
    });
    expect<TfrmEmpresa>([=](TfrmEmpresa& f) {
        auto* lista = control<QListWidget>(f, QStringLiteral("LT"));
        const auto found = lista->findItems(company, Qt::MatchExactly);
        // The company must match exactly one entry; otherwise the responder stops before pressing
        // Accept.
        ASSERT_EQ(found.size(), 1);
        lista->setCurrentItem(found.first());
        QTest::mouseClick(control<QPushButton>(f, QStringLiteral("btnAceptar")), Qt::LeftButton);
    });
}

void StationFixture::expectMensaje(const QString& text, int button, Match match) {
    expect<TfrmMensaje>([=](TfrmMensaje& m) {
        const QString shown = control<QLabel>(m, QStringLiteral("lblMensaje"))->text();
        if (match == Match::Whole) {
            EXPECT_EQ(shown, text);
        } else {
            EXPECT_TRUE(shown.startsWith(text)) << shown.toStdString();
        }
        // Button 0 presses pbtnSi; any other value presses pbtnNo.
        QTest::mouseClick(
            control<QPushButton>(m, button == 0 ? QStringLiteral("pbtnSi") : QStringLiteral("pbtnNo")),
            Qt::LeftButton);
    });
}

void StationFixture::tapItem(QComboBox* list, int row) {
    // A finger lifts long after the list opened; Qt ignores a release that comes within a
    // double-click interval of the opening, so that interval is made zero meanwhile.
    struct NoDoubleClickInterval {
        int before = QApplication::doubleClickInterval();
        NoDoubleClickInterval() { QApplication::setDoubleClickInterval(0); }
        ~NoDoubleClickInterval() { QApplication::setDoubleClickInterval(before); }
    } noInterval;
    tap(static_cast<QWidget*>(list));
    QAbstractItemView* v = list->view();
    ASSERT_TRUE(v->isVisible()) << "the list did not open";
    // Lets pending events run so the opened view has laid out its rows before the row's rectangle
    // is read.
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
    EXPECT_FALSE(v->isVisible()) << "the tap on the entry did not close the list";
}

namespace {
// A key matches only if its button text is exactly that one character.
bool hasKey(QWidget* keyboard, QChar c) {
    for (QPushButton* b : keyboard->findChildren<QPushButton*>())
        if (b->text() == QString(c))
            return true;
    return false;
}
} // namespace

void StationFixture::typeOnProfileEditor(TfrmNewConexion& e, const QString& text) {
    auto* letters = control<QWidget>(e, QStringLiteral("tAlfanumerico"));
    auto* signs = control<QWidget>(e, QStringLiteral("teclasRuta"));
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            press(letters, {QStringLiteral("teclaEspacio")});
            continue;
        }
        // Shift is pressed before each capital, and again for the next one.
        if (c.isUpper())
            press(letters, {QStringLiteral("teclaMayusculas")});
        // A character that has a key among the signs is typed there; everything else goes to the
        // letters.
        typeOnKeypad(hasKey(signs, c) ? signs : letters, QString(c));
    }
}

void StationFixture::eraseOnProfileEditor(TfrmNewConexion& e, const QLineEdit* field) {
    auto* letters = control<QWidget>(e, QStringLiteral("tAlfanumerico"));
    while (!field->text().isEmpty()) {
        const qsizetype before = field->text().size();
        press(letters, {QStringLiteral("teclaBorrar")});
        // Stops the loop on the first press that does not shorten the field, which would otherwise
        // spin forever.
        ASSERT_LT(field->text().size(), before) << "Backspace did not reach the field";
    }
}

void StationFixture::build(const std::function<void(Mundo&)>& what) {
    construye(data().companyDb(kCompanyDemo), what);
}

db::Database& StationFixture::look() {
    // Connects on first use and reuses that connection until lookAgain or TearDown resets it.
    if (!look_)
        look_ = connect(data().companyDb(kCompanyDemo));
    return *look_;
}

void StationFixture::lookAgain() {
    look_.reset();
}

QVariant StationFixture::lookValue(const QString& sql, const QVariantMap& params) {
    return scalar(look(), sql, params);
}

QVariantList StationFixture::lookColumn(const QString& sql, const QVariantMap& params) {
    return column(look(), sql, params);
}

void StationFixture::lookExec(const QString& sql, const QVariantMap& params) {
    exec(look(), sql, params);
}

} // namespace zvtest

/*
 * Exercises TfrmMensaje::Mensaje, which takes a text, two button captions and an icon number, and
 * answers 0 for the first button and 1 for the second. Each test queues a callback with
 * ui::pushResponder. The callback runs while the dialog is shown and closes it by a key, a click
 * or the close box, so Mensaje returns without a person. The controls are reached by object name
 * through zvtest::control. A last test draws the four pictures of iconoMensaje and samples pixels
 * to tell the kinds apart.
 */
#include "dialogs/IconosMensaje.h"
#include "dialogs/TfrmMensaje.h"
#include "support/Controles.h"
#include "ui/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/Scripted.h"

namespace {

// A single TfrmMensaje serves every Mensaje call within a test, so an answer from one call could
// carry over to the next. The close-box test relies on this.
class MessageDialog : public zvtest::ThemedTest {
protected:
    TfrmMensaje frm;
};

// Types as a user would: into whatever holds the focus, which must be the icon button.
void type(QDialog& d, Qt::Key key, char ch) {
    // Keys go to the widget that has the focus, and that widget must be btnIcono. A nonzero ch is
    // sent as a character; otherwise the Qt::Key is sent.
    QWidget* f = d.focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("btnIcono"));
    if (ch)
        QTest::keyClick(f, ch);
    else
        QTest::keyClick(f, key);
}

struct KeyCase {
    const char* si;
    const char* no;
    char ch;
    int answer;
};

TEST_F(MessageDialog, KeysAnswerByTheFirstLetterOfEachCaption) {
    // Matching ignores case and uses each caption's first letter. For example, 'n' with Si/No
    // answers 1, and 'a' answers 1 when "Aceptar" is the second caption and the first caption is
    // empty.
    const KeyCase cases[] = {
        {"Si", "No", 'S', 0},    {"Si", "No", 's', 0},    {"Si", "No", 'N', 1},    {"Si", "No", 'n', 1},
        {"Aceptar", "", 'a', 0}, {"Aceptar", "", 'A', 0}, {"", "Aceptar", 'a', 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.si) + "/" + c.no + " key " + c.ch);
        bool closed = false;
        ui::pushResponder([&](QDialog& d) {
            type(d, Qt::Key_unknown, c.ch);
            // Read inside the responder right after the key, so the dialog must already be hidden
            // by then.
            closed = !d.isVisible();
        });
        EXPECT_EQ(frm.Mensaje(QStringLiteral("¿Desea continuar?"), QString::fromUtf8(c.si),
                              QString::fromUtf8(c.no), 3),
                  c.answer);
        EXPECT_TRUE(closed);
    }
}

TEST_F(MessageDialog, OtherKeysDoNothing) {
    struct Other {
        const char* no;
        Qt::Key key;
        char ch;
    };
    // Each of these keys must leave the dialog open: a letter that matches no caption, 'n' when
    // the second caption is empty, Escape, Return and Space. The responder then clicks Si, so
    // Mensaje answers 0.
    const Other others[] = {
        {"No", Qt::Key_X, 'x'},    {"", Qt::Key_unknown, 'n'}, // an empty caption matches no key
        {"No", Qt::Key_Escape, 0}, {"No", Qt::Key_Return, 0},  {"No", Qt::Key_Space, 0},
    };
    for (const Other& o : others) {
        SCOPED_TRACE(std::string("key ") + (o.ch ? o.ch : '#') + " second caption " + o.no);
        bool stillOpen = false;
        ui::pushResponder([&](QDialog& d) {
            type(d, o.key, o.ch);
            stillOpen = d.isVisible();
            // The click happens only while the dialog is still open. A dialog that a key wrongly
            // closed is left alone, and stillOpen being false fails the check.
            if (stillOpen)
                QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnSi"), Qt::LeftButton);
        });
        EXPECT_EQ(frm.Mensaje(QStringLiteral("Pregunta"), QStringLiteral("Si"), QString::fromUtf8(o.no), 3),
                  0);
        EXPECT_TRUE(stillOpen);
    }
}

TEST_F(MessageDialog, ShowsOnlyButtonsWithACaption) {
    struct ButtonCase {
        const char* si;
        const char* no;
        bool siShown;
        bool noShown;
        int icon;
    };
    const ButtonCase cases[] = {
        {"Aceptar", "", true, false, 2}, {"", "Aceptar", false, true, 1}, {"Si", "No", true, true, 3}};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(std::string(c.si) + "/" + c.no);
        bool siShown = false, noShown = false;
        QString text, title;
        bool hasIcon = false;
        ui::pushResponder([&](QDialog& d) {
            siShown = zvtest::control<QPushButton>(frm, "pbtnSi")->isVisible();
            noShown = zvtest::control<QPushButton>(frm, "pbtnNo")->isVisible();
            text = zvtest::control<QLabel>(frm, "lblMensaje")->text();
            title = d.windowTitle();
            hasIcon = !zvtest::control<QPushButton>(frm, "btnIcono")->icon().isNull();
            // The responder clicks whichever button is shown, so Mensaje returns. The expected
            // answer is 0 when Si is visible and 1 otherwise.
            QTest::mouseClick(siShown ? zvtest::control<QPushButton>(frm, "pbtnSi")
                                      : zvtest::control<QPushButton>(frm, "pbtnNo"),
                              Qt::LeftButton);
        });
        const int answer = frm.Mensaje(QStringLiteral("Datos guardados"), QString::fromUtf8(c.si),
                                       QString::fromUtf8(c.no), c.icon);
        EXPECT_EQ(siShown, c.siShown);
        EXPECT_EQ(noShown, c.noShown);
        EXPECT_EQ(answer, c.siShown ? 0 : 1);
        EXPECT_EQ(text, QStringLiteral("Datos guardados"));
        EXPECT_EQ(title, QStringLiteral("Zorvan Mensaje"));
        EXPECT_TRUE(hasIcon);
    }
}

// The first call answers 0 through Si. Closing the next dialog by its close box must then answer
// 1, the second button, and not repeat the 0 from before. The same holds for a notice with a
// single "Aceptar" button.
TEST_F(MessageDialog, CloseBoxAnswersTheSecondButtonNotAnEarlierAnswer) {
    ui::pushResponder(
        [&](QDialog&) { QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnSi"), Qt::LeftButton); });
    ASSERT_EQ(frm.Mensaje(QStringLiteral("¿Guardar?"), QStringLiteral("Si"), QStringLiteral("No"), 3), 0);
    ui::pushResponder([](QDialog& d) { d.close(); });
    EXPECT_EQ(frm.Mensaje(QStringLiteral("¿Salir?"), QStringLiteral("Si"), QStringLiteral("No"), 3), 1);
    // Also for a one-button notice.
    ui::pushResponder(
        [&](QDialog&) { QTest::mouseClick(zvtest::control<QPushButton>(frm, "pbtnSi"), Qt::LeftButton); });
    ASSERT_EQ(frm.Mensaje(QStringLiteral("Aviso"), QStringLiteral("Aceptar"), QString(), 2), 0);
    ui::pushResponder([](QDialog& d) { d.close(); });
    EXPECT_EQ(frm.Mensaje(QStringLiteral("Aviso"), QStringLiteral("Aceptar"), QString(), 2), 1);
}

// The four pictures: right size, and the colour the message kind calls for where it shows.
TEST(MessageIcons, FourPicturesOfTheirKind) {
    // Each probe names an icon number, a pixel position and a test on that pixel's colour or
    // transparency.
    struct Probe {
        int icon;
        QPoint at;
        bool (*looks)(QColor);
    };
    const Probe probes[] = {
        {0, {10, 32}, [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }}, // red disc
        {0,
         {32, 32},
         [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }}, // white cross
        {1, {15, 54}, [](QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 90; }}, // yellow
        {1, {32, 30}, [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }},   // mark
        {1, {5, 10}, [](QColor c) { return c.alpha() == 0; }}, // a triangle
        {2, {15, 32}, [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }},
        {2, {32, 40}, [](QColor c) { return c.blue() > 150 && c.red() < 80; }}, // the i
        {3, {10, 32}, [](QColor c) { return c.blue() > 150 && c.red() < 80; }}, // blue disc
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.icon);
        const QImage img = iconoMensaje(p.icon).toImage();
        // Every picture must be 65 × 65.
        ASSERT_EQ(img.size(), QSize(65, 65));
        EXPECT_TRUE(p.looks(img.pixelColor(p.at)))
            << img.pixelColor(p.at).name(QColor::HexArgb).toStdString();
    }
    // Icons 0 and 3 must differ, and numbers outside 0 to 3 (here 4 and -1) give a null picture.
    EXPECT_NE(iconoMensaje(0).toImage(), iconoMensaje(3).toImage());
    EXPECT_TRUE(iconoMensaje(4).isNull());
    EXPECT_TRUE(iconoMensaje(-1).isNull());
}

} // namespace

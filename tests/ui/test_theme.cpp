/*
 * Checks that ui::applyTheme sets the application's "tema" property and sizes every kind of
 * control for touch. Buttons take their colours from their "estilo" property, either set before
 * they are shown or through ui::setEstilo afterwards. The theme is applied once for the whole
 * suite, and each case builds and shows its own widgets before measuring them or sampling their
 * pixels.
 */
#include "ui/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Applied once for the group; the style sheet and the base style stay for every later case.
class Theme : public ::testing::Test {
protected:
    // Runs once before the first case; the theme stays applied on qApp for all later cases.
    static void SetUpTestSuite() { ui::applyTheme(*qApp); }
};

// The widget is rendered through grab, not read from the screen. A button 40 pixels high is
// sampled at (6, 20).
QColor centreOf(QWidget* w) {
    const QImage img = w->grab().toImage();
    return img.pixelColor(6, img.height() / 2); // left of the caption, inside the border
}

TEST_F(Theme, TouchSizesOnEveryKindOfControl) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* button = new QPushButton(QStringLiteral("Aceptar"));
    auto* check = new QCheckBox(QStringLiteral("Activo"));
    auto* edit = new QLineEdit;
    auto* table = new QTableView;
    QStandardItemModel model(30, 3);
    table->setModel(&model);
    for (QWidget* c : std::initializer_list<QWidget*>{button, check, edit, table})
        lay->addWidget(c);
    w.resize(500, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_EQ(qApp->property("tema").toString(), QStringLiteral("Zorvan 2025"));
    // Only lower bounds are checked, so the style may make any of these controls larger.
    EXPECT_GE(button->height(), ui::kButtonHeight);
    EXPECT_GE(edit->height(), 44);
    EXPECT_GE(check->height(), 44);
    EXPECT_GE(table->rowHeight(0), ui::kRowHeight);
    EXPECT_GE(table->verticalScrollBar()->width(), ui::kScrollBarWidth);
    EXPECT_GE(check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check), ui::kCheckSize);
}

TEST_F(Theme, ButtonStylesFollowTheirProperty) {
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* plain = new QPushButton(QStringLiteral("Normal"));
    auto* ok = new QPushButton(QStringLiteral("Aceptar"));
    ok->setProperty("estilo", QStringLiteral("aceptar"));
    auto* danger = new QPushButton(QStringLiteral("Eliminar"));
    lay->addWidget(plain);
    lay->addWidget(ok);
    lay->addWidget(danger);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    const QColor p = centreOf(plain), g = centreOf(ok);
    // A plain button must be light (lightness above 200), while an "aceptar" button must be
    // clearly green, with green more than 40 above red.
    EXPECT_GT(p.lightness(), 200) << p.name().toStdString();
    EXPECT_GT(g.green(), g.red() + 40) << g.name().toStdString();
    // A style given after the button is on screen takes effect too.
    ui::setEstilo(danger, QStringLiteral("peligro"));
    const QColor r = centreOf(danger);
    // A "peligro" button must be clearly red, with red more than 80 above green.
    EXPECT_GT(r.red(), r.green() + 80) << r.name().toStdString();
}

TEST_F(Theme, PasswordsShowAsterisks) {
    QLineEdit e;
    e.setEchoMode(QLineEdit::Password);
    e.setText(QStringLiteral("abc"));
    // Three characters typed give three asterisks, one for each character.
    EXPECT_EQ(e.displayText(), QStringLiteral("***"));
}

} // namespace

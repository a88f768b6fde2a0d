#include "app/StationFixture.h"

#include "base/Home.h"
#include "login/ProfileFile.h"
#include "ui/Modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <optional>

namespace zvtest {
namespace {
std::optional<DataFolder> gData;
}

void StationFixture::SetUpTestSuite() {
    if (!gData)
        gData = freshDataFolder(QStringLiteral("station"));
    QApplication::setQuitOnLastWindowClosed(false);
}

void StationFixture::TearDownTestSuite() {}

const DataFolder& StationFixture::data() {
    return *gData;
}

void StationFixture::SetUp() {
    ASSERT_TRUE(home_.isValid() && programData_.isValid());
    base::Home::set(home_.path());
    qputenv("ZV_PROGRAMDATA", programData_.path().toLocal8Bit());
    ui::setScripted(true);
    ui::clearResponders();
    screens_ = std::make_unique<app::Screens>();
}

void StationFixture::TearDown() {
    EXPECT_TRUE(ui::unexpectedModals().isEmpty())
        << qPrintable(ui::unexpectedModals().join(QLatin1Char(',')));
    EXPECT_EQ(ui::pendingResponders(), 0);
    ui::clearResponders();
    screens_.reset();
}

QString StationFixture::profilePath() const {
    return login::ProfileFile::defaultPath();
}

void StationFixture::writeProfiles(const QStringList& names) {
    const login::ProfileFile file;
    file.create();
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

} // namespace zvtest

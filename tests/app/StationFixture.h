#pragma once

// A station with every screen created, its own home folder (CONFIG.INI) and application-data
// folder (profile file), the modal seam scripted, and a private copy of the ERP databases.
#include "app/Screens.h"
#include "base/ConfigIni.h"
#include "support/TestEnv.h"

#include <QDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zvtest {

class StationFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The suite's databases (one copy per test group).
    static const DataFolder& data();
    // What a profile must hold to reach those databases through the server.
    static QString dataFolderPrefix() { return data().serverPrefix; }

    app::Screens& screens() { return *screens_; }
    base::ConfigIni ini() const { return base::ConfigIni(); }
    QString profilePath() const;
    // Writes a profile file with remote profiles (server + folder) of the given names.
    void writeProfiles(const QStringList& names);

    // Queue a responder typed to the dialog it expects.
    template <class T> static void expect(std::function<void(T&)> act) {
        pushTyped([act](QDialog& d) {
            T* t = qobject_cast<T*>(&d);
            ASSERT_NE(t, nullptr) << "unexpected dialog " << qPrintable(d.objectName());
            act(*t);
        });
    }
    // A system message box: checks icon, title and text, then presses its button.
    static void expectMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text);

    QTemporaryDir home_;
    QTemporaryDir programData_;
    std::unique_ptr<app::Screens> screens_;

private:
    static void pushTyped(std::function<void(QDialog&)> r);
};

} // namespace zvtest

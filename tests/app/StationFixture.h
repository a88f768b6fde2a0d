#pragma once

// A station with every screen created, its own home folder (CONFIG.INI) and application-data
// folder (profile file), the modal seam scripted, and a private copy of the ERP databases.
#include "app/Screens.h"
#include "base/ConfigIni.h"
#include "support/Mundo.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class TfrmNewConexion;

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
    // The login screen answered with the user and password by keys, then the company chosen.
    static void expectLogin(const QString& user = QStringLiteral("SYSDBA"), const QString& password = {},
                            const QString& company = kCompanyDemo);
    // The next message dialog: its text is `text` (or starts with it), then button 0 or 1 is tapped.
    enum class Match { Whole, Start };
    static void expectMensaje(const QString& text, int button, Match match = Match::Whole);

    // Touch gestures of the first-run screens. A drop-down list opened by a tap and an entry
    // tapped; text typed on the profile editor's keys (the full keyboard, else the folder signs
    // beside it; a capital by the one-shot shift key); a field emptied with its Backspace key.
    static void tapItem(QComboBox* list, int row);
    static void typeOnProfileEditor(TfrmNewConexion& editor, const QString& text);
    static void eraseOnProfileEditor(TfrmNewConexion& editor, const QLineEdit* field);

    // Builds ERP and module rows in the suite's company (see Mundo), committed.
    static void build(const std::function<void(Mundo&)>& what);
    // What another connection (SYSDBA) sees of the company, each in a transaction of its own.
    QVariant lookValue(const QString& sql, const QVariantMap& params = {});
    QString lookText(const QString& sql, const QVariantMap& params = {}) {
        return lookValue(sql, params).toString();
    }
    QVariantList lookColumn(const QString& sql, const QVariantMap& params = {});
    void lookExec(const QString& sql, const QVariantMap& params = {});
    // That connection made again (after the server went away).
    void lookAgain();

    QTemporaryDir home_;
    QTemporaryDir programData_;
    std::unique_ptr<app::Screens> screens_;

private:
    static void pushTyped(std::function<void(QDialog&)> r);
    db::Database& look();
    std::unique_ptr<db::Database> look_;
};

} // namespace zvtest

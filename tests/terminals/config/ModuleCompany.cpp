/*
 * Helpers for the module's screen tests. installedDemo installs the module once per process into a
 * fresh demo company, using the schema check as SYSDBA, then hands each caller its own copy of
 * that file as a host:path connection string. column, scalar and exec each run one SQL statement
 * in a transaction of their own. responder queues a callback for the next modal dialog and turns
 * anything it throws into a non-fatal test failure plus a rejected dialog. responderMensaje builds
 * on it to read, record and press the message dialog's buttons.
 */
#include "terminals/config/ModuleCompany.h"

#include "db/Query.h"
#include "db/Transaction.h"
#include "schema/ValidarMetadatos.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace modtest {

QString installedDemo(const QString& group) {
    // Shared by every group in the process: only the first call's group names the install folder,
    // and later calls copy that same file whatever group they pass.
    static QString master;
    if (master.isEmpty()) {
        const zvtest::DataFolder f = zvtest::freshDataFolder(group + QStringLiteral("-installed"));
        {
            auto d = zvtest::connect(f.companyDb(zvtest::kCompanyDemo));
            db::Transaction t(*d);
            t.start();
            // Anything but Outcome::Installed throws before master is set, so a later call tries
            // the install again.
            const auto r = schema::ValidarMetadatos(*d, t, QStringLiteral("SYSDBA"));
            if (r.outcome != schema::MetadataCheck::Outcome::Installed)
                throw std::runtime_error("module not installed");
            // The check can leave t already ended, so only a still-active transaction is
            // committed.
            if (t.active())
                t.commit();
        }
        // The inner block has already released d and t by now, before the file becomes the source
        // of every copy.
        master = f.companyFile(zvtest::kCompanyDemo);
    }
    static int counter = 0;
    const QString dir =
        zvtest::testRoot() + QStringLiteral("/%1-%2-%3").arg(group).arg(::getpid()).arg(++counter);
    // Clears whatever a previous run with the same name left, so the copy below does not meet an
    // existing file.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    const QString file = dir + QStringLiteral("/DEMO.fdb");
    if (!QFile::copy(master, file))
        throw std::runtime_error("cannot copy the installed company");
    // The server runs as its own user: it must be able to write the copy.
    QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
    // Returned as "host:path", the form the connection helpers take.
    return zvtest::host() + QLatin1Char(':') + file;
}

QVariantList column(db::Database& d, const QString& sql) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    QVariantList out;
    // Only the first column of each row is kept; no rows gives an empty list.
    for (q.open(); !q.eof(); q.next())
        out << q.field(0).value();
    return out;
}

QVariant scalar(db::Database& d, const QString& sql) {
    const QVariantList v = column(d, sql);
    // No row yields a null QVariant, which PrintTo shows as NULL.
    return v.isEmpty() ? QVariant() : v.first();
}

void exec(db::Database& d, const QString& sql) {
    db::Transaction t(d);
    t.start();
    db::Query q(d, t);
    q.setSql(sql);
    q.exec();
    t.commit();
}

void responder(std::function<void(QDialog&)> f) {
    // The wrapper catches instead of letting the throw reach the event loop; ADD_FAILURE does not
    // abort the test, and reject closes the modal so showModal returns.
    ui::pushResponder([f](QDialog& d) {
        try {
            f(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "responder of " << d.objectName().toStdString() << ": " << e.what();
            d.reject();
        }
    });
}

void responderMensaje(const QString& boton, QStringList* textos, QStringList* botones) {
    responder([boton, textos, botones](QDialog& d) {
        // A different dialog throws, which the wrapper turns into a failure and a rejected dialog.
        if (d.objectName() != QLatin1String("TfrmMensaje"))
            throw std::runtime_error("expected the message dialog, got " + d.objectName().toStdString());
        auto* si = hijo<QPushButton>(d, "pbtnSi");
        auto* no = hijo<QPushButton>(d, "pbtnNo");
        if (textos)
            *textos << hijo<QLabel>(d, "lblMensaje")->text();
        if (botones)
            *botones << (si->isVisibleTo(&d) ? si->text() : QString()) + QLatin1Char('|') +
                            (no->isVisibleTo(&d) ? no->text() : QString());
        // pbtnSi is tried before pbtnNo, and only a visible button whose caption equals boton is
        // clicked.
        for (QPushButton* b : {si, no})
            if (b->isVisibleTo(&d) && b->text() == boton) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        throw std::runtime_error("no button " + boton.toStdString());
    });
}

} // namespace modtest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The platform's copy shortcut in the shown dialog, and "Copy all" in its
// context menu, put exactly what --print prints on the clipboard, as plain text.
#include "copyshortcut.h"

#include <probedfile.h>

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Zentiq;

namespace {

// Runs the viewer once with --print on a sample file and holds the clipboard against that text
// after acting on the same file's dialog, shown in this process. initTestCase() captures the text
// and installs one CopyShortcut filter that stays for all the tests. Each test acts through
// showProbedFile(), whose step runs inside the dialog's modal loop, and checks the clipboard once
// the dialog is closed.
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);

} // namespace

class TestCopyShortcut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void copyPutsWhatPrintPrints();
    void otherKeysCopyNothing_data();
    void otherKeysCopyNothing();
    void contextMenuCopiesAll_data();
    void contextMenuCopiesAll();

private:
    QString printed;
    CopyShortcut shortcut;
};

void TestCopyShortcut::initTestCase()
{
    Zentiq::MediaProbe::setFFmpegLogging(false);
    QProcess viewer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Compared with the dialog of this process, which has no catalogue.
    environment.remove(QStringLiteral("LANGUAGE"));
    // LC_ALL overrides LANG and the other LC_ variables, whatever the session sets.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    viewer.setProcessEnvironment(environment);
    viewer.start(QStringLiteral(ZENTIQ_VIEWER_PATH), {QStringLiteral("--print"), Sample});
    QVERIFY(viewer.waitForFinished(30000));
    QCOMPARE(viewer.exitCode(), 0);
    printed = QString::fromUtf8(viewer.readAllStandardOutput());
    // A wrong first line stops the suite here, since QtTest runs no test after a failed
    // initTestCase().
    QVERIFY(printed.startsWith(QStringLiteral("sample.mp4 - File information\n")));
    // On the application object the filter sees the events of every widget, so each new dialog is
    // covered without being registered.
    qApp->installEventFilter(&shortcut);
}

void TestCopyShortcut::init()
{
    // A known text before each row: finding it again means nothing was copied, and a copy made by
    // an earlier row cannot pass for a new one.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestCopyShortcut::copyPutsWhatPrintPrints()
{
    QVERIFY(ZentiqTest::showProbedFile(Sample, [](QDialog& dialog) {
        // Key handling depends on the active window, hence the wait. A failed check returns from
        // this lambda only: the failure is recorded, and showProbedFile() still closes the dialog.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keySequence(&dialog, QKeySequence::Copy);
    }));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), printed);
    // Plain text only: a paste into a rich text editor brings no markup along.
    QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
}

void TestCopyShortcut::otherKeysCopyNothing_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // The copy letter without its modifier, then another standard shortcut: neither may be taken
    // for a copy.
    QTest::newRow("C alone") << QKeySequence(Qt::Key_C);
    QTest::newRow("select all") << QKeySequence(QKeySequence::SelectAll);
}

void TestCopyShortcut::otherKeysCopyNothing()
{
    QFETCH(QKeySequence, keys);
    QVERIFY(ZentiqTest::showProbedFile(Sample, [&](QDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keySequence(&dialog, keys);
    }));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestCopyShortcut::contextMenuCopiesAll_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("reason");
    QTest::newRow("a caption, by the mouse")
        << QStringLiteral("fileFormatLabel") << int(QContextMenuEvent::Mouse);
    QTest::newRow("a value, by the mouse")
        << QStringLiteral("videoCodecValue") << int(QContextMenuEvent::Mouse);
    // An empty label stands for the dialog itself.
    QTest::newRow("the dialog, by the menu key") << QString() << int(QContextMenuEvent::Keyboard);
}

void TestCopyShortcut::contextMenuCopiesAll()
{
    QFETCH(QString, label);
    QFETCH(int, reason);
    QStringList offered;
    QVERIFY(ZentiqTest::showProbedFile(Sample, [&](QDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget* target = &dialog;
        if (!label.isEmpty())
            target = dialog.findChild<QLabel*>(label);
        QVERIFY(target != nullptr);
        // The menu runs a loop of its own: it is read and used from inside it.
        QTimer::singleShot(0, &dialog, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no menu up, offered stays empty and the comparison after the run fails.
            if (menu == nullptr)
                return;
            for (const QAction* action : menu->actions())
                offered.append(action->text());
            // Nothing is highlighted in a menu just opened, so Down moves to its first entry and
            // Return triggers it. The entries are read before this because Return closes the menu.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Reason(reason), at, target->mapToGlobal(at));
        // Delivered synchronously: this returns only once the event has been handled, so the timer
        // has to be set beforehand.
        QApplication::sendEvent(target, &event);
    }));
    QCOMPARE(offered, QStringList{QStringLiteral("Copy all")});
    QCOMPARE(QGuiApplication::clipboard()->text(), printed);
}

QTEST_MAIN(TestCopyShortcut)
#include "tst_copyshortcut.moc"

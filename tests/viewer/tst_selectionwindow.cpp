// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The window for a selection of files: rows filled in as answers come, names
// shown as data, the keyboard alone drives it, a screen reader names each
// row, and the quit key reaches it through a modal dialog.
#include "displayform.h"
#include "endrunkey.h"
#include "selectionwindow.h"

#include <modalcloser.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include <optional>

// Drives a SelectionWindow through its calls, its child widgets and sent key and mouse events,
// then checks what it shows, signals and tells a screen reader. A data-driven test gets its table
// from the slot of the same name ending in _data, which Qt Test runs first. Tests that need a
// window build their own, so no state passes from one to the next. Keys go to whichever widget has
// the focus, so those tests first wait until the window is active. The declaration here lets
// QVariant carry an optional number, which the columns of a test table require.
Q_DECLARE_METATYPE(std::optional<qint64>)

using Zentiq::displayFormOf;
using Zentiq::EndRunKey;
using Zentiq::SelectionWindow;

namespace {

// The tests use the positions 0, 1 and 2 as row numbers. The middle path is relative on purpose:
// its folder cell has to be made absolute.
const QStringList ThreeFiles = {QStringLiteral("/media/a/first.mp4"),
                                QStringLiteral("relative/second.flac"),
                                QStringLiteral("/media/third.ogg")};

// findChild returns the first match among the window's descendants, so this holds as long as the
// window has one tree widget.
QTreeWidget* listOf(SelectionWindow& window)
{
    return window.findChild<QTreeWidget*>();
}

// Takes the first label found for the progress line; another QLabel in the window could be found
// in its place.
QString progressOf(SelectionWindow& window)
{
    return window.findChild<QLabel*>()->text();
}

} // namespace

class TestSelectionWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsFilledAsAnswersCome_data();
    void rowsFilledAsAnswersCome();
    void namesShownAsData_data();
    void namesShownAsData();
    void keyboardAlone_data();
    void keyboardAlone();
    void doubleClickOpens();
    void escapeEndsTheRun();
    void screenReaderNamesEachRow();
    void durationText_data();
    void durationText();
    void quitKeyThroughModalDialog_data();
    void quitKeyThroughModalDialog();
};

void TestSelectionWindow::rowsFilledAsAnswersCome_data()
{
    // Chooses which of the two calls delivers the answer, and so whether the next column is a
    // format or a reason.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("formatOrReason");
    QTest::addColumn<std::optional<qint64>>("microseconds");
    QTest::addColumn<std::optional<qint64>>("bytes");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("size");

    // 125500000 microseconds are 125.5 seconds; the half is dropped, which leaves 2:05. Sizes
    // count in powers of ten, so 1500000 bytes are 1.5 MB.
    QTest::newRow("described") << true << QStringLiteral("MPEG-4")
                               << std::optional<qint64>(125500000) << std::optional<qint64>(1500000)
                               << QStringLiteral("2:05") << QStringLiteral("1.5 MB");
    // An absent number leaves its cell empty and is not shown as zero.
    QTest::newRow("no duration, no size")
        << true << QStringLiteral("FLAC") << std::optional<qint64>() << std::optional<qint64>()
        << QString() << QString();
    // A known size of 0 is told apart from an unknown one: this row wants "0 bytes", the next an
    // empty cell.
    QTest::newRow("empty file, unreadable")
        << false << QStringLiteral("The file is empty") << std::optional<qint64>()
        << std::optional<qint64>(0) << QString() << QStringLiteral("0 bytes");
    QTest::newRow("missing file, unreadable")
        << false << QStringLiteral("No such file or directory") << std::optional<qint64>()
        << std::optional<qint64>() << QString() << QString();
}

void TestSelectionWindow::rowsFilledAsAnswersCome()
{
    QFETCH(bool, readable);
    QFETCH(QString, formatOrReason);
    QFETCH(std::optional<qint64>, microseconds);
    QFETCH(std::optional<qint64>, bytes);
    QFETCH(QString, duration);
    QFETCH(QString, size);

    SelectionWindow window(ThreeFiles);
    QCOMPARE(window.count(), 3);
    // The waiting text is read from the window, not spelled out, so the test does not depend on
    // its wording.
    const QString reading = window.text(1, SelectionWindow::FormatColumn);
    QVERIFY(!reading.isEmpty());
    QCOMPARE(progressOf(window), QStringLiteral("Read 0 of 3 files"));

    if (readable)
        window.setDescribed(1, formatOrReason, microseconds, bytes);
    else
        window.setUnreadable(1, formatOrReason, bytes);
    QCOMPARE(window.text(1, SelectionWindow::NameColumn), QStringLiteral("second.flac"));
    // Resolved against the working directory of the test, as the window has to do it.
    QCOMPARE(window.text(1, SelectionWindow::FolderColumn),
             QFileInfo(QStringLiteral("relative")).absoluteFilePath());
    QCOMPARE(window.text(1, SelectionWindow::FormatColumn), formatOrReason);
    QCOMPARE(window.text(1, SelectionWindow::DurationColumn), duration);
    QCOMPARE(window.text(1, SelectionWindow::SizeColumn), size);
    // The rows whose answers have not come still say so.
    QCOMPARE(window.text(0, SelectionWindow::FormatColumn), reading);
    QCOMPARE(window.text(2, SelectionWindow::FormatColumn), reading);
    QCOMPARE(progressOf(window), QStringLiteral("Read 1 of 3 files"));

    // An answer told twice is counted once.
    window.setDescribed(1, formatOrReason, microseconds, bytes);
    // In the unreadable rows this second answer is of the other kind, and the count must stay at 1
    // there too.
    QCOMPARE(progressOf(window), QStringLiteral("Read 1 of 3 files"));
    window.setDescribed(0, QStringLiteral("Ogg"), 1000000, 10);
    window.setUnreadable(2, QStringLiteral("Not a media file"), 10);
    // With all three rows answered the text changes from "Read 1 of 3 files" to the bare total.
    QCOMPARE(progressOf(window), QStringLiteral("3 files"));
    // A row past the end is no row.
    window.setDescribed(3, QStringLiteral("Ogg"), 1, 1);
    QCOMPARE(window.count(), 3);
}

void TestSelectionWindow::namesShownAsData_data()
{
    QTest::addColumn<QString>("name");

    // Read as rich text, the tags would vanish and the entity would turn into a bare ampersand.
    QTest::newRow("markup") << QStringLiteral("/tmp/<b>bold</b> &amp;.mp4");
    QTest::newRow("newline") << QStringLiteral("/tmp/two\nlines.mp4");
    QTest::newRow("control characters") << QStringLiteral("/tmp/bell\a escape\x1b[31m.mp4");
    // The bytes are UTF-8: four Hebrew letters, a space and the right-to-left override U+202E,
    // which is left open before the extension.
    QTest::newRow("right to left")
        << QString::fromUtf8("/tmp/\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xe2\x80\xae.mp4");
    QTest::newRow("folder with newline") << QStringLiteral("/tmp/new\nfolder/name.mp4");
}

void TestSelectionWindow::namesShownAsData()
{
    QFETCH(QString, name);
    // Row 0 is never answered and shows the name and folder; row 1 is the one that gets the
    // reason.
    SelectionWindow window({name, name});
    const QFileInfo file(name);
    QCOMPARE(window.text(0, SelectionWindow::NameColumn), displayFormOf(file.fileName()));
    QCOMPARE(window.text(0, SelectionWindow::FolderColumn), displayFormOf(file.absolutePath()));
    // Goes over every column, so that a name leaking raw into some other cell is caught too.
    for (int column = 0; column < SelectionWindow::ColumnCount; ++column) {
        const QString shown = window.text(0, SelectionWindow::Column(column));
        QVERIFY2(!shown.contains(QLatin1Char('\n')), qPrintable(shown));
        QVERIFY2(!shown.contains(QChar(0x1b)), qPrintable(shown));
    }
    // A reason is outside text as well, in its cell and in its tool tip.
    window.setUnreadable(1, name, std::nullopt);
    QCOMPARE(window.text(1, SelectionWindow::FormatColumn), displayFormOf(name));
    const QString tip = listOf(window)->topLevelItem(1)->toolTip(SelectionWindow::FormatColumn);
    // A tool tip may be rendered as HTML, so it is rendered here before comparing: a "<b>" in the
    // reason has to come out as those three characters, not as bold text.
    QTextDocument shownTip;
    shownTip.setHtml(tip);
    QCOMPARE(shownTip.toPlainText(), displayFormOf(name));
}

void TestSelectionWindow::keyboardAlone_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("opened");

    // No key is pressed: the first row must be current as soon as the window has the focus.
    QTest::newRow("first at once") << QList<int>{} << 0;
    QTest::newRow("down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
    // Three steps down from row 0 stop at row 2 and do not wrap to the top.
    QTest::newRow("down past the end") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 2;
    QTest::newRow("end, then up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 1;
    QTest::newRow("up from the top") << QList<int>{Qt::Key_Up} << 0;
}

void TestSelectionWindow::keyboardAlone()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, opened);

    SelectionWindow window(ThreeFiles);
    window.show();
    // Without an active window QApplication::focusWidget() is null and the keys would have no
    // receiver.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTreeWidget* list = listOf(window);
    QVERIFY(list->hasFocus());
    // Set up before the moving keys, so that a row opened by merely moving to it would push the
    // count past 1.
    QSignalSpy activated(&window, &SelectionWindow::activated);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(window.currentRow(), opened);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), opened);
    // Qt has separate codes for the main Return key and the keypad's Enter; both must open the
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(activated.count(), 2);
    QVERIFY(!window.isHidden());
}

void TestSelectionWindow::doubleClickOpens()
{
    SelectionWindow window(ThreeFiles);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* list = listOf(window);
    QSignalSpy activated(&window, &SelectionWindow::activated);
    // visualRect gives viewport coordinates, which is why the clicks go to the viewport and not to
    // the list.
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QVERIFY(third.isValid());
    // The first click of a double-click; Qt's test double-click sends only
    // the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    // The number of signals is left open, since some styles activate an item on a single click
    // already; only the last one's row counts.
    QVERIFY(!activated.isEmpty());
    QCOMPARE(activated.last().first().toInt(), 2);
}

void TestSelectionWindow::escapeEndsTheRun()
{
    SelectionWindow window(ThreeFiles);
    QSignalSpy closed(&window, &SelectionWindow::closed);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(window.isHidden());

    // Closed from its title bar, likewise.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // close() returns true only if the window accepts the close event. The count then goes from 1
    // to 2.
    QVERIFY(window.close());
    QCOMPARE(closed.count(), 2);
}

void TestSelectionWindow::screenReaderNamesEachRow()
{
    // Row 0 is described, row 2 is unreadable and row 1 stays unanswered, so each state a row can
    // be in is read out once.
    SelectionWindow window(ThreeFiles);
    window.setDescribed(0, QStringLiteral("MPEG-4"), 7000000, 2000);
    window.setUnreadable(2, QStringLiteral("The file is empty"), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(listOf(window));
    QVERIFY(list != nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 3);
    const auto spoken = [&](int row) {
        // A missing cell becomes an empty string, so the comparisons fail instead of following a
        // null pointer.
        QAccessibleInterface* cell = table->cellAt(row, SelectionWindow::NameColumn);
        return cell != nullptr ? cell->text(QAccessible::Name) : QString();
    };
    const QString folder = QFileInfo(ThreeFiles[0]).absolutePath();
    QCOMPARE(spoken(0), QStringLiteral("first.mp4, %1, MPEG-4, 0:07, 2.0 kB").arg(folder));
    // The folder in the middle depends on the working directory, so only the ends are compared. No
    // duration or size has come, hence the waiting text is last.
    QVERIFY2(spoken(1).startsWith(QStringLiteral("second.flac, ")), qPrintable(spoken(1)));
    QVERIFY2(spoken(1).endsWith(window.text(1, SelectionWindow::FormatColumn)),
             qPrintable(spoken(1)));
    QCOMPARE(spoken(2),
             QStringLiteral("third.ogg, /media, could not be read, The file is empty, 0 bytes"));
    QCOMPARE(spoken(2), window.accessibleName(2));
    QCOMPARE(list->text(QAccessible::Name), window.windowTitle());
}

void TestSelectionWindow::durationText_data()
{
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << qint64(0) << QStringLiteral("0:00");
    // Parts of a second are dropped, not rounded: 999999 microseconds are still 0:00.
    QTest::newRow("under a second") << qint64(999999) << QStringLiteral("0:00");
    QTest::newRow("seven seconds") << qint64(7000000) << QStringLiteral("0:07");
    QTest::newRow("minutes") << qint64(123000000) << QStringLiteral("2:03");
    // One microsecond short of an hour; rounding would show 1:00:00.
    QTest::newRow("just under an hour") << qint64(3599999999) << QStringLiteral("59:59");
    // 3723 seconds are 3600 + 2 * 60 + 3. Once there are hours, the minutes are padded to two
    // digits.
    QTest::newRow("hours") << qint64(3723000000) << QStringLiteral("1:02:03");
    // 360000 seconds are 100 hours, which are not split into days. The qint64 cast comes first
    // because the product does not fit 32 bits.
    QTest::newRow("days") << qint64(360000) * 1000000 << QStringLiteral("100:00:00");
}

void TestSelectionWindow::durationText()
{
    QFETCH(qint64, microseconds);
    QFETCH(QString, text);
    QCOMPARE(SelectionWindow::durationText(microseconds), text);
}

void TestSelectionWindow::quitKeyThroughModalDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("ends");

    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << true;
    QTest::newRow("Q alone") << int(Qt::Key_Q) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Shift+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false;
}

void TestSelectionWindow::quitKeyThroughModalDialog()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, ends);

    EndRunKey endRunKey;
    // A filter on the application sees events before the widget they are meant for, also those of
    // a modal dialog over the window.
    qApp->installEventFilter(&endRunKey);
    QSignalSpy pressed(&endRunKey, &EndRunKey::pressed);
    SelectionWindow window(ThreeFiles);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QDialog over(&window);
    ZentiqTest::ModalCloser closer;
    // Shows that the callback ran; without it the rows expecting no signal would pass though no
    // key was ever pressed.
    bool keyed = false;
    // Set up before exec(), which does not return until the dialog is closed: the key press and
    // the closing have to happen from inside it.
    closer.start([&](QWidget& dialog) {
        QTest::keyClick(&dialog, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        keyed = true;
        dialog.close();
    });
    over.exec();
    QVERIFY(keyed);
    QCOMPARE(pressed.count(), ends ? 1 : 0);
    // In the list itself as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The spy counts on from the dialog, hence 2 where the key ends the run.
    QCOMPARE(pressed.count(), ends ? 2 : 0);
    QVERIFY(!window.isHidden());
}

QTEST_MAIN(TestSelectionWindow)
#include "tst_selectionwindow.moc"

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// How the viewer shows a file name among other text: in a window title, a
// message box or on stderr. A name is data: it may not split the line, send a
// terminal sequence, turn the text after it around or push a message's reason
// out of sight.
#include "displayform.h"
#include "readfailurebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace Zentiq;

namespace {

const QString Isolate = QStringLiteral("\u2068");
const QString EndIsolate = QStringLiteral("\u2069");

} // namespace

class TestShownNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayForm_data();
    void displayForm();
    void longNameInTheErrorBox_data();
    void longNameInTheErrorBox();
};

void TestShownNames::displayForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    const auto same = [](const char* tag, const QString& name) {
        QTest::newRow(tag) << name << name;
    };
    same("plain ASCII", QStringLiteral("holiday.mp4"));
    same("beyond ASCII, left to right", QStringLiteral("Überraschung – 日本語.wav"));
    same("Qt's title placeholder", QStringLiteral("draft[*].wav"));
    same("empty", QString());

    QTest::newRow("tab") << QStringLiteral("tab\there.wav") << QStringLiteral("tab\u2409here.wav");
    QTest::newRow("newline") << QStringLiteral("one\ntwo.mp4")
                             << QStringLiteral("one\u240atwo.mp4");
    QTest::newRow("terminal title sequence")
        << QStringLiteral("a\x1b]0;owned\x07.mp4") << QStringLiteral("a\u241b]0;owned\u2407.mp4");
    QTest::newRow("delete") << QStringLiteral("a\x7f.mp4") << QStringLiteral("a\u2421.mp4");
    QTest::newRow("C1 control sequence introducer")
        << QStringLiteral("a\u009b2J.mp4") << QStringLiteral("a\ufffd2J.mp4");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a\u2424b\u2424c");

    QTest::newRow("Hebrew") << QStringLiteral("שלום.mp3")
                            << Isolate + QStringLiteral("שלום.mp3") + EndIsolate;
    QTest::newRow("Arabic among Latin") << QStringLiteral("song مرحبا.ogg")
                                        << Isolate + QStringLiteral("song مرحبا.ogg") + EndIsolate;
    QTest::newRow("right to left beyond the BMP")
        << QStringLiteral("\U00010900.wav")
        << Isolate + QStringLiteral("\U00010900.wav") + EndIsolate;
    QTest::newRow("override left open")
        << QStringLiteral("evil\u202e4pm.mp4")
        << Isolate + QStringLiteral("evil\u202e4pm.mp4") + EndIsolate;
    QTest::newRow("right-to-left mark")
        << QStringLiteral("a\u200fb") << Isolate + QStringLiteral("a\u200fb") + EndIsolate;
    QTest::newRow("isolate left open")
        << QStringLiteral("a\u2067b")
        << Isolate + QStringLiteral("a\u2067b") + EndIsolate + EndIsolate;
    QTest::newRow("isolate closed in the name")
        << QStringLiteral("a\u2067b\u2069c")
        << Isolate + QStringLiteral("a\u2067b\u2069c") + EndIsolate;
    // It would close the isolate around the name and let the rest out.
    QTest::newRow("isolate closed that the name did not open")
        << QStringLiteral("a\u2069\u202eb") << Isolate + QStringLiteral("a\u202eb") + EndIsolate;
    QTest::newRow("control and right to left")
        << QStringLiteral("\tשלום") << Isolate + QStringLiteral("\u2409שלום") + EndIsolate;
}

void TestShownNames::displayForm()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(displayFormOf(name), shown);
}

void TestShownNames::longNameInTheErrorBox_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("250 characters, no space")
        << QString(250, QLatin1Char('n')) + QStringLiteral(".mp4");
    QTest::newRow("250 characters, words") << QStringLiteral("word ").repeated(50);
    QTest::newRow("short") << QStringLiteral("clip.mp4");
}

// The box is no wider than the screen allows and wraps only at spaces: the
// name is kept to what fits, its start and end shown, and the reason is
// always whole.
void TestShownNames::longNameInTheErrorBox()
{
    QFETCH(QString, name);
    const QString reason = QStringLiteral("Not a media file (no format FFmpeg knows was found)");

    const auto box = makeReadFailureBox(name, reason);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);

    const QStringList lines = label->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), reason);
    const QString shownName = lines.at(0);
    QVERIFY(shownName.startsWith(name.left(4)));
    QVERIFY(shownName.endsWith(name.right(4)));
    if (name.size() < 20)
        QCOMPARE(shownName, name);

    // The label wraps at spaces: every word must fit its width, and all the
    // lines its height.
    const QFontMetrics metrics(label->font());
    const int room = label->contentsRect().width();
    for (const QString& line : lines) {
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QVERIFY2(metrics.horizontalAdvance(word) <= room,
                     qPrintable(QStringLiteral("%1 wider than %2").arg(word).arg(room)));
    }
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
    QVERIFY(label->geometry().right() < box->width());
    QVERIFY(box->frameGeometry().width() <= box->screen()->availableGeometry().width());
}

QTEST_MAIN(TestShownNames)
#include "tst_shownnames.moc"

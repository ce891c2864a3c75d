// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/util/duration.h>
#include <zentiq/util/formatting.h>

#include <QTest>

#include <climits>
#include <limits>

using namespace Zentiq::Util;

// Checks, row by row, the functions that turn a bit rate, a sample rate or a count of seconds into
// a text or a QTime. Each test slot runs once for each row of the slot that has its name plus
// "_data"; Qt Test pairs them by that name, so the two must be renamed together. The rows sit
// mostly at the edges: zero, negative numbers, the ends of the type and the points where rounding
// or the unit changes.
class TestQtUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatBitrate_data();
    void formatBitrate();
    void formatSampleRate_data();
    void formatSampleRate();
    void durationInSecondsToQTime_data();
    void durationInSecondsToQTime();
};

void TestQtUtil::formatBitrate_data()
{
    QTest::addColumn<qint64>("bitsPerSecond");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << "Unknown";
    QTest::newRow("negative") << qint64(-128000) << "Unknown";
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "Unknown";
    QTest::newRow("one bit") << qint64(1) << "1 bps";
    QTest::newRow("just under a kilobit") << qint64(999) << "999 bps";
    QTest::newRow("one kilobit") << qint64(1000) << "1 kbps";
    QTest::newRow("rounds down") << qint64(128499) << "128 kbps";
    QTest::newRow("rounds half up") << qint64(128500) << "129 kbps";
    // 999500 / 1000 is 999.5, which rounds up to 1000, so the text must move on to the next unit.
    // 999499 gives 999.499 and stays at 999 kbps.
    QTest::newRow("would round to 1000 kbps") << qint64(999500) << "1.0 Mbps";
    QTest::newRow("just under") << qint64(999499) << "999 kbps";
    QTest::newRow("one megabit") << qint64(1000000) << "1.0 Mbps";
    QTest::newRow("one decimal") << qint64(4500000) << "4.5 Mbps";
    // 4.55 has no exact binary form, so this row tells integer rounding from rounding a double.
    QTest::newRow("decimal rounds half up") << qint64(4550000) << "4.6 Mbps";
    QTest::newRow("decimal rounds to whole") << qint64(4960000) << "5.0 Mbps";
    QTest::newRow("huge declared rate") << qint64(34359738360) << "34359.7 Mbps";
    // 9223372036854.775807 rounds to .8. Adding half a step to this value before dividing would
    // overflow qint64.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854.8 Mbps";
}

void TestQtUtil::formatBitrate()
{
    QFETCH(qint64, bitsPerSecond);
    QFETCH(QString, expected);
    QCOMPARE(FormatBitrate(bitsPerSecond), expected);
}

void TestQtUtil::formatSampleRate_data()
{
    QTest::addColumn<qint64>("hertz");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << qint64(0) << "Unknown";
    QTest::newRow("negative") << qint64(-44100) << "Unknown";
    QTest::newRow("below a kilohertz") << qint64(999) << "999 Hz";
    QTest::newRow("one kilohertz") << qint64(1000) << "1 kHz";
    QTest::newRow("CD") << qint64(44100) << "44.1 kHz";
    QTest::newRow("whole") << qint64(48000) << "48 kHz";
    QTest::newRow("two decimals") << qint64(22050) << "22.05 kHz";
    QTest::newRow("three decimals") << qint64(11025) << "11.025 kHz";
    // The remainder is 1 and needs its zeros: without them 8001 Hz would read as 8.1 kHz.
    QTest::newRow("leading zero in the fraction") << qint64(8001) << "8.001 kHz";
    QTest::newRow("int max") << qint64(INT_MAX) << "2147483.647 kHz";
}

void TestQtUtil::formatSampleRate()
{
    QFETCH(qint64, hertz);
    QFETCH(QString, expected);
    QCOMPARE(FormatSampleRate(hertz), expected);
}

void TestQtUtil::durationInSecondsToQTime_data()
{
    // The values below carry an L because Qt Test wants the type of a value to be exactly that of
    // its column.
    QTest::addColumn<long>("seconds");
    QTest::addColumn<QTime>("expected");

    QTest::newRow("midnight") << 0L << QTime(0, 0);
    QTest::newRow("ninety minutes") << 5400L << QTime(1, 30);
    QTest::newRow("last second of the day") << 86399L << QTime(23, 59, 59);
    // A QTime ends at 23:59:59, so 86400 has no time of day and must not wrap round to midnight.
    QTest::newRow("a whole day") << 86400L << QTime();
    QTest::newRow("negative") << -1L << QTime();
    QTest::newRow("most negative") << std::numeric_limits<long>::min() << QTime();
    QTest::newRow("largest") << std::numeric_limits<long>::max() << QTime();
}

void TestQtUtil::durationInSecondsToQTime()
{
    QFETCH(long, seconds);
    QFETCH(QTime, expected);
    const QTime time = DurationInSecondsToQTime(seconds);
    // Validity is compared first, for all rows; the value matters only where a real time is
    // expected.
    QCOMPARE(time.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(time, expected);
}

QTEST_GUILESS_MAIN(TestQtUtil)
#include "tst_qtutil.moc"

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What each setter writes, including the values a media file can make up.
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

using Zentiq::Core::LocalizationCatalogue::Clear;
using Zentiq::Core::LocalizationCatalogue::Insert;
using Zentiq::Gui::FileInfoDialog;

namespace {

// Lets one data table run the same cases through the three name setters; nameLabel() and setName()
// turn the choice into a label and a call.
enum class NameSetter
{
    FileFormat,
    VideoCodec,
    AudioCodec
};

QString text(const FileInfoDialog& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(name)->text();
}

const char* nameLabel(NameSetter setter)
{
    // There is no default case, so a compiler can warn when a new enumerator is not handled. The
    // last case breaks out to the final return, which gives every path a value.
    switch (setter) {
    case NameSetter::FileFormat:
        return "fileFormatValue";
    case NameSetter::VideoCodec:
        return "videoCodecValue";
    case NameSetter::AudioCodec:
        break;
    }
    return "audioCodecValue";
}

void setName(FileInfoDialog& dialog, NameSetter setter, const QString& name)
{
    switch (setter) {
    case NameSetter::FileFormat:
        return dialog.setFileFormatName(name);
    case NameSetter::VideoCodec:
        return dialog.setVideoCodecName(name);
    case NameSetter::AudioCodec:
        return dialog.setAudioCodecName(name);
    }
}

} // namespace

// Needed to carry the enum through addColumn() and QFETCH. The macro has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(NameSetter)

class TestSetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void names_data();
    void names();
    void nameIsNotRichText();
    void lastCallWins();
    void durations_data();
    void durations();
    void frameRate_data();
    void frameRate();
    void geometry_data();
    void geometry();
    void geometryAndAspectRatioOrder();
    void aspectRatio_data();
    void aspectRatio();
    void channelCount_data();
    void channelCount();
    void rates();
};

void TestSetters::cleanup()
{
    // Entries that names() inserts outlive its locals. Left in place, "h264" would still be
    // translated in later rows and tests. Clearing comes first because a failing QVERIFY returns
    // at once.
    Clear("core");
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestSetters::names_data()
{
    QTest::addColumn<NameSetter>("setter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("catalogued"); // the catalogue's text for name; null: none
    QTest::addColumn<QString>("expected");

    const struct
    {
        NameSetter setter;
        const char* tag;
    } setters[] = {{NameSetter::FileFormat, "format"},
                   {NameSetter::VideoCodec, "video codec"},
                   {NameSetter::AudioCodec, "audio codec"}};
    // Three setters times seven cases give 21 rows. The tag in front keeps the row names distinct
    // and shows which setter failed.
    for (const auto& s : setters) {
        const QByteArray tag(s.tag);
        QTest::newRow(tag + ", catalogued")
            << s.setter << "h264" << QByteArray("H.264 (AVC)") << "H.264 (AVC)";
        // A default-constructed QByteArray is null, which tells names() to insert nothing. The
        // name then has to come through unchanged.
        QTest::newRow(tag + ", not catalogued") << s.setter << "vp9" << QByteArray() << "vp9";
        // An empty name is written as it is: the label becomes empty and does not keep the
        // "Unknown" it was built with.
        QTest::newRow(tag + ", empty") << s.setter << "" << QByteArray() << "";
        QTest::newRow(tag + ", the placeholder itself")
            << s.setter << "Unknown" << QByteArray() << "Unknown";
        // The key and the text both hold multi-byte UTF-8, so a Latin-1 conversion on either side
        // would break the match or the result.
        QTest::newRow(tag + ", non-ASCII both ways")
            << s.setter << "größe" << QByteArray("Größe — 大きさ") << "Größe — 大きさ";
        // The length 10 is 3 letters, the zero byte and 6 letters. Without it QByteArray would
        // stop at the zero byte, and the row would no longer put one into the catalogue.
        QTest::newRow(tag + ", catalogue text ends at a zero byte")
            << s.setter << "aac" << QByteArray("AAC\0hidden", 10) << "AAC";
        QTest::newRow(tag + ", markup") << s.setter << R"(<img src="/etc/passwd"><b>x</b>)"
                                        << QByteArray() << R"(<img src="/etc/passwd"><b>x</b>)";
    }
}

void TestSetters::names()
{
    QFETCH(NameSetter, setter);
    QFETCH(QString, name);
    QFETCH(QByteArray, catalogued);
    QFETCH(QString, expected);

    // The test is for null, not for empty. The entry has to be in the catalogue before the setter
    // runs, and toStdString() gives it as UTF-8.
    if (!catalogued.isNull())
        Insert("core", name.toStdString(), catalogued.toStdString());
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    setName(dialog, setter, name);
    QCOMPARE(text(dialog, nameLabel(setter)), expected);
}

void TestSetters::nameIsNotRichText()
{
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoCodecName(QStringLiteral("<b>bold</b>"));
    auto* label = dialog.findChild<QLabel*>("videoCodecValue");
    dialog.show();
    // Laid out as plain text, the tags take room of their own.
    const QString plain = QStringLiteral("<b>bold</b>");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The plain text is 11 characters wide with its tags. Drawn as rich text it would be the 4
    // letters of "bold", and the size hint would fall short.
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(plain));
}

void TestSetters::lastCallWins()
{
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setAudioCodecName(QStringLiteral("mp3"));
    dialog.setAudioCodecName(QStringLiteral("aac"));
    QCOMPARE(text(dialog, "audioCodecValue"), QStringLiteral("aac"));
    dialog.setVideoBitRate(1000);
    // An unknown rate has to replace the earlier one. If the setter just returned on 0, the label
    // would go on showing the rate for 1000.
    dialog.setVideoBitRate(0);
    QCOMPARE(text(dialog, "videoBitRateValue"), QStringLiteral("Unknown"));
}

void TestSetters::durations_data()
{
    QTest::addColumn<QTime>("duration");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ninety minutes") << QTime(1, 30, 0) << "5400 sec";
    // Whole seconds are cut, not rounded: 59.999 s stays 59.
    QTest::newRow("milliseconds dropped") << QTime(0, 0, 59, 999) << "59 sec";
    QTest::newRow("midnight") << QTime(0, 0) << "0 sec";
    // 23 x 3600 + 59 x 60 + 59 = 86399, the largest result possible, since a QTime stays below 24
    // hours.
    QTest::newRow("last millisecond of the day") << QTime(23, 59, 59, 999) << "86399 sec";
    // An invalid time reads as 0 seconds, the same as midnight, and not as "Unknown".
    QTest::newRow("invalid") << QTime() << "0 sec";
}

void TestSetters::durations()
{
    QFETCH(QTime, duration);
    QFETCH(QString, expected);
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    // Both setters get the same input and have to agree, so a change to one needs the same change
    // to the other.
    dialog.setVideoDuration(duration);
    dialog.setAudioDuration(duration);
    QCOMPARE(text(dialog, "videoDurationValue"), expected);
    QCOMPARE(text(dialog, "audioDurationValue"), expected);
}

void TestSetters::frameRate_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");

    // Always three decimals, with trailing zeros kept.
    QTest::newRow("PAL") << 25.0 << "25.000";
    // 30000 / 1001 is 29.97002..., which rounds to 29.970; 24000 / 1001 is 23.97602..., which
    // rounds to 23.976.
    QTest::newRow("NTSC") << 30000.0 / 1001 << "29.970";
    QTest::newRow("film NTSC") << 24000.0 / 1001 << "23.976";
    QTest::newRow("zero") << 0.0 << "0.000";
    // 1 / 512 is 0.001953125: rounded it gives 0.002, cut off it would give 0.001.
    QTest::newRow("tiny") << 1.0 / 512 << "0.002";
    // A rate this large still has to be written out in full, without an exponent.
    QTest::newRow("large") << 1e12 << "1000000000000.000";
}

void TestSetters::frameRate()
{
    QFETCH(double, rate);
    QFETCH(QString, expected);
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoFrameRate(rate);
    QCOMPARE(text(dialog, "frameRateValue"), expected);
}

void TestSetters::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("frameSize");
    QTest::addColumn<QString>("aspectRatio");

    // The ratio is the size divided by its greatest common divisor: 1920 and 1080 share 120, which
    // gives 16 : 9.
    QTest::newRow("full HD") << QSize(1920, 1080) << "1920 x 1080"
                             << "16 : 9";
    // 720 and 576 share 144, which gives 5 : 4. The ratio is that of the pixel grid, whatever
    // shape the picture is displayed in.
    QTest::newRow("PAL grid") << QSize(720, 576) << "720 x 576"
                              << "5 : 4";
    QTest::newRow("HDV grid") << QSize(1440, 1080) << "1440 x 1080"
                              << "4 : 3";
    QTest::newRow("one line") << QSize(1280, 1) << "1280 x 1"
                              << "1280 : 1";
    QTest::newRow("square") << QSize(512, 512) << "512 x 512"
                            << "1 : 1";
    // Neighbouring integers have no common divisor but 1, so both values stay at the top of the
    // int range. A sum or product of them in int would overflow.
    QTest::newRow("coprime extremes") << QSize(INT_MAX, INT_MAX - 1) << "2147483647 x 2147483646"
                                      << "2147483647 : 2147483646";
    QTest::newRow("one by int max") << QSize(1, INT_MAX) << "1 x 2147483647"
                                    << "1 : 2147483647";
    // A frame with no area keeps whatever the aspect ratio showed.
    QTest::newRow("zero by zero") << QSize(0, 0) << "0 x 0"
                                  << "Unknown";
    QTest::newRow("zero width") << QSize(0, 1080) << "0 x 1080"
                                << "Unknown";
    QTest::newRow("zero height") << QSize(1920, 0) << "1920 x 0"
                                 << "Unknown";
    // A default-constructed QSize is -1 x -1. The frame size shows it as it is, while the ratio is
    // left alone.
    QTest::newRow("default-constructed") << QSize() << "-1 x -1"
                                         << "Unknown";
    QTest::newRow("negative width") << QSize(-1920, 1080) << "-1920 x 1080"
                                    << "Unknown";
    // INT_MIN has no positive counterpart in int, so negating it would overflow. Dividing both
    // sides by a common divisor would also give a ratio here, where none is wanted.
    QTest::newRow("most negative") << QSize(INT_MIN, INT_MIN) << "-2147483648 x -2147483648"
                                   << "Unknown";
}

void TestSetters::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QString, frameSize);
    QFETCH(QString, aspectRatio);
    // On a new dialog, "Unknown" in the ratio label is the initial placeholder, so the rows
    // without area show that the setter did not touch it.
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoGeometry(size);
    QCOMPARE(text(dialog, "frameSizeValue"), frameSize);
    QCOMPARE(text(dialog, "aspectRatioValue"), aspectRatio);
}

void TestSetters::geometryAndAspectRatioOrder()
{
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoGeometry(QSize(1440, 1080));
    // An explicit ratio replaces the derived 4 : 3, as for a 1440 x 1080 grid that is displayed at
    // 16 : 9.
    dialog.setVideoAspectRatio(QSize(16, 9));
    QCOMPARE(text(dialog, "aspectRatioValue"), QStringLiteral("16 : 9"));
    // Setting the geometry derives the ratio again, even when the size is the same. A caller with
    // a ratio of its own has to set it after the geometry.
    dialog.setVideoGeometry(QSize(1440, 1080));
    QCOMPARE(text(dialog, "aspectRatioValue"), QStringLiteral("4 : 3"));
    // With no area there is nothing to derive, so the 4 : 3 from the call before stays.
    dialog.setVideoGeometry(QSize(0, 0));
    QCOMPARE(text(dialog, "aspectRatioValue"), QStringLiteral("4 : 3"));
}

void TestSetters::aspectRatio_data()
{
    QTest::addColumn<QSize>("ratio");
    QTest::addColumn<QString>("expected");

    // Unlike the geometry setter, this one shows the pair as given: 32 : 18 is not brought down to
    // 16 : 9, and the zero and negative pairs below are not refused.
    QTest::newRow("not reduced") << QSize(32, 18) << "32 : 18";
    QTest::newRow("zero") << QSize(0, 0) << "0 : 0";
    QTest::newRow("default-constructed") << QSize() << "-1 : -1";
}

void TestSetters::aspectRatio()
{
    QFETCH(QSize, ratio);
    QFETCH(QString, expected);
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoAspectRatio(ratio);
    QCOMPARE(text(dialog, "aspectRatioValue"), expected);
}

void TestSetters::channelCount_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("expected");

    QTest::newRow("stereo") << 2 << "2";
    // Zero and negative counts are shown as numbers. The "Unknown" that the bit and sample rates
    // use for such values does not apply to channels.
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("negative") << -1 << "-1";
    QTest::newRow("int max") << INT_MAX << "2147483647";
}

void TestSetters::channelCount()
{
    QFETCH(int, channels);
    QFETCH(QString, expected);
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setAudioChannelCount(channels);
    QCOMPARE(text(dialog, "audioChannelsValue"), expected);
}

void TestSetters::rates()
{
    // The texts are the Qt utility formatters'; the setters pass values through.
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    // The unit follows the size and steps by 1000: 4500000 becomes 4.5 Mbps, 128000 becomes 128
    // kbps.
    dialog.setVideoBitRate(4500000);
    dialog.setAudioBitRate(128000);
    dialog.setAudioSampleRate(44100);
    QCOMPARE(text(dialog, "videoBitRateValue"), QStringLiteral("4.5 Mbps"));
    QCOMPARE(text(dialog, "audioBitRateValue"), QStringLiteral("128 kbps"));
    QCOMPARE(text(dialog, "sampleRateValue"), QStringLiteral("44.1 kHz"));
    // Done on the same dialog on purpose: a negative or zero rate has to overwrite the text
    // already there with "Unknown".
    dialog.setVideoBitRate(-1);
    dialog.setAudioSampleRate(0);
    QCOMPARE(text(dialog, "videoBitRateValue"), QStringLiteral("Unknown"));
    QCOMPARE(text(dialog, "sampleRateValue"), QStringLiteral("Unknown"));
}

QTEST_MAIN(TestSetters)
#include "tst_setters.moc"

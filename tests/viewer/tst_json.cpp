// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// --json's pieces: strings that give every byte back, seconds with their
// fraction, decimals that read back the same, and values that are null
// exactly where the dialog, filled from the same description, shows
// "Unknown".
#include "dialogcapture.h"
#include "jsonwriter.h"
#include "mediafacts.h"

#include <descriptions.h>
#include <modalcloser.h>

#include <zentiq/gui/FileInfoDialog.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace ZentiqTest::Descriptions;
using Zentiq::JsonWriter;
using Zentiq::MediaFacts;

namespace {

// A stream of the kind, its codec named.
Property videoWith(std::initializer_list<Property> values)
{
    // The codec id marks this stream: the test that puts a second stream behind it, with the id
    // "other", expects to read "h264" back.
    Property stream = video(values);
    stream.Set({IFormatCodec::TAG_CODEC_ID, "h264"});
    return stream;
}

Property audioWith(std::initializer_list<Property> values)
{
    Property stream = audio(values);
    stream.Set({IFormatCodec::TAG_CODEC_ID, "aac"});
    return stream;
}

// The row of the dialog whose caption is given, under the section given.
QString shownValue(const QStringList& lines, const QString& section, const QString& caption)
{
    // A line without a tab is taken as a section's heading, a line with one as caption, tab and
    // value. Each heading sets the flag anew, so a "Duration:" row under "Video stream" is passed
    // over when the one under "Audio stream" is asked for.
    bool inSection = false;
    for (const QString& line : lines) {
        if (!line.contains(QLatin1Char('\t')))
            inSection = line == section;
        else if (inSection && line.startsWith(caption + QLatin1Char('\t')))
            return line.mid(caption.size() + 1);
    }
    // A text that differs from "Unknown", so that the caller can tell a missing row from a row
    // without a value.
    return QStringLiteral("(no row)");
}

} // namespace

// QTest keeps the values of a column by their metatype, so Property needs one before addColumn and
// QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Property)

class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs the slots by name: the one ending in _data runs first and fills the table, then
    // its partner runs once for each row.
    void stringGivesEveryByteBack_data();
    void stringGivesEveryByteBack();
    void seconds_data();
    void seconds();
    void decimalReadsBack_data();
    void decimalReadsBack();
    void nullWhereTheDialogShowsUnknown_data();
    void nullWhereTheDialogShowsUnknown();
    void objectOfAnUnreadableFile();
};

void TestJson::stringGivesEveryByteBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("plain") << QByteArray("clip.mp4") << QByteArray(R"("clip.mp4")");
    // The expected values are mostly raw literals, so the backslashes in them are those of the
    // JSON text itself, and the outer quotes belong to the output too.
    QTest::newRow("quote and backslash") << QByteArray(R"(a"b\c)") << QByteArray(R"("a\"b\\c")");
    QTest::newRow("line break, tab, return")
        << QByteArray("a\nb\tc\rd") << QByteArray(R"("a\nb\tc\rd")");
    QTest::newRow("other control characters")
        << QByteArray("\x01\x1b[31m\x1f") << QByteArray(R"("\u0001\u001b[31m\u001f")");
    QTest::newRow("delete") << QByteArray("\x7f") << QByteArray(R"("\u007f")");
    // Well-formed UTF-8 passes through unescaped. The expected value is an ordinary literal here,
    // since a raw one would not turn \xc3 into a byte.
    QTest::newRow("two, three and four bytes")
        << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")
        << QByteArray("\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"");
    QTest::newRow("a Latin-1 byte")
        << QByteArray("caf\xe9.mp4") << QByteArray(R"("caf\udce9.mp4")");
    QTest::newRow("a lone continuation byte") << QByteArray("\x80") << QByteArray(R"("\udc80")");
    // 0xE2 announces three bytes, but "x" comes where the third should be. The two bytes before it
    // are escaped one by one, and "x" must not be swallowed with them.
    QTest::newRow("a cut sequence, then text")
        << QByteArray("\xe2\x82x") << QByteArray(R"("\udce2\udc82x")");
    // Four bytes are announced and the text ends after three, so the check of a sequence has to
    // stop at the end of the text.
    QTest::newRow("a cut sequence at the end")
        << QByteArray("\xf0\x9f\x98") << QByteArray(R"("\udcf0\udc9f\udc98")");
    // Decoded without a check for length, 0xC0 0xAF gives 0x2F, the slash. UTF-8 allows just the
    // shortest form, so both bytes are escaped.
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << QByteArray(R"("\udcc0\udcaf")");
    QTest::newRow("an overlong three-byte form")
        << QByteArray("\xe0\x80\xaf") << QByteArray(R"("\udce0\udc80\udcaf")");
    // The three bytes would decode to U+D800. Taking them as text would put a surrogate into the
    // output, where surrogates stand for stray bytes.
    QTest::newRow("an encoded surrogate")
        << QByteArray("\xed\xa0\x80") << QByteArray(R"("\udced\udca0\udc80")");
    // The bytes would decode to 0x110000, one past the last code point.
    QTest::newRow("past U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << QByteArray(R"("\udcf4\udc90\udc80\udc80")");
    QTest::newRow("0xFF") << QByteArray("\xff") << QByteArray(R"("\udcff")");
}

void TestJson::stringGivesEveryByteBack()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, json);
    // The comparison is made on bytes, as a QString would replace the malformed ones and hide a
    // difference.
    QCOMPARE(QByteArray::fromStdString(JsonWriter::string(text.toStdString())), json);
}

void TestJson::seconds_data()
{
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QByteArray>("json");

    // At least one digit follows the point, even for a whole number of seconds.
    QTest::newRow("none") << qint64(0) << QByteArray("0.0");
    QTest::newRow("one microsecond") << qint64(1) << QByteArray("0.000001");
    QTest::newRow("whole seconds") << qint64(2000000) << QByteArray("2.0");
    // The fraction is six digits with its closing zeros dropped: 2040000 is 2 seconds and 040000
    // millionths, thus 2.04. Losing the leading zero would make it 2.4.
    QTest::newRow("hundredths") << qint64(2040000) << QByteArray("2.04");
    // Eleven significant digits, which a stream's default of six would round up to a whole day.
    QTest::newRow("just under a day") << qint64(86399999999) << QByteArray("86399.999999");
}

void TestJson::seconds()
{
    QFETCH(qint64, microseconds);
    QFETCH(QByteArray, json);
    QCOMPARE(QByteArray::fromStdString(JsonWriter::seconds(microseconds)), json);
}

void TestJson::decimalReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << 25.0;
    // 30000/1001 has no finite decimal form, so the text needs enough digits to lead back to the
    // value.
    QTest::newRow("NTSC") << 30000.0 / 1001.0;
    QTest::newRow("half") << 0.5;
    QTest::newRow("tiny") << 1.0 / 90000.0;
    // Beyond the range of a 64-bit integer, so a whole number cannot be written by way of one.
    QTest::newRow("huge") << 1e20;
}

void TestJson::decimalReadsBack()
{
    QFETCH(double, value);
    const std::string text = JsonWriter::decimal(value);
    // The text must look like a decimal and not like an integer: 25.0 written as "25" fails here.
    QVERIFY2(text.find_first_of(".e") != std::string::npos, text.c_str());
    QCOMPARE(std::strtod(text.c_str(), nullptr), value);
}

void TestJson::nullWhereTheDialogShowsUnknown_data()
{
    // One row gives a stream, the caption of its row in the dialog, the key in the JSON and a
    // single expectation, known, that both must meet.
    QTest::addColumn<Property>("stream");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");

    // Durations are in microseconds, so a day is 86400 times this, 86400000000.
    const qint64 second = 1000000;
    // Another library's static, read once it is made.
    const std::string& Duration = MediaSourceInfo::DURATION;
    const auto size = [](qint64 width, qint64 height) {
        return videoWith(
            {{IFormatCodecVideo::TAG_WIDTH, width}, {IFormatCodecVideo::TAG_HEIGHT, height}});
    };
    QTest::newRow("frame size") << size(720, 576) << "Width x Height:"
                                << "width" << true;
    QTest::newRow("zero width") << size(0, 576) << "Width x Height:"
                                << "width" << false;
    // 2^31 is 2147483648, one more than a 32-bit int holds. The key looked at is the height, which
    // is fine by itself: the dialog shows both in one row, so a bad width makes the height null
    // too.
    QTest::newRow("width beyond int") << size(qint64(1) << 31, 576) << "Width x Height:"
                                      << "height" << false;
    // No aspect is set on the stream, so it has to come from the frame: 720 by 576 is 5:4.
    QTest::newRow("aspect of the frame") << size(720, 576) << "Aspect Ratio:"
                                         << "display_aspect" << true;
    QTest::newRow("no frame, no aspect") << size(-1, 576) << "Aspect Ratio:"
                                         << "display_aspect" << false;
    // The other way round: the stream states its aspect and no frame size, and that is enough.
    QTest::newRow("aspect of the stream")
        << videoWith({{IFormatCodecVideo::TAG_DISPLAY_ASPECT, 16, 9}}) << "Aspect Ratio:"
        << "display_aspect" << true;
    QTest::newRow("frame rate") << videoWith({{IFormatCodecVideo::TAG_FPS, 30000, 1001}})
                                << "Frame Rate:"
                                << "frame_rate" << true;
    // Dividing 0 by 0 would give a NaN, which JSON has no way to write.
    QTest::newRow("frame rate 0/0")
        << videoWith({{IFormatCodecVideo::TAG_FPS, 0, 0}}) << "Frame Rate:"
        << "frame_rate" << false;
    QTest::newRow("negative frame rate")
        << videoWith({{IFormatCodecVideo::TAG_FPS, -25, 1}}) << "Frame Rate:"
        << "frame_rate" << false;
    QTest::newRow("video duration just under a day")
        << videoWith({{Duration, 86400 * second - 1}}) << "Duration:"
        << "duration" << true;
    // The limit itself is already out: 86399999999 microseconds are shown, one more is unknown.
    QTest::newRow("video duration of a day")
        << videoWith({{Duration, 86400 * second}}) << "Duration:"
        << "duration" << false;
    QTest::newRow("negative video duration") << videoWith({{Duration, qint64(-1)}}) << "Duration:"
                                             << "duration" << false;
    // A duration held as text is not read as a number, though "12" looks like one.
    QTest::newRow("video duration as text") << videoWith({{Duration, "12"}}) << "Duration:"
                                            << "duration" << false;
    QTest::newRow("video bitrate zero")
        << videoWith({{IFormatCodecVideo::TAG_BITRATE, qint64(0)}}) << "Bitrate:"
        << "bitrate" << false;
    QTest::newRow("video bitrate")
        << videoWith({{IFormatCodecVideo::TAG_BITRATE, qint64(999)}}) << "Bitrate:"
        << "bitrate" << true;
    QTest::newRow("stereo") << audioWith({{IFormatCodecAudio::TAG_LAYOUT, "stereo"}}) << "Channels:"
                            << "channels" << true;
    // A count without a named arrangement is still a known value, unlike the layout "weird" below.
    QTest::newRow("unordered channels")
        << audioWith({{IFormatCodecAudio::TAG_LAYOUT, "3 channels"}}) << "Channels:"
        << "channels" << true;
    QTest::newRow("unknown layout")
        << audioWith({{IFormatCodecAudio::TAG_LAYOUT, "weird"}}) << "Channels:"
        << "channels" << false;
    QTest::newRow("sample rate") << audioWith({{IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(44100)}})
                                 << "Sample Rate:"
                                 << "sample_rate" << true;
    QTest::newRow("negative sample rate")
        << audioWith({{IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(-44100)}}) << "Sample Rate:"
        << "sample_rate" << false;
    QTest::newRow("audio duration of a day")
        << audioWith({{Duration, 86400 * second}}) << "Duration:"
        << "duration" << false;
    // A single microsecond is a known duration: rounding down to zero seconds must not turn it
    // into an unknown one.
    QTest::newRow("audio duration under a second")
        << audioWith({{Duration, qint64(1)}}) << "Duration:"
        << "duration" << true;
    QTest::newRow("audio bitrate")
        << audioWith({{IFormatCodecAudio::TAG_BITRATE, qint64(128000)}}) << "Bitrate:"
        << "bitrate" << true;
}

void TestJson::nullWhereTheDialogShowsUnknown()
{
    QFETCH(Property, stream);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(bool, known);

    // The kind is read from the stream itself and decides the JSON object, the codec expected and
    // the section of the dialog.
    const bool isVideo = stream.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO;
    // A second stream of the same kind is not the one shown.
    Property second = isVideo ? videoWith({}) : audioWith({});
    // With a codec id of its own, this stream would be noticed by the codec check below if it were
    // read in place of the first.
    second.Set({IFormatCodecVideo::TAG_CODEC_ID, "other"});
    const auto info = MediaSourceInfo::Create("mp4", {stream, second});

    // The facts and the dialog further down are both filled from this one info, so a difference
    // between them comes from how they read it.
    const MediaFacts facts = Zentiq::factsOf(*info);
    const QJsonObject object =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(JsonWriter::object("name", 10, &facts, std::string())))
            .object();
    const QJsonObject streamObject =
        object.value(isVideo ? QStringLiteral("video") : QStringLiteral("audio")).toObject();
    // The expected id is put together from two halves, one of which is cut to nothing: "h264" for
    // video, "aac" for audio.
    QCOMPARE(streamObject.value(QStringLiteral("codec")).toObject().value(QStringLiteral("id")),
             QJsonValue(QStringLiteral("h264").left(isVideo ? 4 : 0) +
                        QStringLiteral("aac").left(isVideo ? 0 : 3)));
    // This has to come before the null check: the value of an absent key is undefined, not null,
    // and would pass there as known.
    QVERIFY2(streamObject.contains(key), qPrintable(key));
    QCOMPARE(!streamObject.value(key).isNull(), known);

    QStringList shown;
    ZentiqTest::ModalCloser closer;
    // The closer is started before Show, because the lines after Show already use what this
    // callback stored. It reads the rows first and closes the dialog afterwards.
    closer.start([&](QWidget& dialog) {
        shown = Zentiq::DialogCapture::describe(static_cast<QDialog&>(dialog));
        dialog.close();
    });
    Zentiq::Gui::FileInfoDialog::Show(QStringLiteral("name"), info, nullptr);
    // The section is needed since captions such as "Duration:" and "Bitrate:" are used for both
    // kinds of stream.
    const QString value = shownValue(
        shown, isVideo ? QStringLiteral("Video stream") : QStringLiteral("Audio stream"), caption);
    // A missing row also differs from "Unknown" and would count as known below. On failure the
    // message lists all that the dialog showed.
    QVERIFY2(value != QStringLiteral("(no row)"), qPrintable(shown.join(QLatin1Char('\n'))));
    QCOMPARE(value != QStringLiteral("Unknown"), known);
}

void TestJson::objectOfAnUnreadableFile()
{
    // A file that could not be read has no size and no facts, just a name and a reason.
    const std::string text = JsonWriter::object("a\nb", std::nullopt, nullptr, "No such file");
    QJsonParseError error;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(text), &error).object();
    // Checked first, as a text that does not parse gives an empty object and the later failures
    // would say little about the cause.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(object.value(QStringLiteral("schema")).toInt(), JsonWriter::SchemaVersion);
    QCOMPARE(object.value(QStringLiteral("name")).toString(), QStringLiteral("a\nb"));
    QCOMPARE(object.value(QStringLiteral("status")).toString(), QStringLiteral("unreadable"));
    QCOMPARE(object.value(QStringLiteral("reason")).toString(), QStringLiteral("No such file"));
    // These keys must be there and hold null: an absent key gives an undefined value, for which
    // isNull() is false.
    for (const char* key : {"size", "format", "video", "audio"})
        QVERIFY2(object.value(QLatin1String(key)).isNull(), key);
    // The whole object on one line: a line break in a name is escaped.
    QVERIFY(text.find('\n') == std::string::npos);
}

// The dialog is a widget, so this test needs the full application object that QTEST_MAIN makes.
QTEST_MAIN(TestJson)
#include "tst_json.moc"

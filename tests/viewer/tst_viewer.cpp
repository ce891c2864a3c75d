// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo run as a program on files FFmpeg's command-line tool made
// (make-corpus.sh): what it prints is checked against what ffprobe says of
// the same files, its pictures against the dialog's size, and its errors,
// exit statuses and command line against what a user is promised.
#include "programrun.h"
#include "promptend.h"

#include <probedfile.h>

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// Runs the viewer as a separate process on corpus files and holds its text, pictures, errors and
// exit status against independent sources. initTestCase prints the whole corpus in one run and
// keeps the output as blocks keyed by shown file name; the tests of shown values look their block
// up there. For the reference, ffprobe reports on the same file as JSON, from which expected lines
// or plain figures are built. Shown rates are parsed back into numbers and compared within a
// bound. Tests of options, errors and pictures start the viewer again with arguments of their own.
const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Corpus = QStringLiteral(ZENTIQ_CORPUS_DIR);
const QString Ffprobe = QStringLiteral(ZENTIQ_FFPROBE_PATH);
// Cut off a block's first line to get the key of the file, and put on again to build the expected
// first line.
const QString TitleSuffix = QStringLiteral(" - File information");
// Used as a file of its own in matchesFfprobe and as the reference for the file with a tab in its
// name.
const QString NonAsciiName = QStringLiteral("Überraschung – 日本語.wav");

// A hang is a failure, not something to wait out.
constexpr int HangLimitMs = 30000;

QString corpusFile(const QString& name)
{
    return Corpus + QLatin1Char('/') + name;
}

using Run = ZentiqTest::ProgramRun;

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return ZentiqTest::runProgram(program, arguments, environment, QString(), HangLimitMs);
}

// Viewer runs go through here and not through run(), so that each is also handed to failLateEnd;
// the ffprobe runs are not.
Run runViewer(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    const Run r = run(Viewer, arguments, environment);
    ZentiqTest::failLateEnd(r, __FILE__, __LINE__);
    return r;
}

QString describeRun(const Run& r)
{
    return r.describe();
}

// --print output of several files: one block of lines per dialog, blocks
// separated by an empty line, each keyed by its file name from the title.
QMap<QString, QStringList> blocksOf(const QString& output)
{
    // A map sorts by name, so its keys do not tell the order of printing. Two blocks with the same
    // name leave one entry, which initTestCase notices by the count.
    QMap<QString, QStringList> blocks;
    QStringList block;
    // Ends the current block. An empty block is passed over, so a trailing newline or two empty
    // lines in a row add no entry.
    const auto flush = [&] {
        if (!block.isEmpty()) {
            QString name = block.first();
            // A title without the suffix becomes the key as it is; the block then turns up under
            // an unexpected name instead of being lost.
            if (name.endsWith(TitleSuffix))
                name.chop(TitleSuffix.size());
            blocks.insert(name, block);
        }
        block.clear();
    };
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            flush();
        else
            block.append(line);
    }
    // The last block need not be followed by an empty line.
    flush();
    return blocks;
}

// The value of a caption in a section of one printed dialog ("" when the
// section or the caption is not there).
QString valueIn(const QStringList& block, const QString& section, const QString& caption)
{
    bool inSection = section.isEmpty();
    for (const QString& line : block) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab is a title or a section's heading. It turns the search on at the
        // wanted section and off at the next heading, so that the audio "Codec:" is not taken for
        // the video's.
        if (tab < 0) {
            inSection = line == section;
            continue;
        }
        if (inSection && line.left(tab) == caption)
            return line.mid(tab + 1);
    }
    return QString();
}

// The names people know the codecs of the corpus by.
QString codecName(const QString& ffprobeName)
{
    static const QMap<QString, QString> names{
        {QStringLiteral("h264"), QStringLiteral("H.264 (AVC)")},
        {QStringLiteral("hevc"), QStringLiteral("H.265 (HEVC)")},
        {QStringLiteral("vp8"), QStringLiteral("VP8")},
        {QStringLiteral("vp9"), QStringLiteral("VP9")},
        {QStringLiteral("mjpeg"), QStringLiteral("Motion JPEG")},
        {QStringLiteral("mpeg2video"), QStringLiteral("MPEG-2 Video")},
        {QStringLiteral("mpeg4"), QStringLiteral("MPEG-4 Part 2")},
        {QStringLiteral("ac3"), QStringLiteral("AC-3 (Dolby Digital)")},
        {QStringLiteral("aac"), QStringLiteral("AAC")},
        {QStringLiteral("opus"), QStringLiteral("Opus")},
        {QStringLiteral("vorbis"), QStringLiteral("Vorbis")},
        {QStringLiteral("flac"), QStringLiteral("FLAC")},
        {QStringLiteral("mp3"), QStringLiteral("MP3")},
        {QStringLiteral("mp2"), QStringLiteral("MPEG Audio Layer II")},
        {QStringLiteral("pcm_s16le"), QStringLiteral("PCM")},
        // ffprobe names no codec where the file's codec id is unknown.
        {QString(), QStringLiteral("Unknown")},
    };
    // A codec missing from the table gives a text that no shown value equals, and the failure then
    // names the codec to add.
    return names.value(ffprobeName, QStringLiteral("no name for ") + ffprobeName);
}

// ffprobe's "num/den" or "num:den"; {0, 0} when it is not one.
std::pair<qint64, qint64> ratioOf(const QString& text)
{
    // "30000/1001" gives {30000, 1001} and "16:9" gives {16, 9}. Terms that are not numbers become
    // 0, so "N/A", which also splits in two at its slash, ends as {0, 0}. Callers therefore test
    // for values above 0.
    const QStringList terms = text.split(QRegularExpression(QStringLiteral("[/:]")));
    if (terms.size() != 2)
        return {0, 0};
    return {terms[0].toLongLong(), terms[1].toLongLong()};
}

// Seconds of ffprobe's "2.040000" or of a "00:00:02.040000000" tag.
std::optional<double> secondsOf(const QJsonValue& value)
{
    // ffprobe writes times as JSON strings; a field that is not there is no string either and
    // gives no value.
    if (!value.isString())
        return std::nullopt;
    const QStringList parts = value.toString().split(QLatin1Char(':'));
    double seconds = 0;
    for (const QString& part : parts) {
        bool ok = false;
        // Each part moves the sum up by a factor of 60: "00:01:05.5" goes 0, 1, 65.5. A plain
        // "2.040000" is a single part and passes through unchanged.
        seconds = seconds * 60 + part.toDouble(&ok);
        // One part that is not a number, as in "N/A", makes the whole time unknown rather than 0.
        if (!ok)
            return std::nullopt;
    }
    return seconds;
}

// The time from a stream's first packet to its last one's end.
std::optional<double> packetSpan(const QJsonObject& stream, const QJsonObject& probe)
{
    // The index is a JSON number, unlike the times and sizes, which are strings.
    const int index = stream.value(QLatin1String("index")).toInt();
    std::optional<double> first;
    std::optional<double> end;
    for (const QJsonValue& value : probe.value(QLatin1String("packets")).toArray()) {
        const QJsonObject packet = value.toObject();
        const std::optional<double> at = secondsOf(packet.value(QLatin1String("pts_time")));
        const std::optional<double> length =
            secondsOf(packet.value(QLatin1String("duration_time")));
        // A packet without a time or a length is left out; counting it as 0 would stretch the span
        // to the start of the clock.
        if (packet.value(QLatin1String("stream_index")).toInt() != index || !at || !length)
            continue;
        // Packets are listed in decoding order, in which presentation times can go back and forth,
        // so the smallest start and the largest end are sought over all of them. A first start at
        // 1.4 s and a last packet at 4.376 s lasting 0.032 s give 3.008 s.
        first = std::min(first.value_or(*at), *at);
        end = std::max(end.value_or(*at + *length), *at + *length);
    }
    if (!first || !end)
        return std::nullopt;
    return *end - *first;
}

// Whole seconds, rounded down, from the first source that has a length: the packets' span for the
// two MPEG containers, then the stream's own field, its DURATION tag and last the file's length.
QString durationText(const QJsonObject& stream, const QJsonObject& format, const QJsonObject& probe)
{
    // ffprobe's length of a stream in MPEG-TS or -PS is a span of PES
    // timestamps, which leaves out the frames of a sound's last PES.
    const QString container = format.value(QLatin1String("format_name")).toString();
    if (container == QLatin1String("mpegts") || container == QLatin1String("mpeg")) {
        // Where no packet has both a time and a length, the ordinary sources below are used for
        // these containers too.
        if (const std::optional<double> span = packetSpan(stream, probe))
            return QStringLiteral("%1 sec").arg(static_cast<qint64>(std::floor(*span)));
    }
    std::optional<double> seconds = secondsOf(stream.value(QLatin1String("duration")));
    // ffprobe gives Matroska's per-track length as a tag, not in the stream's duration field.
    if (!seconds)
        seconds = secondsOf(
            stream.value(QLatin1String("tags")).toObject().value(QLatin1String("DURATION")));
    // The file's length comes last because it can be that of another, longer stream.
    if (!seconds)
        seconds = secondsOf(format.value(QLatin1String("duration")));
    if (!seconds)
        return QStringLiteral("Unknown");
    // Rounded down: 2.04 s and 2.99 s both give "2 sec".
    return QStringLiteral("%1 sec").arg(static_cast<qint64>(std::floor(*seconds)));
}

// ffprobe's numbers are not put into the viewer's forms here, which would
// make the viewer's own formatting the referee of itself: an expected line
// carries the number behind a mark, and the shown text's number is read back
// and compared with it.
//
// A bitrate ffprobe gives: the shown figure must be it, to the rounding of
// its last digit.
const QString DeclaredBitRate = QStringLiteral("declared ");
// A bitrate ffprobe does not give: the stream's own packets over its
// duration, which the shown figure must come within 6 % of (or be "Unknown",
// where the file gives no cheap way to it).
const QString MeasuredBitRate = QStringLiteral("measured ");
// A sample rate in hertz, which the shown one must be exactly.
const QString SampleRateInHertz = QStringLiteral("hertz ");

// Returns a marked number, not the text to be shown; valueMatches reads the mark and decides how
// close the shown figure must be. A rate ffprobe states goes before one counted from packets.
QString bitRateText(const QJsonObject& stream, const QJsonObject& format, const QJsonObject& probe)
{
    QString bits = stream.value(QLatin1String("bit_rate")).toString();
    // The BPS tag is where a Matroska writer's statistics keep the stream's rate.
    if (bits.isEmpty())
        bits =
            stream.value(QLatin1String("tags")).toObject().value(QLatin1String("BPS")).toString();
    if (!bits.isEmpty()) {
        const qint64 declared = bits.toLongLong();
        // A stated rate of 0, or one that is not a number, expects "Unknown" and does not fall
        // through to counting packets.
        return declared > 0 ? DeclaredBitRate + QString::number(declared)
                            : QStringLiteral("Unknown");
    }
    // No rate is stated: add up the sizes of this stream's packets. The list covers all streams,
    // hence the test of the index.
    qint64 bytes = 0;
    const int index = stream.value(QLatin1String("index")).toInt();
    for (const QJsonValue& value : probe.value(QLatin1String("packets")).toArray()) {
        const QJsonObject packet = value.toObject();
        if (packet.value(QLatin1String("stream_index")).toInt() == index)
            bytes += packet.value(QLatin1String("size")).toString().toLongLong();
    }
    // The same order of sources as in durationText, without the packets' span it uses for MPEG-TS
    // and -PS.
    std::optional<double> seconds = secondsOf(stream.value(QLatin1String("duration")));
    if (!seconds)
        seconds = secondsOf(
            stream.value(QLatin1String("tags")).toObject().value(QLatin1String("DURATION")));
    if (!seconds)
        seconds = secondsOf(format.value(QLatin1String("duration")));
    // Without any bytes or a length there is nothing to divide, and the viewer must not show a
    // figure.
    if (bytes <= 0 || !seconds || *seconds <= 0)
        return QStringLiteral("Unknown");
    // 6000 bytes over 2 seconds give "measured 24000".
    return MeasuredBitRate + QString::number(std::llround(double(bytes) * 8 / *seconds));
}

// Bits per second of a shown "97 kbps" or "1.5 Mbps", and half a step of its
// last digit; {-1, 0} for anything else.
std::pair<double, double> shownBitRate(const QString& text)
{
    // The fraction is captured with its point: "1.5 Mbps" gives "1", ".5" and "M". The anchors
    // refuse any text around the figure.
    static const QRegularExpression form(QStringLiteral("^([0-9]+)(\\.[0-9]+)? (k|M|G)?bps$"));
    const QRegularExpressionMatch match = form.match(text);
    // The callers require a rate above 0, so -1 fails there.
    if (!match.hasMatch())
        return {-1, 0};
    const QString unit = match.captured(3);
    const double scale = unit == QLatin1String("k")   ? 1e3
                         : unit == QLatin1String("M") ? 1e6
                         : unit == QLatin1String("G") ? 1e9
                                                      : 1;
    // ".5" is two characters long and means one decimal. A missing fraction has size 0, and the
    // maximum keeps the result from becoming -1.
    const int decimals = std::max(0, int(match.captured(2).size()) - 1);
    // "1.5 Mbps" gives 1500000 and half a step of 50000; "97 kbps" gives 97000 and 500. The true
    // rate may lie that far off and still round to the same text.
    return {(match.captured(1) + match.captured(2)).toDouble() * scale,
            0.5 * scale * std::pow(10.0, -decimals)};
}

// Hertz of a shown "44.1 kHz", "8 kHz" or "999 Hz", in the one way each is
// written (no trailing zero in a fraction, no kilohertz below one); -1 for
// anything else.
qint64 shownSampleRate(const QString& text)
{
    // The last digit of the fraction may not be 0, so "44.10 kHz" is refused although its value
    // would be right.
    static const QRegularExpression kilohertz(
        QStringLiteral("^([1-9][0-9]*)(?:\\.([0-9]{0,2}[1-9]))? kHz$"));
    // Three digits at most: 1000 Hz has to be written as 1 kHz.
    static const QRegularExpression hertz(QStringLiteral("^([1-9][0-9]{0,2}) Hz$"));
    if (const QRegularExpressionMatch match = hertz.match(text); match.hasMatch())
        return match.captured(1).toLongLong();
    const QRegularExpressionMatch match = kilohertz.match(text);
    if (!match.hasMatch())
        return -1;
    // Padded on the right to thousandths: the "1" of "44.1" becomes "100" and gives 44100, the
    // "05" of "22.05" becomes "050" and gives 22050. A missing fraction becomes "000".
    const QString thousandths = match.captured(2).leftJustified(3, QLatin1Char('0'));
    return match.captured(1).toLongLong() * 1000 + thousandths.toLongLong();
}

// Whether a printed value meets an expected one: a marked number by what the
// printed text says of it, anything else as the same text.
bool valueMatches(const QString& got, const QString& want)
{
    if (want.startsWith(DeclaredBitRate)) {
        // A declared 128000 is met by "128 kbps", which covers 127500 to 128500; "129 kbps" is
        // 1000 off and fails.
        const double truth = want.mid(DeclaredBitRate.size()).toDouble();
        const auto [shown, rounding] = shownBitRate(got);
        return shown > 0 && std::fabs(shown - truth) <= rounding;
    }
    if (want.startsWith(MeasuredBitRate)) {
        const double truth = want.mid(MeasuredBitRate.size()).toDouble();
        const auto [shown, rounding] = shownBitRate(got);
        // "Unknown" passes here, so these rows do not prove that a figure is shown;
        // measuredVideoBitRates and figuresFromPackets demand one. The rounding is added to the 6
        // %: for a true 100000, "106 kbps" is within 6000 + 500.
        return got == QLatin1String("Unknown") ||
               (shown > 0 && std::fabs(shown - truth) <= truth * 0.06 + rounding);
    }
    if (want.startsWith(SampleRateInHertz))
        return shownSampleRate(got) == want.mid(SampleRateInHertz.size()).toLongLong();
    // An expected "Unknown" carries no mark and is met by that very word only.
    return got == want;
}

// The printed lines against the expected: the same captions in the same
// order, each value meeting its expected one.
bool matchesExpected(const QStringList& printed, const QStringList& expected, QString& mismatch)
{
    // Checked first, as the loop indexes both lists by the same number. The whole block goes into
    // the message, since a missing or extra line would shift all that follow.
    if (printed.size() != expected.size()) {
        mismatch = QStringLiteral("%1 lines printed, %2 expected:\n%3")
                       .arg(printed.size())
                       .arg(expected.size())
                       .arg(printed.join(QLatin1Char('\n')));
        return false;
    }
    for (int i = 0; i < printed.size(); ++i) {
        const QString& want = expected.at(i);
        const QString& got = printed.at(i);
        const int wantTab = want.indexOf(QLatin1Char('\t'));
        const int gotTab = got.indexOf(QLatin1Char('\t'));
        // Headings have no tab and must be equal as they stand. In a row the caption is compared
        // before the value; a printed line without a tab has position -1 and fails there.
        const bool matches = wantTab < 0
                                 ? got == want
                                 : gotTab == wantTab && got.left(gotTab) == want.left(wantTab) &&
                                       valueMatches(got.mid(gotTab + 1), want.mid(wantTab + 1));
        if (!matches) {
            // The line number counts from 0, the title. The last two texts are put in by one call,
            // so a percent sign with a digit in the printed text is not taken for a place marker.
            mismatch =
                QStringLiteral("line %1: printed \"%2\", expected \"%3\"").arg(i).arg(got, want);
            return false;
        }
    }
    return true;
}

QString sampleRateText(const QJsonObject& stream)
{
    const qint64 hertz = stream.value(QLatin1String("sample_rate")).toString().toLongLong();
    // An absent rate reads as 0 and expects "Unknown".
    return hertz > 0 ? SampleRateInHertz + QString::number(hertz) : QStringLiteral("Unknown");
}

QString aspectText(const QJsonObject& stream)
{
    auto [x, y] = ratioOf(stream.value(QLatin1String("display_aspect_ratio")).toString());
    // ffprobe gives no usable display ratio where the pixel shape is not known; the frame's own
    // sides are then the shape.
    if (x <= 0 || y <= 0) {
        x = stream.value(QLatin1String("width")).toInt();
        y = stream.value(QLatin1String("height")).toInt();
        // Reduced to lowest terms: 320 x 180 has the divisor 20 and gives 16 : 9.
        const qint64 divisor = std::gcd(x, y);
        x /= divisor;
        y /= divisor;
    }
    return QStringLiteral("%1 : %2").arg(x).arg(y);
}

QString frameRateText(const QJsonObject& stream)
{
    auto [num, den] = ratioOf(stream.value(QLatin1String("avg_frame_rate")).toString());
    // An average of "0/0" is no rate; the base rate takes its place.
    if (num <= 0 || den <= 0)
        std::tie(num, den) = ratioOf(stream.value(QLatin1String("r_frame_rate")).toString());
    // 30000/1001 gives "29.970": three decimals are kept even if they end in 0.
    return QString::number(double(num) / double(den), 'f', 3);
}

// What the dialog should show of a file, built from ffprobe's report on it.
QStringList expectedFromProbe(const QString& fileName, const QString& formatName,
                              const QJsonObject& probe)
{
    const QJsonObject format = probe.value(QLatin1String("format")).toObject();
    // An empty object means that no such stream was found; the choice of the first stream and the
    // leaving out of a section both rest on that.
    QJsonObject video;
    QJsonObject audio;
    for (const QJsonValue& value : probe.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream.value(QLatin1String("codec_type")).toString();
        // Cover art is listed by ffprobe as a video stream, told apart only by this flag.
        const bool picture = stream.value(QLatin1String("disposition"))
                                 .toObject()
                                 .value(QLatin1String("attached_pic"))
                                 .toInt() != 0;
        // The first stream of each kind is the one shown; later ones are passed over because the
        // object is no longer empty.
        if (type == QLatin1String("video") && !picture && video.isEmpty())
            video = stream;
        else if (type == QLatin1String("audio") && audio.isEmpty())
            audio = stream;
    }
    // The order matters, since matchesExpected compares line by line: title, format, video
    // section, audio section. The format's name comes from the test's row because ffprobe has one
    // name for Matroska and WebM together.
    QStringList lines{fileName + TitleSuffix, QStringLiteral("File Format:\t") + formatName};
    const auto row = [&](const char* caption, const QString& value) {
        lines.append(QLatin1String(caption) + QLatin1Char('\t') + value);
    };
    // A kind of stream the file does not have gets no heading at all, not an empty section.
    if (!video.isEmpty()) {
        lines.append(QStringLiteral("Video stream"));
        row("Codec:", codecName(video.value(QLatin1String("codec_name")).toString()));
        row("Width x Height:", QStringLiteral("%1 x %2")
                                   .arg(video.value(QLatin1String("width")).toInt())
                                   .arg(video.value(QLatin1String("height")).toInt()));
        row("Aspect Ratio:", aspectText(video));
        row("Frame Rate:", frameRateText(video));
        row("Duration:", durationText(video, format, probe));
        row("Bitrate:", bitRateText(video, format, probe));
    }
    if (!audio.isEmpty()) {
        lines.append(QStringLiteral("Audio stream"));
        row("Codec:", codecName(audio.value(QLatin1String("codec_name")).toString()));
        row("Channels:", QString::number(audio.value(QLatin1String("channels")).toInt()));
        row("Sample Rate:", sampleRateText(audio));
        row("Duration:", durationText(audio, format, probe));
        row("Bitrate:", bitRateText(audio, format, probe));
    }
    return lines;
}

// The dialog's size as this process shows it for the file: the same
// platform, fonts and names as the viewer's.
QSize dialogSizeFor(const QString& path)
{
    // A default QSize is invalid and stays so if no dialog was shown, which screenshot() checks
    // before comparing.
    QSize size;
    ZentiqTest::showProbedFile(path, [&](QDialog& dialog) { size = dialog.size(); });
    return size;
}

QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The platform variable goes as well: set to "offscreen" for the test run, it would give the
    // viewer a platform in spite of the missing display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

} // namespace

class TestViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void matchesFfprobe_data();
    void matchesFfprobe();
    void shownValues_data();
    void shownValues();
    void measuredVideoBitRates_data();
    void measuredVideoBitRates();
    void figuresFromPackets_data();
    void figuresFromPackets();
    void coverArtIsNoVideo();
    void controlCharactersInTheName();
    void unreadableFiles_data();
    void unreadableFiles();
    void unreadableAmongReadable();
    void offscreenWithoutOptionsDoesNotWait_data();
    void offscreenWithoutOptionsDoesNotWait();
    void screenshot();
    void screenshotsOfSeveralFiles();
    void screenshotThatCannotBeSaved();
    void commandLine_data();
    void commandLine();
    void noDisplay();

private:
    // Keyed by the name as shown, so the file with a tab is found under its placeholder. Filled by
    // initTestCase and read by the tests after it. A name that is not there gives an empty block,
    // not an error.
    QMap<QString, QStringList> printed;
};

// Qt Test calls this before the other slots and runs none of them if it fails, so they may rely on
// the shared output being complete.
void TestViewer::initTestCase()
{
    QVERIFY2(QFileInfo(corpusFile(QStringLiteral("h264-aac.mp4"))).isFile(),
             "no corpus: run through ctest, whose fixture makes it");
    // Concerns this process alone, which probes files itself in dialogSizeFor; the viewer runs in
    // its own process.
    Zentiq::MediaProbe::setFFmpegLogging(false);

    // One run over every media file: the printing of several files in turn is
    // itself under test, and one start-up is cheaper than twenty.
    QStringList files;
    // Only files directly in the corpus folder: those under "bad" are not listed, and the run can
    // be required to end with status 0.
    for (const QFileInfo& info : QDir(Corpus).entryInfoList(QDir::Files, QDir::Name))
        files.append(info.filePath());
    QVERIFY(files.size() > 10);
    const Run r = runViewer(QStringList{QStringLiteral("--print")} + files);
    QVERIFY2(r.finished && r.status == QProcess::NormalExit && r.exitCode == 0,
             qPrintable(describeRun(r)));
    printed = blocksOf(r.out);
    // One block per file. A file left out, two blocks run together or two files under one shown
    // name would all make the count smaller.
    QCOMPARE(printed.size(), files.size());
}

void TestViewer::matchesFfprobe_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    // The tag names the point of the row; the file name is also the key of its printed block.
    const auto row = [](const char* tag, const QString& file, const QString& format) {
        QTest::newRow(tag) << file << format;
    };

    row("MP4: H.264 and AAC", "h264-aac.mp4", "MPEG-4");
    row("WebM: VP9 and Opus", "vp9-opus.webm", "WebM");
    row("WebM: VP8 and Vorbis", "vp8-vorbis.webm", "WebM");
    row("Matroska: durations only in tags", "tagged-durations.mkv", "Matroska");
    row("QuickTime: Motion JPEG and PCM", "quicktime.mov", "QuickTime");
    row("MPEG-TS: MPEG-2 and MP2", "transport.ts", "MPEG-TS");
    row("AVI: MPEG-4 Part 2 and MP3", "mpeg4-mp3.avi", "AVI");
    row("WAVE", "mono.wav", "WAVE");
    row("MP3", "stereo.mp3", "MP3");
    row("Ogg Vorbis", "vorbis.ogg", "Ogg");
    row("FLAC", "lossless.flac", "FLAC");
    row("MPEG-4 audio only", "audio-only.m4a", "MPEG-4 Audio");
    row("MP4 video only", "video-only.mp4", "MPEG-4");
    row("MP4: HEVC 1080p, cropped from 1088 lines", "hevc-1080p.mp4", "MPEG-4");
    row("NTSC frame rate", "ntsc-rate.mkv", "Matroska");
    row("variable frame rate", "variable-rate.mp4", "MPEG-4");
    row("anamorphic PAL", "anamorphic-pal.mp4", "MPEG-4");
    row("anamorphic 1440 x 1080", "anamorphic-hdv.mkv", "Matroska");
    row("MP3 with cover art", "with-cover.mp3", "MP3");
    row("Matroska audio with cover art attached", "with-cover.mka", "Matroska");
    row("5.1 AAC", "surround-5.1.mp4", "MPEG-4");
    row("5.1 (side) AC-3 in Matroska", "surround-ac3.mkv", "Matroska");
    row("3 channels, no named layout", "three-channels.mkv", "Matroska");
    row("name beyond ASCII", NonAsciiName, "WAVE");
    // Written by other tools than FFmpeg's.
    row("MPEG-1 Layer II from twolame", "layer2.mp2", "MPEG Audio Layer II");
    row("MP3 from lame", "lame.mp3", "MP3");
    row("first tracks of unknown codecs", "unknown-codecs.mkv", "Matroska");
    row("Matroska track headers rewritten over the stream", "rewritten-header.mkv", "Matroska");
    row("MP4 entry claiming 65535 x 65535", "huge-entry.mp4", "MPEG-4");
    // These two files have each other's extension: the format has to come from the content and not
    // from the name.
    row("WebM named .mkv", "webm-named.mkv", "WebM");
    row("Matroska holding VP8, named .webm", "matroska-named.webm", "Matroska");
    row("65 channels from sox", "channels-65.wav", "WAVE");
    row("255 channels from sox", "channels-255.wav", "WAVE");
}

void TestViewer::matchesFfprobe()
{
    QFETCH(QString, file);
    QFETCH(QString, format);

    // One run gives all three parts that expectedFromProbe reads: the file, its streams and its
    // packets. The packets are limited to the four fields used in packetSpan and bitRateText.
    const Run probe =
        run(Ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                      QStringLiteral("-show_streams"), QStringLiteral("-show_entries"),
                      QStringLiteral("packet=stream_index,size,pts_time,duration_time"),
                      QStringLiteral("-of"), QStringLiteral("json"), corpusFile(file)});
    QVERIFY2(probe.finished && probe.exitCode == 0, qPrintable(describeRun(probe)));
    const QJsonObject report = QJsonDocument::fromJson(probe.out.toUtf8()).object();
    // Output that is not JSON gives an empty object, which is caught here and not as a puzzling
    // mismatch later.
    QVERIFY(!report.value(QLatin1String("streams")).toArray().isEmpty());

    // Looked for separately, so that a wrong key is reported with the names there are and not as a
    // block of 0 lines.
    QVERIFY2(printed.contains(file),
             qPrintable(QStringList(printed.keys()).join(QLatin1Char(','))));
    QString mismatch;
    QVERIFY2(
        matchesExpected(printed.value(file), expectedFromProbe(file, format, report), mismatch),
        qPrintable(mismatch));
}

// The points the corpus exists for, spelled out, so they hold whatever
// ffprobe reports.
void TestViewer::shownValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    // The two helpers put in the section; a caption such as "Codec:" occurs in both sections and
    // would not be enough.
    const auto video = [](const char* tag, const char* file, const char* caption,
                          const char* value) {
        QTest::newRow(tag) << file << QStringLiteral("Video stream") << caption << value;
    };
    const auto audio = [](const char* tag, const char* file, const char* caption,
                          const char* value) {
        QTest::newRow(tag) << file << QStringLiteral("Audio stream") << caption << value;
    };

    video("anamorphic PAL", "anamorphic-pal.mp4", "Aspect Ratio:", "16 : 9");
    // 1440 x 1080 reduces to 4 : 3, so 16 : 9 can only come from the shape of the pixels.
    video("anamorphic 1440 x 1080", "anamorphic-hdv.mkv", "Aspect Ratio:", "16 : 9");
    video("Matroska video: its own tag, not the container's", "tagged-durations.mkv",
          "Duration:", "1 sec");
    // The video of this same file has to say 1 sec, so one length taken for the whole file cannot
    // meet both rows.
    audio("Matroska audio: its own tag", "tagged-durations.mkv", "Duration:", "3 sec");
    video("average frame rate over base rate", "variable-rate.mp4", "Frame Rate:", "8.562");
    video("NTSC frame rate", "ntsc-rate.mkv", "Frame Rate:", "29.970");
    audio("5.1 channels", "surround-5.1.mp4", "Channels:", "6");
    audio("3 channels, no named layout", "three-channels.mkv", "Channels:", "3");
    audio("PCM bitrate from its samples", "quicktime.mov", "Bitrate:", "353 kbps");
    audio("AC-3 bitrate from its frames", "surround-ac3.mkv", "Bitrate:", "384 kbps");
    audio("FLAC: the bytes after its header over its duration", "lossless.flac",
          "Bitrate:", "97 kbps");

    // Where ffprobe is no referee: what the file itself says, as mediainfo shows it.
    audio("FLAC: the flac tool's padding is no audio", "tool.flac", "Bitrate:", "275 kbps");
    video("first track of unknown codec: still the first", "unknown-codecs.mkv",
          "Codec:", "Unknown");
    audio("first audio of unknown codec: still the first", "unknown-codecs.mkv",
          "Codec:", "Unknown");
    video("unknown codec: the header's frame size", "unknown-codecs.mkv",
          "Width x Height:", "320 x 180");
    video("parameter sets over a rewritten header", "rewritten-header.mkv",
          "Width x Height:", "320 x 180");
    audio("AudioSpecificConfig over rewritten channels", "rewritten-header.mkv", "Channels:", "2");
    audio("AudioSpecificConfig over a rewritten rate", "rewritten-header.mkv",
          "Sample Rate:", "48 kHz");
    video("parameter sets over the avc1 entry", "huge-entry.mp4", "Width x Height:", "320 x 240");
    // Width and height change places in the ratio alone: 320 x 180 is 16 : 9 and is shown as 9 :
    // 16, while the row below keeps the coded size.
    video("quarter turn: the shape shown is portrait", "portrait.mp4", "Aspect Ratio:", "9 : 16");
    video("quarter turn: the frame stays as coded", "portrait.mp4", "Width x Height:", "320 x 180");
    video("variable rate in Matroska: frames over the track's length", "variable-steps.mkv",
          "Frame Rate:", "35.104");
    // ffprobe copies the default duration; the blocks' times are the frames'.
    video("variable rate in Matroska without statistics tags: the blocks' times",
          "variable-steps-bare.mkv", "Frame Rate:", "35.104");
    video("ffmpeg Matroska of a variable rate: its blocks, not the default duration",
          "variable-ffmpeg.mkv", "Frame Rate:", "15.063");
    video("ffmpeg WebM of a variable rate: its blocks", "variable-ffmpeg.webm",
          "Frame Rate:", "15.063");
    // FFmpeg assumes a default rate for raw video that carries no timing; such a figure says
    // nothing of the file and must not be shown.
    video("raw Motion JPEG: no rate of its own", "fifty.mjpeg", "Frame Rate:", "Unknown");
    video("raw H.263: no rate of its own", "ten.h263", "Frame Rate:", "Unknown");
    video("raw H.264: its own timing", "ten.h264", "Frame Rate:", "10.000");
    video("raw HEVC: its own timing", "thirty.hevc", "Frame Rate:", "30.000");
    // With 4:2:0 the cropping is counted in chroma rows, each worth two rows of the picture: an
    // offset of 4 takes 8 from 1088 and leaves 1080.
    video("HEVC 1080p: the conformance window crops 4:2:0 chroma rows", "hevc-1080p.mp4",
          "Width x Height:", "1920 x 1080");
    video("Matroska statistics: the bytes counted over the tagged duration", "byte-count.mkv",
          "Bitrate:", "494 kbps");
    audio("more tracks than FFmpeg's default limit", "many-tracks.mkv", "Channels:", "1");
    audio("attachment beyond the read limit", "big-attachment.mkv", "Channels:", "1");
    audio("Musepack SV8: the beginning silence set by hand is left out of the length",
          "musepack-silence.mpc", "Duration:", "5 sec");
    audio("chained Ogg: the first stream's own length, not the chains'", "chained.ogg",
          "Duration:", "5 sec");
    audio("chained Ogg: the first chain's channels", "chained.ogg", "Channels:", "6");
    // Soft pulldown only flags fields to be repeated on display. The coded frames run at
    // 24000/1001, which is 23.976.
    video("MPEG-2 soft pulldown: the film's rate", "pulldown.mpg", "Frame Rate:", "23.976");
    video("MPEG-TS padded to a constant rate: no rate from a few seconds of it", "rate-padded.ts",
          "Bitrate:", "Unknown");
    // A track with nothing in it: no rate, and no length, whatever the file's.
    audio("ffmpeg Matroska, an audio track of no blocks: no length", "empty-audio.mkv",
          "Duration:", "0 sec");
    audio("ffmpeg Matroska, an audio track of no blocks: no rate", "empty-audio.mkv",
          "Bitrate:", "Unknown");
    audio("mkvmerge, an audio track of no blocks: no length", "empty-audio-mkvmerge.mkv",
          "Duration:", "0 sec");
    audio("fragmented MP4, an audio track of no samples: not its header's rate",
          "empty-audio-fragments.mp4", "Bitrate:", "Unknown");
    audio("fragmented MP4, an audio track of no samples: no length", "empty-audio-fragments.mp4",
          "Duration:", "0 sec");
    audio("more channels than FFmpeg decodes: still counted", "channels-1000.wav",
          "Channels:", "1000");
    audio("more channels than FFmpeg decodes: no rate from that header", "channels-1000.wav",
          "Bitrate:", "Unknown");
}

void TestViewer::shownValues()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, caption);
    QFETCH(QString, value);
    // A missing file, section or caption gives an empty string, which no row expects, so it cannot
    // pass unseen.
    QCOMPARE(valueIn(printed.value(file), section, caption), value);
}

// Video whose container declares no rate: a figure, and one within 6 % of
// the stream's own packets over its duration, as ffprobe lists them.
void TestViewer::measuredVideoBitRates_data()
{
    QTest::addColumn<QString>("file");
    const auto row = [](const char* tag, const char* file) { QTest::newRow(tag) << file; };

    row("MPEG-TS: MPEG-2 and MP2 from ffmpeg", "rate-vbr.ts");
    row("MPEG-TS: H.264 alone from ffmpeg", "rate-h264.ts");
    row("MPEG-PS: MPEG-2 and AC-3 from ffmpeg's VOB muxer", "rate.vob");
    row("MPEG-PS: MPEG-1 alone, not its sequence header's rate", "rate-mpeg1.mpg");
    row("MPEG-PS: MPEG-2 and MP2 from mplex", "rate-mplex.mpg");
    row("ASF: WMV2 and MP3 from GStreamer", "rate.asf");
    row("ASF: WMV2 alone from GStreamer", "rate-alone.asf");
    row("Ogg: Theora beside Vorbis's nominal rate, from GStreamer", "rate-theora.ogv");
    row("Ogg: Theora beside a silent Vorbis far below its nominal rate, from GStreamer",
        "rate-theora-quiet.ogv");
    row("MXF: MPEG-1 and PCM, not its sequence header's rate", "rate.mxf");
}

void TestViewer::measuredVideoBitRates()
{
    QFETCH(QString, file);

    // With only the first video stream selected, the packets need no filter by index and the
    // report has a single stream.
    const Run probe = run(
        Ffprobe, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                  QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=duration:packet=size"), QStringLiteral("-of"),
                  QStringLiteral("json"), corpusFile(file)});
    QVERIFY2(probe.finished && probe.exitCode == 0, qPrintable(describeRun(probe)));
    const QJsonObject report = QJsonDocument::fromJson(probe.out.toUtf8()).object();
    const QJsonArray streams = report.value(QLatin1String("streams")).toArray();
    QCOMPARE(streams.size(), 1);
    const std::optional<double> seconds =
        secondsOf(streams.first().toObject().value(QLatin1String("duration")));
    // The reference needs the stream's own length. There is no fallback here: a file for which
    // ffprobe gives none fails the test instead of being measured against something else.
    QVERIFY(seconds && *seconds > 0);
    qint64 bytes = 0;
    for (const QJsonValue& packet : report.value(QLatin1String("packets")).toArray())
        bytes += packet.toObject().value(QLatin1String("size")).toString().toLongLong();
    QVERIFY(bytes > 0);
    // 250000 bytes over 4 seconds are 500000 bits per second; the shown figure may then be off by
    // 30000 plus half a step of its last digit.
    const double truth = double(bytes) * 8 / *seconds;

    const QString text =
        valueIn(printed.value(file), QStringLiteral("Video stream"), QStringLiteral("Bitrate:"));
    const auto [shown, rounding] = shownBitRate(text);
    // "Unknown" is parsed to -1 and fails here, while valueMatches would let it pass.
    QVERIFY2(shown > 0, qPrintable(text));
    QVERIFY2(
        std::fabs(shown - truth) <= truth * 0.06 + rounding,
        qPrintable(QStringLiteral("shown %1, packets %2 bps").arg(text).arg(truth, 0, 'f', 0)));
}

// Figures the file's own structure gives, from files other writers made:
// each within a bound of what the stream's packets, as ffprobe lists them,
// add up to. The packets' durations give the stream's length where ffprobe's
// own is not the stream's (Musepack's is an estimate, RealAudio's 0), and
// the file's where the packets have none; where
// the packets' durations round the last one up, the length the source was
// made with is given instead (seconds).
// A row's seconds that stand for the sum of its packets' durations.
constexpr double PacketsOwnSeconds = -1;

void TestViewer::figuresFromPackets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("caption");
    // A share of the true rate, used for bitrates only; the rows for lengths, sizes, shapes and
    // frame rates are compared as text and give 0.
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("seconds");
    // Seconds left at 0 mean that the length is worked out from ffprobe's report; a positive
    // number is used as it is.
    const auto row = [](const char* tag, const char* file, const char* section, const char* caption,
                        double tolerance, double seconds = 0) {
        QTest::newRow(tag) << file << QString::fromLatin1(section) << caption << tolerance
                           << seconds;
    };
    const char* video = "Video stream";
    const char* audio = "Audio stream";
    const char* bitrate = "Bitrate:";

    // Sampled stretches of a transport stream: a few seconds of a varying
    // picture stand for the whole, within 6 %.
    row("ffmpeg TS: 5 s of video beside 10 s of audio, its own rate", "short-video.ts", video,
        bitrate, 0.06);
    row("ffmpeg M2TS: 4 s of video beside 10 s of AC-3, its own rate", "short-video.m2ts", video,
        bitrate, 0.06);
    row("GStreamer TS: 6 s of video beside 10 s of MP3, its own rate", "short-video-gst.ts", video,
        bitrate, 0.06);
    row("ffmpeg TS of two programs, read whole: the first video's own rate", "two-programs.ts",
        video, bitrate, 0.03);
    // Each stream's PES payload over its own decoding times, in 16 stretches.
    row("ffmpeg M2TS: 1440 x 1080 H.264 beside AC-3 and DTS, sampled", "camera.m2ts", video,
        bitrate, 0.03);
    row("ffmpeg TS of two programs, sampled: the first video's own rate", "two-programs-sampled.ts",
        video, bitrate, 0.03);
    row("ffmpeg FLV, read whole: the video's tags", "small.flv", video, bitrate, 0.03);
    row("GStreamer Matroska, live: no statistics tags, the video's blocks", "live-gst.mkv", video,
        bitrate, 0.03);
    row("GStreamer Matroska, live: the audio's blocks", "live-gst.mkv", audio, bitrate, 0.03);
    row("mkvmerge without statistics tags, sampled: the video's share", "no-statistics.mkv", video,
        bitrate, 0.06);
    row("ffmpeg Matroska, only duration tags: the video's blocks", "tagged-durations.mkv", video,
        bitrate, 0.03);
    // Matroska and WebM without statistics tags, two streams and more: each
    // one's blocks over their own time, also in files cut short.
    row("ffmpeg WebM: VP9's blocks beside Opus", "vp9-opus.webm", video, bitrate, 0.03);
    row("ffmpeg WebM: Opus's blocks beside VP9", "vp9-opus.webm", audio, bitrate, 0.03);
    row("mkvmerge cut at 50 %: the video's blocks in two stretches", "cut-mkvmerge.mkv", video,
        bitrate, 0.03);
    row("mkvmerge cut at 50 %: the audio's blocks", "cut-mkvmerge.mkv", audio, bitrate, 0.03);
    row("ffmpeg Matroska cut at 70 %: the video's blocks", "cut-ffmpeg.mkv", video, bitrate, 0.03);
    row("ffmpeg Matroska cut at 70 %: the audio's blocks", "cut-ffmpeg.mkv", audio, bitrate, 0.03);
    row("GStreamer Matroska cut at 30 %, walked whole: the video's blocks", "cut-gst.mkv", video,
        bitrate, 0.03);
    row("GStreamer Matroska cut at 30 %: the audio's blocks", "cut-gst.mkv", audio, bitrate, 0.03);
    row("GStreamer Matroska of six frames: the last one's step in the video's time",
        "few-frames-gst.mkv", video, bitrate, 0.03);
    row("ffmpeg: TrueHD in Matroska, the file's rest less its block headers", "truehd.mkv", audio,
        bitrate, 0.03);
    row("ffmpeg: MPEG-4 Part 2 in AVI, its index's chunk sizes", "mpeg4-mp3.avi", video, bitrate,
        0.03);
    row("GStreamer: H.264 in AVI, its index's chunk sizes", "avi-gst.avi", video, bitrate, 0.03);
    // Over its packets' own durations: ffprobe's span of a cut file runs to the
    // end of the frame the cut went through, of which it has a few bytes.
    row("ffmpeg: AVI cut at 60 %, its index's chunks within the file", "cut-ffmpeg.avi", video,
        bitrate, 0.03, PacketsOwnSeconds);
    row("GStreamer: AVI cut at 60 %, no index: its movi chunks", "cut-gst.avi", video, bitrate,
        0.03);
    row("mkvmerge: TrueHD in Matroska, its statistics tags", "truehd-mkvmerge.mkv", audio, bitrate,
        0.03);
    // The fragments' sample sizes: within 3 %.
    row("ffmpeg: fragmented MP4 with one segment index", "fragments-sidx.mp4", video, bitrate,
        0.03);
    row("ffmpeg: fragmented MP4's audio", "fragments-sidx.mp4", audio, bitrate, 0.03);
    row("ffmpeg: fragmented MP4 of a variable rate, each sample's own duration",
        "fragments-variable.mp4", video, bitrate, 0.03);
    row("ffmpeg: DASH initialisation joined with its media segments", "dash-joined.mp4", video,
        bitrate, 0.03);
    row("GStreamer: fragmented MP4 FFmpeg reads whole", "fragments-gst.mp4", video, bitrate, 0.03);
    // The file's rest, less its own headers: within 3 %.
    row("opusenc: Opus in Ogg, bytes over the granules' span", "opusenc.opus", audio, bitrate,
        0.03);
    row("ffmpeg: Opus in Ogg", "ffmpeg-opus.ogg", audio, bitrate, 0.03);
    row("speexenc: Speex in Ogg, pages less their headers", "speexenc.spx", audio, bitrate, 0.03);
    row("ffmpeg: Speex in Ogg, a page a packet as live writers flush them", "ffmpeg-speex.ogg",
        audio, bitrate, 0.03);
    row("flac tool: FLAC in Ogg", "flac-tool.oga", audio, bitrate, 0.03);
    row("GStreamer: Theora beside Speex, each stream's pages", "theora-speex-gst.ogv", video,
        bitrate, 0.03);
    row("GStreamer: Speex beside Theora", "theora-speex-gst.ogv", audio, bitrate, 0.03);
    row("ffmpeg: Theora beside Speex", "theora-speex-ffmpeg.ogv", video, bitrate, 0.03);
    row("ffmpeg: Speex beside Theora", "theora-speex-ffmpeg.ogv", audio, bitrate, 0.03);
    row("opusenc: Opus with a cover in its comment header, whose pages are no audio", "cover.opus",
        audio, bitrate, 0.03);
    row("opusenc: Opus cut at 30 %, its bytes to its last whole page", "cut-opusenc.opus", audio,
        bitrate, 0.03);
    row("ffmpeg: Opus in Ogg cut at 70 %", "cut-ffmpeg-opus.ogg", audio, bitrate, 0.03);
    row("aomenc: AV1 in IVF, less its frame headers", "aomenc.ivf", video, bitrate, 0.03);
    // At this rate the headers are more than the 3 % allowed, so a figure that counted them would
    // fail; in a file of a higher rate they could hide within the bound.
    row("SvtAv1EncApp: AV1 in IVF at 49 kbps, where frame headers are 5 %", "svtav1.ivf", video,
        bitrate, 0.03);
    row("ffmpeg: VP9 in IVF", "vp9.ivf", video, bitrate, 0.03);
    row("ffmpeg: animated GIF, its frames", "animated.gif", video, bitrate, 0.03);
    row("ffmpeg: Y4M, its frames", "ffmpeg.y4m", video, bitrate, 0.03);
    row("GStreamer: Y4M", "gst.y4m", video, bitrate, 0.03);
    row("ffmpeg: TTA", "true-audio.tta", audio, bitrate, 0.03);
    row("ffmpeg: Opus in CAF", "opus.caf", audio, bitrate, 0.03);
    row("wavpack tool: its blocks", "wavpack-tool.wv", audio, bitrate, 0.03);
    row("ffmpeg: WavPack", "ffmpeg-wavpack.wv", audio, bitrate, 0.03);
    row("wavpack tool: hybrid, its cover at the end no audio", "hybrid-cover.wv", audio, bitrate,
        0.03);
    row("ffmpeg: IMA ADPCM in WAVE, its blocks, not the header's byte rate", "ima-ffmpeg.wav",
        audio, bitrate, 0.03);
    row("ffmpeg: Microsoft ADPCM in WAVE, its blocks", "ms-ffmpeg.wav", audio, bitrate, 0.03);
    row("sox: IMA ADPCM in WAVE", "ima-sox.wav", audio, bitrate, 0.03);
    row("sox: Microsoft ADPCM in WAVE", "ms-sox.wav", audio, bitrate, 0.03);
    // The 6 is the length in seconds the source was made with; it takes the place of what ffprobe
    // says.
    row("mpcenc: Musepack SV8 over its stream header's length", "musepack.mpc", audio, bitrate,
        0.03, 6);
    row("ffmpeg: FLAC to a pipe, over its last frame's end", "piped-ffmpeg.flac", audio, bitrate,
        0.03, 6);
    row("flac tool: FLAC of raw samples to a pipe", "piped-flac-tool.flac", audio, bitrate, 0.03,
        6);
    // Sound in MPEG-TS and -PS to its last frame's end, which a span of PES
    // timestamps leaves out: to the second shown.
    row("ffmpeg TS: 3.008 s of E-AC-3, the last PES's frames", "eac3.ts", audio, "Duration:", 0);
    row("ffmpeg TS: MP2 beside MPEG-2", "rate-vbr.ts", audio, "Duration:", 0);
    row("GStreamer TS: MP3 beside H.264", "short-video-gst.ts", audio, "Duration:", 0);
    row("ffmpeg VOB: AC-3 beside MPEG-2", "rate.vob", audio, "Duration:", 0);
    row("mplex PS: MP2 beside MPEG-2", "rate-mplex.mpg", audio, "Duration:", 0);
    // Matroska cut short: its last blocks' end, not its header's length.
    row("mkvmerge cut at 50 %: the video ends with its last block", "cut-mkvmerge.mkv", video,
        "Duration:", 0);
    row("ffmpeg Matroska cut at 70 %: the audio ends with its last block", "cut-ffmpeg.mkv", audio,
        "Duration:", 0);
    row("GStreamer Matroska cut at 30 %: the video ends with its last block", "cut-gst.mkv", video,
        "Duration:", 0);
    // Lengths the headers count: to the second shown.
    row("mpcenc: Musepack SV8, its stream header's samples", "musepack.mpc", audio, "Duration:", 0,
        6);
    row("ffmpeg: RealAudio 14.4, packets of 160 samples", "real144.ra", audio, "Duration:", 0);
    row("ffmpeg: FLAC to a pipe, its last frame's number", "piped-ffmpeg.flac", audio,
        "Duration:", 0, 6);
    row("flac tool: FLAC to a pipe, its last frame's number", "piped-flac-tool.flac", audio,
        "Duration:", 0, 6);
    // What the sequence header says, against ffprobe, which decodes.
    row("aomenc: AV1 OBUs, the sequence header's frame size", "aomenc.obu", video,
        "Width x Height:", 0);
    row("ffmpeg: AV1 OBUs, the sequence header's frame size", "ffmpeg.obu", video,
        "Width x Height:", 0);
    row("aomenc: AV1 in Annex B, the sequence header's frame size", "aomenc-annexb.obu", video,
        "Width x Height:", 0);
    row("aomenc: AV1 in Annex B, its timing info's rate", "aomenc-annexb.obu", video,
        "Frame Rate:", 0);
    row("ffmpeg: DNxHD in MXF, the frames' 1080 lines, not the stored 1088", "dnxhd.mxf", video,
        "Width x Height:", 0);
    row("ffmpeg: DNxHD in MXF, the shape kept over the shown frame", "dnxhd.mxf", video,
        "Aspect Ratio:", 0);
    // Each field holds half the lines, so the frame's height has to come out at what ffprobe
    // decodes and not at 540.
    row("ffmpeg: DNxHD in MXF as two fields of 540 lines", "dnxhd-fields.mxf", video,
        "Width x Height:", 0);
    row("GStreamer: DNxHD in MXF, stored as shown", "dnxhd-gst.mxf", video, "Width x Height:", 0);
}

void TestViewer::figuresFromPackets()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, caption);
    QFETCH(double, tolerance);
    QFETCH(double, seconds);

    // The section decides which stream ffprobe reports on, so the packets added up are those of
    // the stream the printed value belongs to.
    const QString type =
        section == QLatin1String("Video stream") ? QStringLiteral("v:0") : QStringLiteral("a:0");
    // One query serves every caption in the table. aspectText reads the display ratio, the width
    // and the height, so all three must stay in the list.
    const Run probe =
        run(Ffprobe, {QStringLiteral("-v"), QStringLiteral("error"),
                      QStringLiteral("-select_streams"), type, QStringLiteral("-show_entries"),
                      QStringLiteral("stream=duration,width,height,r_frame_rate,"
                                     "display_aspect_ratio:packet=size,duration_time:"
                                     "format=duration"),
                      QStringLiteral("-of"), QStringLiteral("json"), corpusFile(file)});
    QVERIFY2(probe.finished && probe.exitCode == 0, qPrintable(describeRun(probe)));
    const QJsonObject report = QJsonDocument::fromJson(probe.out.toUtf8()).object();
    const QJsonArray streams = report.value(QLatin1String("streams")).toArray();
    QCOMPARE(streams.size(), 1);
    qint64 bytes = 0;
    double packetSeconds = 0;
    for (const QJsonValue& value : report.value(QLatin1String("packets")).toArray()) {
        const QJsonObject packet = value.toObject();
        bytes += packet.value(QLatin1String("size")).toString().toLongLong();
        // A packet without a duration adds 0; a sum of 0 then means that none had one.
        packetSeconds += packet.value(QLatin1String("duration_time")).toString().toDouble();
    }
    // The mark is -1 and reaches this point unchanged, so comparing for equality is exact. It is
    // replaced first, since the next test would take it for "not given".
    if (seconds == PacketsOwnSeconds)
        seconds = packetSeconds;
    // Looks for a length in turn: the stream's stated one, the sum of its packets, the file's.
    // Rows for "Duration:" skip the first, because the stated span is the very figure they are
    // meant to check.
    if (seconds <= 0) {
        const std::optional<double> stated =
            secondsOf(streams.first().toObject().value(QLatin1String("duration")));
        // A stated length of 0 (RealAudio's) is none; ffprobe's own for
        // the other rows is the stream's timestamps'.
        seconds = stated && *stated > 0 && caption != QLatin1String("Duration:") ? *stated
                                                                                 : packetSeconds;
        // Packets without durations (TrueHD's in Matroska): the file's.
        if (seconds <= 0) {
            const std::optional<double> file = secondsOf(
                report.value(QLatin1String("format")).toObject().value(QLatin1String("duration")));
            // Still 0 if the file has no length either. That does not matter for the captions
            // handled next and fails the check after them.
            seconds = file ? *file : 0;
        }
    }

    const QString text = valueIn(printed.value(file), section, caption);
    const QJsonObject stream = streams.first().toObject();
    // Sizes, shapes and frame rates need neither bytes nor seconds, so they return before both are
    // required to be above 0.
    if (caption == QLatin1String("Width x Height:")) {
        QCOMPARE(text, QStringLiteral("%1 x %2")
                           .arg(stream.value(QLatin1String("width")).toInt())
                           .arg(stream.value(QLatin1String("height")).toInt()));
        return;
    }
    if (caption == QLatin1String("Aspect Ratio:")) {
        QCOMPARE(text, aspectText(stream));
        return;
    }
    if (caption == QLatin1String("Frame Rate:")) {
        // Only the base rate is asked for in this query, so there is no average to prefer as in
        // frameRateText.
        const auto [num, den] = ratioOf(stream.value(QLatin1String("r_frame_rate")).toString());
        QVERIFY(num > 0 && den > 0);
        QCOMPARE(text, QString::number(double(num) / double(den), 'f', 3));
        return;
    }
    QVERIFY(bytes > 0 && seconds > 0);
    if (caption == QLatin1String("Duration:")) {
        // The tolerance plays no part here: the length rounded down must be the very text shown.
        QCOMPARE(text, QStringLiteral("%1 sec").arg(qint64(std::floor(seconds))));
        return;
    }
    const double truth = double(bytes) * 8 / seconds;
    const auto [shown, rounding] = shownBitRate(text);
    QVERIFY2(shown > 0, qPrintable(text));
    // With a tolerance of 0.03 and a true 200000, the shown rate may be off by 6000 plus its
    // rounding, so "206 kbps" passes and "207 kbps" does not.
    QVERIFY2(
        std::fabs(shown - truth) <= truth * tolerance + rounding,
        qPrintable(QStringLiteral("shown %1, packets %2 bps").arg(text).arg(truth, 0, 'f', 0)));
}

void TestViewer::coverArtIsNoVideo()
{
    for (const char* file : {"with-cover.mp3", "with-cover.mka"}) {
        const QStringList block = printed.value(QLatin1String(file));
        // Asked first, because a file missing from the shared output gives an empty block, which
        // has no video section either.
        QVERIFY2(block.contains(QStringLiteral("Audio stream")), file);
        QVERIFY2(!block.contains(QStringLiteral("Video stream")), file);
    }
}

void TestViewer::controlCharactersInTheName()
{
    // The title shows the tab as a visible placeholder, as the window does.
    const QString shownName = QStringLiteral("tab\u2409here.wav");
    const QStringList block = printed.value(shownName);
    QVERIFY2(!block.isEmpty(), qPrintable(QStringList(printed.keys()).join(QLatin1Char(','))));
    QCOMPARE(block.first(), shownName + TitleSuffix);
    // Apart from the title the two files have to print the same lines, so the tab changes nothing
    // but the name.
    QCOMPARE(block.mid(1), printed.value(NonAsciiName).mid(1));

    // In a window title Qt takes "[*]" for the place of the modified mark and removes it; a name
    // holding those characters must still be shown whole.
    const QStringList marked = printed.value(QStringLiteral("draft[*].wav"));
    QVERIFY2(!marked.isEmpty(), qPrintable(QStringList(printed.keys()).join(QLatin1Char(','))));
    QCOMPARE(marked.first(), QStringLiteral("draft[*].wav") + TitleSuffix);
}

void TestViewer::unreadableFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* tag, const char* file, const char* reason) {
        QTest::newRow(tag) << file << reason;
    };

    row("missing", "bad/missing.mp4", "No such file");
    row("folder", "bad/folder.mp4", "Is a directory");
    row("empty", "bad/empty.mp4", "Empty file");
    row("text", "bad/notes.txt", "Not a media file");
    // The name makes the demuxers try it; by its content it is no media file.
    row("text named .mp4", "bad/text.mp4", "Not a media file");
    row("web page named .mp4", "bad/page.mp4", "Not a media file");
    row("web page named .mkv", "bad/page.mkv", "Not a media file");
    row("web page named .mp3", "bad/page.mp3", "Not a media file");
    // Being opened by a demuxer is not enough: the content has to be recognised as media.
    row("web page named .flac, which its demuxer would open", "bad/page.flac", "Not a media file");
    row("bytes of no container named .ogg", "bad/noise.ogg", "Not a media file");
    row("truncated before its index", "bad/truncated.mp4", "Damaged or truncated");
    row("PNG picture", "bad/still.png", "A still image, not a video or audio file");
    row("JPEG picture", "bad/still.jpg", "A still image, not a video or audio file");
    row("TGA picture, known by its name only", "bad/still.tga",
        "A still image, not a video or audio file");
}

void TestViewer::unreadableFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);

    const QString path = corpusFile(file);
    const Run r = runViewer({QStringLiteral("--print"), path});
    QVERIFY2(r.finished && r.status == QProcess::NormalExit, qPrintable(describeRun(r)));
    // 1 says that a file could not be shown, while 2 is kept for a run that was refused as a
    // whole.
    QCOMPARE(r.exitCode, 1);
    // No dialog full of "Unknown" instead.
    QCOMPARE(r.out, QString());
    // One line that names both the file and what is wrong with it.
    const QStringList lines = r.err.split(QLatin1Char('\n'));
    // Both must be on the same line; a path on one and a reason on another would not tell which
    // file the reason is for.
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.contains(path) && line.contains(reason);
    });
    QVERIFY2(named, qPrintable(r.err));
}

void TestViewer::unreadableAmongReadable()
{
    const QString missing = corpusFile(QStringLiteral("bad/missing.mp4"));
    // The missing file stands between two good ones, so stopping at the first error would lose the
    // last block.
    const Run r = runViewer({QStringLiteral("--print"), corpusFile(QStringLiteral("mono.wav")),
                             missing, corpusFile(QStringLiteral("video-only.mp4"))});
    QVERIFY2(r.finished && r.status == QProcess::NormalExit, qPrintable(describeRun(r)));
    // The files after the bad one are still shown; the status tells of it.
    QCOMPARE(r.exitCode, 1);
    // The keys come sorted by name, which here agrees with the order of the arguments; this checks
    // which files were printed, not in what order.
    QCOMPARE(QStringList(blocksOf(r.out).keys()),
             (QStringList{QStringLiteral("mono.wav"), QStringLiteral("video-only.mp4")}));
    QVERIFY2(r.err.contains(missing), qPrintable(r.err));
}

// Offscreen there is nobody to close a dialog or a message box: without
// --print or --screenshot the viewer says so and ends, whatever the file.
void TestViewer::offscreenWithoutOptionsDoesNotWait_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("readable") << QStringLiteral("video-only.mp4");
    QTest::newRow("unreadable") << QStringLiteral("bad/empty.mp4");
}

void TestViewer::offscreenWithoutOptionsDoesNotWait()
{
    QFETCH(QString, file);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set here and not inherited, so that the case is the same on a desktop and on a machine
    // without one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run r = runViewer({corpusFile(file)}, environment);
    QVERIFY2(r.finished && r.status == QProcess::NormalExit, qPrintable(describeRun(r)));
    // The unreadable file must give 2 as well, not the 1 it gets with --print: the run is refused
    // whatever the file is like.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("--print")), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TestViewer::screenshot()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("dialog.png"));
    const QString file = corpusFile(QStringLiteral("h264-aac.mp4"));
    const Run r = runViewer({QStringLiteral("--screenshot"), picture, file});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(describeRun(r)));
    // Without --print a run that only saves pictures writes no text.
    QCOMPARE(r.out, QString());

    QImage image;
    // The format is named, so a file that only has the right extension does not load.
    QVERIFY(image.load(picture, "PNG"));
    // Measured in this process on the same file; a size written into the test would depend on the
    // fonts of the machine.
    const QSize size = dialogSizeFor(file);
    QVERIFY(size.isValid());
    QCOMPARE(image.size(), size);
    // A dialog, not an empty canvas of its size.
    QSet<QRgb> colours;
    // Looks at every third pixel both ways and stops after the first row that brings the number to
    // three. A blank canvas has one colour and is searched to its end.
    for (int y = 0; y < image.height() && colours.size() < 3; y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY(colours.size() >= 3);
}

void TestViewer::screenshotsOfSeveralFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList files{corpusFile(QStringLiteral("h264-aac.mp4")),
                            corpusFile(QStringLiteral("mono.wav")),
                            corpusFile(QStringLiteral("video-only.mp4"))};
    const Run r = runViewer(QStringList{QStringLiteral("--print"), QStringLiteral("--screenshot"),
                                        dir.filePath(QStringLiteral("shot.png"))} +
                            files);
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(describeRun(r)));
    QCOMPARE(blocksOf(r.out).size(), files.size());

    const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // The whole folder is compared: "shot.png" itself must not be there, nor any other file beside
    // the three numbered ones.
    QCOMPARE(written, (QStringList{QStringLiteral("shot-1.png"), QStringLiteral("shot-2.png"),
                                   QStringLiteral("shot-3.png")}));
    // Each picture is of its own file's dialog; they differ in shape.
    for (int i = 0; i < files.size(); ++i) {
        // The names in order of number belong to the files in order of argument, which holds for a
        // sort by name while the numbers have a single digit.
        const QImage image(dir.filePath(written.at(i)), "PNG");
        QCOMPARE(image.size(), dialogSizeFor(files.at(i)));
    }
    // Gives the loop above its force: if all dialogs had the same size, pictures saved under the
    // wrong number would pass.
    QVERIFY(QImage(dir.filePath(written.at(0))).size() !=
            QImage(dir.filePath(written.at(1))).size());
}

void TestViewer::screenshotThatCannotBeSaved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder in this path does not exist, which makes the saving fail though the file itself
    // can be read.
    const QString picture = dir.filePath(QStringLiteral("no-such-folder/dialog.png"));
    const Run r = runViewer(
        {QStringLiteral("--screenshot"), picture, corpusFile(QStringLiteral("mono.wav"))});
    QVERIFY2(r.finished && r.status == QProcess::NormalExit, qPrintable(describeRun(r)));
    QCOMPARE(r.exitCode, 1);
    // The message has to name the picture that was not saved; the media file is not at fault here.
    QVERIFY2(r.err.contains(picture), qPrintable(r.err));
}

void TestViewer::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const auto row = [](const char* tag, const char* argument, int status, const char* out,
                        const char* err) {
        QTest::newRow(tag) << QStringList{QLatin1String(argument)} << status << out << err;
    };

    row("help", "--help", 0, "--screenshot", "");
    row("version", "--version", 0, ZENTIQ_VERSION, "");
    // An option without a file is an error of usage and gets 2, the same status as a refused run.
    row("no file", "--print", 2, "", "no file given");
}

void TestViewer::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run r = runViewer(arguments);
    QVERIFY2(r.finished && r.status == QProcess::NormalExit, qPrintable(describeRun(r)));
    QCOMPARE(r.exitCode, status);
    // An empty expectation means that nothing may be printed; otherwise it is enough that the text
    // occurs somewhere.
    QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.contains(out), qPrintable(r.out));
    // An empty expectation is contained in any text, so the help and version rows ask nothing of
    // the error output.
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
}

void TestViewer::noDisplay()
{
    const QString file = corpusFile(QStringLiteral("mono.wav"));
    // A plain run would have to open a dialog. Without a display it must end by itself and name
    // the two options that work without one.
    const Run refused = runViewer({file}, withoutDisplay());
    QVERIFY2(refused.finished && refused.status == QProcess::NormalExit,
             qPrintable(describeRun(refused)));
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains(QLatin1String("--print")) &&
                 refused.err.contains(QLatin1String("--screenshot")),
             qPrintable(refused.err));

    // Printing needs no display.
    const Run printing = runViewer({QStringLiteral("--print"), file}, withoutDisplay());
    QVERIFY2(printing.finished && printing.exitCode == 0, qPrintable(describeRun(printing)));
    // Compared with the block of the shared run, so the text may not depend on whether there is a
    // display.
    QCOMPARE(blocksOf(printing.out).value(QStringLiteral("mono.wav")),
             printed.value(QStringLiteral("mono.wav")));
}

// Makes a QApplication and not just a core one, since dialogSizeFor shows real dialogs in this
// process.
QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"

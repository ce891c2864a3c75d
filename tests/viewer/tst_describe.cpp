// describe() against values a damaged or hostile file can declare, built by
// hand: what reaches the screen must be true or "Unknown", never a number
// made up by an overflow, a division or a sentinel taken for a value. The
// description goes through the real dialog, since the shown text is what
// matters.
#include <zentiq/mediaprobe/describe.h>

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/property.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <functional>

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodec;
using Zentiq::Conf::IFormatCodecAudio;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Gui::FileInfoDialog;
using namespace Zentiq::MediaProbe;

// Checks how probed values become shown text, using containers built in memory instead of files.
// Row functions start from one sane container, change it and hand it through the test data to the
// slot of the same name, which needs the struct to be a metatype. One slot shows the description
// in a dialog and reads the labels back, while the others check the streams taken, the format id
// and the duration tag parser without a window.
Q_DECLARE_METATYPE(ProbeContainer)

namespace {

using Texts = QMap<QString, QString>;

// Object names of the dialog's labels. Each must exist there as a QLabel, because the lookup in
// shownTexts() uses the result without a null check. A row's label column must be one of these
// names too, or its text reads as empty.
const char* const valueLabels[] = {
    "fileFormatValue",    "videoCodecValue",   "frameSizeValue",     "aspectRatioValue",
    "videoDurationValue", "videoBitRateValue", "frameRateValue",     "audioCodecValue",
    "audioChannelsValue", "audioBitRateValue", "audioDurationValue", "sampleRateValue",
};

// Container durations count in microseconds. The two sentinels below follow from 4294967295, the
// largest 32-bit number: times 1000 for milliseconds, times 8 for bytes.
constexpr std::int64_t Second = 1000000;
// A 32-bit count of milliseconds at its all-ones "unknown", as microseconds.
constexpr std::int64_t AllOnesMilliseconds = 4294967295000;
// A 32-bit count of bytes per second at its all-ones "unknown", as bits.
constexpr std::int64_t AllOnesByteRate = 34359738360;

// Ten seconds of PAL video with stereo sound, every value sane, in Matroska:
// each row below spoils one thing.
ProbeContainer saneFile()
{
    ProbeStream video;
    video.type = ProbeMediaType::Video;
    video.codecName = "h264";
    video.width = 720;
    video.height = 576;
    video.averageFrameRate = {25, 1};
    video.realFrameRate = {25, 1};
    video.sampleAspect = {1, 1};
    video.bitRate = 2000000;
    // In units of the time base below: 250 x 1/25 is 10 seconds, the same length as the
    // container's, so a row must remove or change one of them to tell which was used.
    video.duration = 250;
    video.timeBase = {1, 25};

    ProbeStream audio;
    audio.type = ProbeMediaType::Audio;
    audio.codecName = "aac";
    audio.channels = 2;
    audio.layoutName = "stereo";
    audio.sampleRate = 48000;
    audio.bitRate = 128000;
    // 480000 / 48000 is 10 seconds as well.
    audio.duration = 480000;
    audio.timeBase = {1, 48000};

    ProbeContainer container;
    container.formatName = "matroska,webm";
    container.extension = "mkv";
    container.duration = 10 * Second;
    // The order matters: withVideo() changes index 0 and withAudio() index 1, and rows that take
    // the whole container use the same indexes.
    container.streams = {video, audio};
    return container;
}

// Builds a fresh sane container for each call, so no row sees what another has spoiled.
ProbeContainer withContainer(const std::function<void(ProbeContainer&)>& change)
{
    ProbeContainer container = saneFile();
    change(container);
    return container;
}

ProbeContainer withVideo(const std::function<void(ProbeStream&)>& change)
{
    return withContainer([&](ProbeContainer& container) { change(container.streams[0]); });
}

ProbeContainer withAudio(const std::function<void(ProbeStream&)>& change)
{
    return withContainer([&](ProbeContainer& container) { change(container.streams[1]); });
}

// The texts of every value label at the dialog's first show.
Texts shownTexts(const boost::intrusive_ptr<const MediaSourceInfo>& info)
{
    Texts texts;
    // Bounds the timer's life. Should Show() return without having run an event loop, the pending
    // call dies with this object and cannot write to texts after the function has ended.
    QObject context;
    // Armed before Show(), which blocks in the dialog's own event loop; the zero timer then fires
    // inside that loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, &context, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Leaves the map empty, which the caller takes as a dialog that never came.
        if (dialog == nullptr)
            return;
        for (const char* name : valueLabels)
            texts.insert(QLatin1String(name), dialog->findChild<QLabel*>(name)->text());
        // Ends the modal loop, so that Show() returns and the collected texts can be handed back.
        dialog->close();
    });
    FileInfoDialog::Show(QStringLiteral("hostile.mkv"), info, nullptr);
    return texts;
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. The class is declared in a source
// file, so the moc output has to be included at the end.
class TestDescribe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownValues_data();
    void shownValues();
    void streamsTaken_data();
    void streamsTaken();
    void formatIds_data();
    void formatIds();
    void durationTags_data();
    void durationTags();
};

// Each row names one label and the exact text it must show. Rows that expect "Unknown" often
// remove the other sources of the value as well, since a fallback would otherwise supply a good
// one.
void TestDescribe::shownValues_data()
{
    QTest::addColumn<ProbeContainer>("container");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    const QString unknown = QStringLiteral("Unknown");

    QTest::newRow("sane file: video duration") << saneFile() << "videoDurationValue"
                                               << "10 sec";
    QTest::newRow("sane file: audio bitrate") << saneFile() << "audioBitRateValue"
                                              << "128 kbps";

    // Durations.
    QTest::newRow("no stream duration: the container's")
        << withVideo([](ProbeStream& s) { s.duration = NoValue; }) << "videoDurationValue"
        << "10 sec";
    // The video stream still has its 10 seconds here, so the audio label also shows that a length
    // is not borrowed from another stream.
    QTest::newRow("no duration anywhere") << withContainer([](ProbeContainer& c) {
        c.duration = NoValue;
        c.streams[1].duration = NoValue;
    }) << "audioDurationValue" << unknown;
    // Gives 4 and not 10, so the tag wins over the container. The half second is cut, not rounded
    // up.
    QTest::newRow("duration tag before the container's") << withVideo([](ProbeStream& s) {
        s.duration = NoValue;
        s.tags["DURATION"] = "00:00:04.500000000";
    }) << "videoDurationValue"
                                                         << "4 sec";
    QTest::newRow("unreadable duration tag: the container's") << withVideo([](ProbeStream& s) {
        s.duration = NoValue;
        s.tags["DURATION"] = "4.5 seconds";
    }) << "videoDurationValue"
                                                              << "10 sec";
    // With the stream's own duration gone the container's would be used. Taken at face value it
    // would be 4294967 seconds, nearly 50 days.
    QTest::newRow("all-ones milliseconds, video") << withContainer([](ProbeContainer& c) {
        c.duration = AllOnesMilliseconds;
        c.streams[0].duration = NoValue;
    }) << "videoDurationValue" << unknown;
    // The same span, reached through a stream's time base: 4294967295 x 1/1000 seconds. The
    // container still says 10 seconds, yet "Unknown" is expected and not that fallback.
    QTest::newRow("all-ones milliseconds, audio") << withAudio([](ProbeStream& s) {
        s.duration = 4294967295;
        s.timeBase = {1, 1000};
    }) << "audioDurationValue" << unknown;
    // The product of value and time base is far beyond 64 bits, and the container has no duration
    // to fall back on.
    QTest::newRow("duration overflowing microseconds") << withContainer([](ProbeContainer& c) {
        c.duration = NoValue;
        c.streams[0].duration = INT64_MAX;
        c.streams[0].timeBase = {INT64_MAX, 1};
    }) << "videoDurationValue" << unknown;
    QTest::newRow("negative duration") << withContainer([](ProbeContainer& c) {
        c.duration = -5 * Second;
        c.streams[1].duration = -1;
    }) << "audioDurationValue" << unknown;
    // The stream's 250 units would have to be divided by zero to become seconds.
    QTest::newRow("time base 0/0") << withContainer([](ProbeContainer& c) {
        c.duration = NoValue;
        c.streams[0].timeBase = {0, 0};
    }) << "videoDurationValue" << unknown;

    // Frame rates.
    QTest::newRow("average rate over base rate") << withVideo([](ProbeStream& s) {
        // 625 / 73 is 8.5616, shown as 8.562, while the base rate stays at 25.
        s.averageFrameRate = {625, 73};
    }) << "frameRateValue"
                                                 << "8.562";
    QTest::newRow("no average: base rate") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {0, 0};
    }) << "frameRateValue"
                                           << "25.000";
    QTest::newRow("rates 0/0") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {0, 0};
        s.realFrameRate = {0, 0};
    }) << "frameRateValue" << unknown;
    // 1 / 512 is 0.00195, which still rounds to a figure other than zero and so is shown.
    QTest::newRow("rate 1/512") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {1, 512};
    }) << "frameRateValue"
                                << "0.002";
    // One frame in a million seconds would round to 0.000, which reads as a rate of nothing. The
    // base rate is zero too, so no fallback can hide the result.
    QTest::newRow("rate that would show as 0.000") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {1, 1000000};
        s.realFrameRate = {0, 1};
    }) << "frameRateValue" << unknown;
    QTest::newRow("time base taken for a rate") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {INT64_MAX, 1};
        s.realFrameRate = {0, 0};
    }) << "frameRateValue" << unknown;
    // Puts the minus sign once in the numerator and once in the denominator, so both terms have to
    // be checked.
    QTest::newRow("negative rate") << withVideo([](ProbeStream& s) {
        s.averageFrameRate = {-25, 1};
        s.realFrameRate = {25, -1};
    }) << "frameRateValue" << unknown;

    // Shape of the picture.
    QTest::newRow("pixel aspect 0/1 is square") << withVideo([](ProbeStream& s) {
        // With square pixels the shape is that of the frame: 720 x 576 divided by 144 is 5 : 4.
        s.sampleAspect = {0, 1};
    }) << "aspectRatioValue"
                                                << "5 : 4";
    // (720 x 64) : (576 x 45) is 46080 : 25920, and dividing by 2880 gives 16 : 9.
    QTest::newRow("anamorphic PAL") << withVideo([](ProbeStream& s) {
        s.sampleAspect = {64, 45};
    }) << "aspectRatioValue"
                                    << "16 : 9";
    // (1440 x 4) : (1080 x 3) is 5760 : 3240, again 16 : 9.
    QTest::newRow("anamorphic 1440 x 1080") << withVideo([](ProbeStream& s) {
        s.width = 1440;
        s.height = 1080;
        s.sampleAspect = {4, 3};
    }) << "aspectRatioValue"
                                            << "16 : 9";
    // One past the largest int. Narrowed without a check, it would usually turn negative.
    QTest::newRow("width beyond int: no size")
        << withVideo([](ProbeStream& s) { s.width = std::int64_t(INT_MAX) + 1; })
        << "frameSizeValue" << unknown;
    // The low 32 bits of this height are all zero, so a narrowed copy would become a zero divisor
    // in the aspect ratio.
    QTest::newRow("height beyond int: no shape")
        << withVideo([](ProbeStream& s) { s.height = std::int64_t(1) << 32; }) << "aspectRatioValue"
        << unknown;
    QTest::newRow("negative width")
        << withVideo([](ProbeStream& s) { s.width = -720; }) << "frameSizeValue" << unknown;
    // The other side of the limit: INT_MAX itself is a size and must be shown in full.
    QTest::newRow("widest int frame") << withVideo([](ProbeStream& s) {
        s.width = INT_MAX;
        s.height = 1;
    }) << "frameSizeValue"
                                      << "2147483647 x 1";

    // Bitrates.
    QTest::newRow("video bitrate unknown")
        << withVideo([](ProbeStream& s) { s.bitRate = 0; }) << "videoBitRateValue" << unknown;
    QTest::newRow("negative bitrate")
        << withVideo([](ProbeStream& s) { s.bitRate = -1; }) << "videoBitRateValue" << unknown;
    QTest::newRow("bitrate from a tag") << withVideo([](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS"] = "1534000";
    }) << "videoBitRateValue"
                                        << "1.5 Mbps";
    // A reader that stops at the first letter would take "128k" for 128 bits per second. The whole
    // text has to be a number.
    QTest::newRow("bitrate tag not a number") << withAudio([](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS-eng"] = "128k";
    }) << "audioBitRateValue" << unknown;
    QTest::newRow("all-ones byte rate, video")
        << withVideo([](ProbeStream& s) { s.bitRate = AllOnesByteRate; }) << "videoBitRateValue"
        << unknown;
    QTest::newRow("all-ones byte rate, audio")
        << withAudio([](ProbeStream& s) { s.bitRate = AllOnesByteRate; }) << "audioBitRateValue"
        << unknown;
    QTest::newRow("all-ones byte rate in a tag") << withAudio([](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS"] = "34359738360";
    }) << "audioBitRateValue" << unknown;
    // Without channels and a sample rate there is nothing to judge the bitrate against, so the
    // sentinel must be known by itself.
    QTest::newRow("all-ones byte rate, nothing else known") << withAudio([](ProbeStream& s) {
        s.bitRate = AllOnesByteRate;
        s.channels = 0;
        s.sampleRate = 0;
    }) << "audioBitRateValue" << unknown;
    // A real rate may be very high: this one is about a third of the all-ones value and must not
    // be thrown out with it.
    QTest::newRow("uncompressed 4K video") << withVideo([](ProbeStream& s) {
        s.codecName = "v210";
        s.width = 3840;
        s.height = 2160;
        s.averageFrameRate = {60, 1};
        s.bitRate = 10616832000;
    }) << "videoBitRateValue"
                                           << "10616.8 Mbps";
    // 48000 samples x 2 channels x 16 bits is 1536000 bits per second, shown as 1.5 Mbps whatever
    // the header claims.
    QTest::newRow("PCM: the product, not the header") << withAudio([](ProbeStream& s) {
        s.codecName = "pcm_s16le";
        s.bitsPerSample = 16;
        s.bitRate = AllOnesByteRate;
    }) << "audioBitRateValue"
                                                      << "1.5 Mbps";
    // The product would be 0 here and the header offers nothing either.
    QTest::newRow("PCM without a sample rate") << withAudio([](ProbeStream& s) {
        s.codecName = "pcm_s16le";
        s.bitsPerSample = 16;
        s.sampleRate = 0;
        s.bitRate = 0;
    }) << "audioBitRateValue" << unknown;

    // Channels.
    QTest::newRow("no channels") << withAudio([](ProbeStream& s) {
        s.channels = 0;
        s.layoutName.clear();
    }) << "audioChannelsValue" << unknown;
    // 65535, the largest 16-bit number, is taken as no value, even though the layout name agrees
    // with it.
    QTest::newRow("65535 channels") << withAudio([](ProbeStream& s) {
        s.channels = 65535;
        s.layoutName = "65535 channels";
    }) << "audioChannelsValue" << unknown;
    QTest::newRow("5.1") << withAudio([](ProbeStream& s) {
        s.channels = 6;
        s.layoutName = "5.1";
    }) << "audioChannelsValue"
                         << "6";
    QTest::newRow("3 channels, no named layout") << withAudio([](ProbeStream& s) {
        s.channels = 3;
        s.layoutName = "3 channels";
    }) << "audioChannelsValue"
                                                 << "3";
    // An unfamiliar layout name must not cost the label its value: the count of 10 is enough.
    QTest::newRow("layout name the table lacks") << withAudio([](ProbeStream& s) {
        s.channels = 10;
        s.layoutName = "5.1.4(custom)";
    }) << "audioChannelsValue"
                                                 << "10";
    // When the two disagree, the count is shown and not the six channels the name stands for.
    QTest::newRow("layout name disagreeing with the count") << withAudio([](ProbeStream& s) {
        s.channels = 2;
        s.layoutName = "5.1";
    }) << "audioChannelsValue"
                                                            << "2";

    // Sample rates.
    QTest::newRow("sample rate 0")
        << withAudio([](ProbeStream& s) { s.sampleRate = 0; }) << "sampleRateValue" << unknown;
    QTest::newRow("sample rate 2147483647")
        << withAudio([](ProbeStream& s) { s.sampleRate = INT_MAX; }) << "sampleRateValue"
        << unknown;
    QTest::newRow("sample rate 44.1 kHz")
        << withAudio([](ProbeStream& s) { s.sampleRate = 44100; }) << "sampleRateValue"
        << "44.1 kHz";
}

void TestDescribe::shownValues()
{
    QFETCH(ProbeContainer, container);
    QFETCH(QString, label);
    QFETCH(QString, expected);

    const ProbeResult result = describe(container);
    QVERIFY2(result.ok(), result.error.c_str());
    const Texts texts = shownTexts(result.info);
    // No texts means no dialog was found, which would otherwise show up as a puzzling comparison
    // with an empty string.
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.value(label), expected);

    // Whatever the row spoiled, nothing else on screen may have gone wrong.
    static const QRegularExpression unsound(QStringLiteral("nan|inf|-\\d|\\d{16}"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Goes over all twelve labels, not just the row's own. The pattern catches "nan", "inf", a
    // minus before a digit, and runs of 16 digits, such as INT64_MAX with its 19; the ten digits
    // of the widest frame pass.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QVERIFY2(!unsound.match(*it).hasMatch(), qPrintable(it.key() + QStringLiteral(": ") + *it));
}

void TestDescribe::streamsTaken_data()
{
    QTest::addColumn<ProbeContainer>("container");
    QTest::addColumn<QStringList>("kinds");

    const QString video = QString::fromStdString(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    const QString audio = QString::fromStdString(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);

    QTest::newRow("video and audio") << saneFile() << QStringList{video, audio};
    // The stream keeps its video type and codec; the picture flag alone takes it out.
    QTest::newRow("cover art is no video")
        << withVideo([](ProbeStream& s) { s.attachedPicture = true; }) << QStringList{audio};
    // The extra stream keeps its default type and goes in front, so the streams behind it must be
    // found by kind and not by position.
    QTest::newRow("other kinds left out") << withContainer([](ProbeContainer& c) {
        ProbeStream subtitles;
        subtitles.codecName = "subrip";
        c.streams.insert(c.streams.begin(), subtitles);
    }) << QStringList{video, audio};
}

void TestDescribe::streamsTaken()
{
    QFETCH(ProbeContainer, container);
    QFETCH(QStringList, kinds);

    const ProbeResult result = describe(container);
    QVERIFY(result.ok());
    QStringList described;
    // Collects the kinds in the order of the description, so the comparison covers order as well
    // as number.
    for (unsigned int i = 0; i < result.info->GetStreamCount(); ++i)
        described.append(QString::fromStdString(result.info->GetStreamCodecInfo(i).Name()));
    QCOMPARE(described, kinds);
}

void TestDescribe::formatIds_data()
{
    QTest::addColumn<QString>("demuxer");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QStringList>("codecs");
    QTest::addColumn<QString>("id");

    const QString iso = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    const QString matroska = QStringLiteral("matroska,webm");

    QTest::newRow("MP4 brand") << iso << "mp4"
                               << "isom" << QStringList{"h264"} << "mp4";
    // The brand decides against the extension here, and the next row does the same in the other
    // direction.
    QTest::newRow("MP4 brand, any extension") << iso << "mov"
                                              << "mp42" << QStringList{"h264"} << "mp4";
    // The brand is four characters long, so the two trailing spaces belong to it.
    QTest::newRow("QuickTime brand") << iso << "mp4"
                                     << "qt  " << QStringList{"h264"} << "mov";
    QTest::newRow("audio brand") << iso << "m4a"
                                 << "M4A " << QStringList{"aac"} << "m4a";
    QTest::newRow("3GPP brand") << iso << "3gp"
                                << "3gp4" << QStringList{"h263"} << "3gp";
    QTest::newRow("no brand: classic QuickTime") << iso << "mov"
                                                 << "" << QStringList{"mjpeg"} << "mov";
    QTest::newRow("no brand, .mp4") << iso << "mp4"
                                    << "" << QStringList{"h264"} << "mp4";
    QTest::newRow(".webm with WebM codecs") << matroska << "webm"
                                            << "" << QStringList{"vp9", "opus"} << "webm";
    // The .webm extension is not enough: codecs outside WebM make the file Matroska. The next row
    // has it the other way round, with fitting codecs but another extension.
    QTest::newRow(".webm with other codecs") << matroska << "webm"
                                             << "" << QStringList{"h264", "aac"} << "matroska";
    QTest::newRow(".mkv with WebM codecs") << matroska << "mkv"
                                           << "" << QStringList{"vp8", "vorbis"} << "matroska";
    QTest::newRow("single-container demuxer") << "mpegts"
                                              << "ts"
                                              << "" << QStringList{"mpeg2video"} << "mpegts";
    QTest::newRow("first alias") << "mp3,mp2"
                                 << "mp3"
                                 << "" << QStringList{"mp3"} << "mp3";
}

void TestDescribe::formatIds()
{
    QFETCH(QString, demuxer);
    QFETCH(QString, extension);
    QFETCH(QString, brand);
    QFETCH(QStringList, codecs);
    QFETCH(QString, id);

    ProbeContainer container;
    container.formatName = demuxer.toStdString();
    container.extension = extension.toStdString();
    // Adds the tag only for a row with a brand, so the rows without one test a missing key and not
    // an empty value.
    if (!brand.isEmpty())
        container.tags["major_brand"] = brand.toStdString();
    for (const QString& codec : codecs) {
        ProbeStream stream;
        // Given to audio codecs such as "opus" as well, so the expected ids have to come from the
        // codec names.
        stream.type = ProbeMediaType::Video;
        stream.codecName = codec.toStdString();
        container.streams.push_back(stream);
    }
    QCOMPARE(QString::fromStdString(formatIdOf(container)), id);
}

void TestDescribe::durationTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("microseconds");

    QTest::newRow("Matroska muxer's form") << "00:00:03.000000000" << qint64(3 * Second);
    // 3600 + 120 + 3.5 seconds is 3723.5 seconds, or 3723500000 microseconds.
    QTest::newRow("hours, minutes, fraction") << "1:02:03.5" << qint64(3723500000);
    QTest::newRow("no fraction") << "00:01:00" << qint64(60 * Second);
    // The last three digits are dropped: 123456.789 becomes 123456, not 123457.
    QTest::newRow("nanoseconds cut to microseconds") << "00:00:00.123456789" << qint64(123456);
    // 59:59.999999 adds 3599999999 microseconds, and the sum of about 3.6 x 10^18 fits a signed
    // 64-bit number.
    QTest::newRow("most hours") << "999999999:59:59.999999"
                                << qint64(999999999) * 3600 * Second + 3599999999;
    // Refused although this many microseconds would still fit 64 bits, so the limit lies on the
    // hours.
    QTest::newRow("too many hours") << "1000000000:00:00" << qint64(NoValue);
    QTest::newRow("minutes past 59") << "00:60:00" << qint64(NoValue);
    QTest::newRow("one-digit minutes") << "0:1:00" << qint64(NoValue);
    QTest::newRow("dot without digits") << "00:00:01." << qint64(NoValue);
    QTest::newRow("trailing text") << "00:00:01.5 s" << qint64(NoValue);
    QTest::newRow("negative") << "-00:00:01" << qint64(NoValue);
    QTest::newRow("empty") << "" << qint64(NoValue);
}

void TestDescribe::durationTags()
{
    QFETCH(QString, text);
    QFETCH(qint64, microseconds);
    // The cast gives both sides one type, which QCOMPARE needs: std::int64_t and qint64 can be
    // different types of the same size.
    QCOMPARE(qint64(parseDurationTag(text.toStdString())), microseconds);
}

QTEST_MAIN(TestDescribe)
#include "tst_describe.moc"

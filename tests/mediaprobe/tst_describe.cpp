// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// describe() against values a damaged or hostile file can declare, built by
// hand: what reaches the screen must be true or "Unknown", never a number
// made up by an overflow, a division or a sentinel taken for a value. The
// description goes through the real dialog, since the shown text is what
// matters.
#include "describe.h"
#include "modalcloser.h"
#include "names/tagkeys.h"

#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/core/property.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

extern "C" {
#include <libavutil/dict.h>
}

#include <climits>
#include <cstdint>
#include <functional>

using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodec;
using Zentiq::Conf::IFormatCodecAudio;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Gui::FileInfoDialog;
using namespace Zentiq::MediaProbe;

// Makes the type known to Qt's metatype system, so that a whole container can be a QTest column
// for addColumn and QFETCH. The macro has to stand at global scope, which is why it comes before
// the unnamed namespace.
Q_DECLARE_METATYPE(ProbeContainer)

namespace {

using Texts = QMap<QString, QString>;

// Object names of the labels in the dialog. shownTexts uses the label found under each name
// straight away, so a label renamed in the dialog has to be renamed here too. All of them are read
// for each row, not only the label the row is about.
const char* const valueLabels[] = {
    "fileFormatValue",    "videoCodecValue",   "frameSizeValue",     "aspectRatioValue",
    "videoDurationValue", "videoBitRateValue", "frameRateValue",     "audioCodecValue",
    "audioChannelsValue", "audioBitRateValue", "audioDurationValue", "sampleRateValue",
};

// The container's duration and the parsed duration tags count in microseconds, so ten seconds are
// 10 * Second, or 10000000.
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
    // With the audio's 128000 this makes 2128000 bits a second, the figure from which the rows on
    // file size and sampled packets build their numbers.
    video.bitRate = 2000000;
    // Counted in ticks of the time base: 250 ticks of 1/25 s are 10 s, as long as the container
    // says.
    video.duration = 250;
    video.timeBase = {1, 25};

    ProbeStream audio;
    audio.type = ProbeMediaType::Audio;
    audio.codecName = "aac";
    audio.channels = 2;
    audio.layoutName = "stereo";
    audio.sampleRate = 48000;
    audio.bitRate = 128000;
    // 480000 ticks of 1/48000 s are 10 s again, so any other duration on screen comes from what a
    // row changed.
    audio.duration = 480000;
    audio.timeBase = {1, 48000};

    ProbeContainer container;
    container.formatName = "matroska,webm";
    container.extension = "mkv";
    container.duration = 10 * Second;
    // The order is relied on: withVideo changes stream 0 and withAudio stream 1, and rows that
    // take the whole container use the same indexes.
    container.streams = {video, audio};
    return container;
}

// Applies the change to a fresh sane file, so no row sees what another one spoiled.
ProbeContainer withContainer(const std::function<void(ProbeContainer&)>& change)
{
    ProbeContainer container = saneFile();
    change(container);
    return container;
}

// The change gets a reference into the container's own list, so what it writes stays in the
// container returned.
ProbeContainer withVideo(const std::function<void(ProbeStream&)>& change)
{
    return withContainer([&](ProbeContainer& container) { change(container.streams[0]); });
}

ProbeContainer withAudio(const std::function<void(ProbeStream&)>& change)
{
    return withContainer([&](ProbeContainer& container) { change(container.streams[1]); });
}

// Writes a NAL unit's syntax, bits most significant first, and gives the
// unit in Annex B form: a start code, the payload with its stop bit and with
// an emulation-prevention byte wherever it would show a start code.
class NalWriter
{
public:
    // Appends the lowest count bits of value, highest first: bits(5, 3) writes 1, 0, 1. A count of
    // 0 writes nothing, which ue relies on for the value 0. The writer itself is returned, so that
    // calls chain in the order of the syntax.
    NalWriter& bits(std::uint64_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            written.push_back(((value >> i) & 1u) != 0);
        return *this;
    }
    NalWriter& flag(bool value) { return bits(value ? 1 : 0, 1); }
    // Exp-Golomb: as many zeros as value + 1 has bits after its first, then value + 1.
    NalWriter& ue(std::uint64_t value)
    {
        // For the value 4, value + 1 is 5, binary 101. The loop stops at length 2, since 5 >> 3 is
        // 0, and the code is two zeros and then 101: 00101. The value 0 gives length 0 and the
        // single bit 1.
        int length = 0;
        while ((value + 1) >> (length + 1) != 0)
            ++length;
        return bits(0, length).bits(value + 1, length + 1);
    }

    // Works on a copy of the bits, so the writer is left without stop bit or padding and could
    // still be added to.
    std::vector<std::uint8_t> annexB() const
    {
        // The stop bit is added even where the bits already fill whole bytes; such a unit gains a
        // last byte 0x80. After the zeros that follow it the length is a multiple of 8, so the
        // loop below can take eight bits at a time without passing the end.
        std::vector<bool> payload = written;
        payload.push_back(true);
        while (payload.size() % 8 != 0)
            payload.push_back(false);
        // The start code goes in before the loop and is not counted in zeros: its bytes must stay
        // as they are, and only the payload is escaped.
        std::vector<std::uint8_t> unit{0, 0, 0, 1};
        // Zero bytes written in a row just before the current one.
        int zeros = 0;
        for (std::size_t at = 0; at < payload.size(); at += 8) {
            std::uint8_t byte = 0;
            for (std::size_t i = 0; i < 8; ++i)
                byte = std::uint8_t((byte << 1) | (payload[at + i] ? 1 : 0));
            // After two zero bytes, a byte from 0 to 3 could be read as part of a start code or as
            // an escape, so a 3 goes in between: 00 00 01 becomes 00 00 03 01. The count starts
            // again from there, and four zero bytes become 00 00 03 00 00.
            if (zeros >= 2 && byte <= 3) {
                unit.push_back(3);
                zeros = 0;
            }
            unit.push_back(byte);
            // Counted after the byte is written, so that a zero which needed an escape is itself
            // the first of a new run.
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return unit;
    }

private:
    // One element per bit, in the order written, without start code, stop bit or escapes; those
    // exist only in what annexB returns.
    std::vector<bool> written;
};

// HEVC's general profile, tier and level, of one sub-layer: Main, level 4.
void hevcProfileTierLevel(NalWriter& w)
{
    // The fields add up to 96 bits, twelve whole bytes, and stand in the same form in the video
    // and the sequence parameter set. A bit too many or too few here would shift everything
    // written after it, the frame size and the timing included.
    w.bits(0, 2).flag(false).bits(1, 5);             // profile space, main tier, Main
    // Flags counted from the highest bit: 0x6 is binary 0110, which sets the flags numbered 1 and
    // 2.
    w.bits(0x60000000, 32);                          // compatible with Main and Main 10
    w.flag(true).flag(false).flag(false).flag(true); // progressive frames only
    // The level is written as thirty times its number, so 120 is level 4.
    w.bits(0, 44).bits(120, 8);
}

// An HEVC video parameter set of one layer and sub-layer, with a timing of
// timeScale / unitsInTick pictures a second, or none where unitsInTick is 0.
std::vector<std::uint8_t> hevcVps(std::uint32_t unitsInTick, std::uint32_t timeScale)
{
    // No field carries its name or length, so a reader finds the timing only by going through
    // everything before it. The order and the width of each write are therefore what makes the set
    // readable.
    NalWriter w;
    // The unit's type sits above the lowest bit of the first byte, which belongs to the layer id;
    // hence the shift, 32 << 1 being 0x40.
    w.bits(32 << 1, 8).bits(1, 8);                 // NAL header: VPS, layer 0, temporal id 1
    w.bits(0, 4).flag(true).flag(true).bits(0, 6); // id, base layer inside, one layer
    // The number of sub-layers is written less one, so 0 stands for one.
    w.bits(0, 3).flag(true).bits(0xffff, 16);      // one sub-layer, nested, reserved
    hevcProfileTierLevel(w);
    // One group of three numbers is enough, as there is a single sub-layer.
    w.flag(true).ue(4).ue(0).ue(0); // buffering and reordering
    w.bits(0, 6).ue(0);             // highest layer id, one layer set
    // The flag and the fields it announces hang on the same test. A flag set without its fields
    // would make a reader take the bits that follow for a timing.
    w.flag(unitsInTick != 0);
    // The tick comes first, then the scale: hevcVps(1, 25) is 25 / 1 pictures a second, while
    // hevcVps(0, 0) writes no timing at all.
    if (unitsInTick != 0)
        w.bits(unitsInTick, 32).bits(timeScale, 32).flag(false).ue(0); // no HRD
    w.flag(false);                                                     // no extension
    return w.annexB();
}

// The defaults give a 4:2:0 sequence of 1920 x 1088 with no window and no timing. A row sets only
// the fields it is about and hands the result to hevcSps.
struct HevcSequence
{
    // Written as it stands into the set: 2 is 4:2:2 and 3 is 4:4:4. It also decides how many luma
    // samples one step of the window's offsets is worth.
    std::uint64_t chromaFormat = 1; // 4:2:0
    std::uint64_t width = 1920;
    // The size as coded, before the window is taken off. It is eight lines more than 1080, which
    // the cropped rows remove.
    std::uint64_t height = 1088;
    // The conformance window's offsets, in the units of its chroma format.
    std::uint64_t cropRight = 0;
    // Only the right and bottom offsets can be set; hevcSps writes 0 for left and top. With both
    // at 0 it writes no window.
    std::uint64_t cropBottom = 0;
    // A VUI with a timing of timeScale / unitsInTick; none where 0.
    std::uint32_t unitsInTick = 0;
    // Read only where unitsInTick is not 0. 30000 over 1001 gives 29.970 pictures a second.
    std::uint32_t timeScale = 0;
};

// An HEVC sequence parameter set of one sub-layer, 8 bits a sample, with
// no reference picture sets, and a VUI only for a timing.
std::vector<std::uint8_t> hevcSps(const HevcSequence& sequence)
{
    // As in hevcVps, the order of the writes is the syntax. The parts that are optional depend on
    // the chroma format, the window and the timing.
    NalWriter w;
    // Type 33 above the layer id's top bit makes the first byte 0x42.
    w.bits(33 << 1, 8).bits(1, 8);      // NAL header: SPS, layer 0, temporal id 1
    // The id 0 names the video parameter set that hevcVps writes, also with id 0, so the two
    // belong together when joined.
    w.bits(0, 4).bits(0, 3).flag(true); // VPS id, one sub-layer, nested
    hevcProfileTierLevel(w);
    w.ue(0).ue(sequence.chromaFormat);
    // This flag exists in the syntax only for 4:4:4. Written for another format, it would be read
    // as the start of the width.
    if (sequence.chromaFormat == 3)
        w.flag(false); // planes together
    w.ue(sequence.width).ue(sequence.height);
    // One offset other than 0 is enough for the window, whose four offsets then all have to be
    // written, in the order left, right, top, bottom.
    const bool cropped = sequence.cropRight != 0 || sequence.cropBottom != 0;
    w.flag(cropped);
    if (cropped)
        w.ue(0).ue(sequence.cropRight).ue(0).ue(sequence.cropBottom);
    // These values are written less their minimum: the sample depths less 8, the bits of the
    // picture order count less 4, so that 4 stands for 8 bits.
    w.ue(0).ue(0).ue(4);                              // 8-bit samples, 8-bit POC
    w.flag(true).ue(4).ue(0).ue(0);                   // buffering and reordering
    // Sizes go in as powers of two above a minimum: 0 is the smallest block of 8 and 3 doublings
    // lead to 64; for transforms 0 is 4 and 3 doublings lead to 32.
    w.ue(0).ue(3).ue(0).ue(3).ue(0).ue(0);            // blocks of 8 to 64, transforms of 4 to 32
    w.flag(false).flag(false).flag(true).flag(false); // no scaling lists, no AMP, SAO, no PCM
    w.ue(0).flag(false);                              // no reference picture sets
    w.flag(true).flag(true);                          // temporal MVP, strong intra smoothing
    // The usability information is there for its timing alone, so one test decides both whether it
    // is announced and whether it is written.
    const bool timed = sequence.unitsInTick != 0;
    w.flag(timed);
    if (timed) {
        // Eight flags for parts left out come before the one that announces the timing. Their
        // number matters as much as their values: with one missing, the timing's flag would be
        // read as one of these.
        w.flag(false).flag(false).flag(false).flag(false); // VUI: only the timing
        w.flag(false).flag(false).flag(false).flag(false);
        w.flag(true).bits(sequence.unitsInTick, 32).bits(sequence.timeScale, 32);
        w.flag(false).flag(false).flag(false); // no POC timing, no HRD, no restrictions
    }
    w.flag(false); // no extension
    return w.annexB();
}

// Takes the first set by value and appends to that copy. Each unit brings its own start code, so
// the two can still be told apart in one block of bytes.
std::vector<std::uint8_t> joined(std::vector<std::uint8_t> first,
                                 const std::vector<std::uint8_t>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The texts of every value label at the dialog's first show; none when no
// dialog came.
Texts shownTexts(const boost::intrusive_ptr<const MediaSourceInfo>& info)
{
    // Filled from inside the dialog's modal run through the reference the callback holds, and
    // returned once that run is over.
    Texts texts;
    ZentiqTest::ModalCloser closer;
    // Has to be set up before Show, which does not return until the dialog is closed. The labels
    // are read first and the dialog closed after that, while they still exist.
    closer.start<FileInfoDialog>([&](FileInfoDialog& dialog) {
        for (const char* name : valueLabels)
            texts.insert(QLatin1String(name), dialog.findChild<QLabel*>(name)->text());
        dialog.close();
    });
    FileInfoDialog::Show(QStringLiteral("hostile.mkv"), info, nullptr);
    // An empty map tells the caller that no dialog came, which shownValues checks before it
    // compares, so that a missing dialog is not reported as a wrong text.
    return closer.done() ? texts : Texts();
}

} // namespace

// Each test runs once per row of the table its _data function fills. Only shownValues goes as far
// as the dialog. streamsTaken looks at the description itself, and the others call formatIdOf,
// parseDurationTag or the two tag readers directly, so a failure there points at one function.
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
    void matroskaDocType_data();
    void matroskaDocType();
    void durationTags_data();
    void durationTags();
    void tagsUnderTheirKeys_data();
    void tagsUnderTheirKeys();
};

// Each row holds a whole container, the name of one label and the text that label must show. The
// row's name says which rule it is about.
void TestDescribe::shownValues_data()
{
    QTest::addColumn<ProbeContainer>("container");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    // The spoiling comes last in each row, so the rows read as sentences.
    using FileChange = std::function<void(ProbeContainer&)>;
    using StreamChange = std::function<void(ProbeStream&)>;
    // The three helpers differ only in what the change is handed: the container, its video stream
    // or its audio stream.
    const auto file = [](const char* tag, const char* label, const char* expected,
                         const FileChange& change) {
        QTest::newRow(tag) << withContainer(change) << label << expected;
    };
    const auto video = [](const char* tag, const char* label, const char* expected,
                          const StreamChange& change) {
        QTest::newRow(tag) << withVideo(change) << label << expected;
    };
    const auto audio = [](const char* tag, const char* label, const char* expected,
                          const StreamChange& change) {
        QTest::newRow(tag) << withAudio(change) << label << expected;
    };
    const char* const unknown = "Unknown";

    // Two rows with nothing spoiled. If these fail, the fault lies in the sane file or the way to
    // the dialog and not in a rule tested below.
    file("sane file: video duration", "videoDurationValue", "10 sec", [](ProbeContainer&) {});
    file("sane file: audio bitrate", "audioBitRateValue", "128 kbps", [](ProbeContainer&) {});

    // Durations.
    audio("chained Ogg: the stream ends with its chain", "audioDurationValue", "5 sec",
          [](ProbeStream& s) {
              // 352800 ticks of 1/48000 s would be 7.35 s; the chain's end at 240000 is 5 s and
              // wins.
              s.duration = 352800;
              s.chainEnd = 240000;
          });
    audio("chained Ogg: its start is not its length", "audioDurationValue", "4 sec",
          [](ProbeStream& s) {
              // The length is the end less the start: 240000 - 48000 is 192000 ticks, or 4 s.
              s.startTime = 48000;
              s.chainEnd = 240000;
          });
    audio("chained Ogg: an end before the start is none", "audioDurationValue", "10 sec",
          [](ProbeStream& s) {
              // An end at 100 lies before the start at 48000, so it is passed over and the
              // stream's own 480000 ticks give 10 s.
              s.startTime = 48000;
              s.chainEnd = 100;
          });
    video("no stream duration: the container's", "videoDurationValue", "10 sec",
          [](ProbeStream& s) { s.duration = NoValue; });
    file("no duration anywhere", "audioDurationValue", unknown, [](ProbeContainer& c) {
        c.duration = NoValue;
        c.streams[1].duration = NoValue;
    });
    video("duration tag before the container's", "videoDurationValue", "4 sec", [](ProbeStream& s) {
        // The tag says 4.5 s, shown as 4: the part of a second is dropped. The 10 s of the
        // container would show if the tag were not asked first.
        s.duration = NoValue;
        s.tags["DURATION"] = "00:00:04.500000000";
    });
    video("unreadable duration tag: the container's", "videoDurationValue", "10 sec",
          [](ProbeStream& s) {
              // parseDurationTag takes only hours, minutes and seconds parted by colons, so this
              // counts as no tag.
              s.duration = NoValue;
              s.tags["DURATION"] = "4.5 seconds";
          });
    file("all-ones milliseconds, video", "videoDurationValue", unknown, [](ProbeContainer& c) {
        c.duration = AllOnesMilliseconds;
        c.streams[0].duration = NoValue;
    });
    audio("all-ones milliseconds, audio", "audioDurationValue", unknown, [](ProbeStream& s) {
        // The same length as AllOnesMilliseconds, reached through ticks of a millisecond. The
        // container still says 10 s here, but a stream with this value shows as unknown and does
        // not fall back on it.
        s.duration = 4294967295;
        s.timeBase = {1, 1000};
    });
    file("duration overflowing microseconds", "videoDurationValue", unknown, [](ProbeContainer& c) {
        c.duration = NoValue;
        // Ticks times time base is far beyond 64 bits. The container's duration is taken away, so
        // that nothing can stand in for the result.
        c.streams[0].duration = INT64_MAX;
        c.streams[0].timeBase = {INT64_MAX, 1};
    });
    file("negative duration", "audioDurationValue", unknown, [](ProbeContainer& c) {
        // Both places are negative, as a sane value in either could hide the other's handling.
        c.duration = -5 * Second;
        c.streams[1].duration = -1;
    });
    file("time base 0/0", "videoDurationValue", unknown, [](ProbeContainer& c) {
        c.duration = NoValue;
        c.streams[0].timeBase = {0, 0};
    });

    // Frame rates.
    const auto pulldown = [](std::int64_t frames, std::int64_t repeated) {
        // The three rates differ on purpose, so the text shows which one was used: 30.000 is the
        // demuxer's average, 29.970 the sequence's rate, and 23.976 can only come from the
        // pulldown.
        return [=](ProbeStream& s) {
            s.codecName = "mpeg2video";
            s.averageFrameRate = {30, 1};
            s.realFrameRate = {60000, 1001};
            s.sequenceFrameRate = {30000, 1001};
            s.framePictures = frames;
            s.repeatedFirstFields = repeated;
            s.progressiveFrames = frames;
        };
    };
    // 96 frames last 192 fields, and 48 repeated ones make 240, the time of 120 frames. So 96 /
    // 120 of 30000 / 1001 gives 23.976.
    video("MPEG-2 with 3:2 pulldown: the film's rate", "frameRateValue", "23.976",
          pulldown(96, 48));
    video("MPEG-2 without pulldown: the demuxer's", "frameRateValue", "30.000", pulldown(96, 0));
    // 3:2 pulldown repeats a field in every other frame, 48 in 96. With 20 in 96 there is no such
    // pattern, and the average stays.
    video("MPEG-2 repeating fields in no steady pattern: the demuxer's", "frameRateValue", "30.000",
          pulldown(96, 20));
    // The proportion is right, 2 in 4, but four frames are not taken as proof.
    video("MPEG-2 pulldown over too few frames to tell", "frameRateValue", "30.000",
          pulldown(4, 2));
    // 625 / 73 is 8.5616, rounded to three places. The base rate is still 25 and would show if it
    // were asked first.
    video("average rate over base rate", "frameRateValue", "8.562", [](ProbeStream& s) {
        s.averageFrameRate = {625, 73};
    });
    video("no average: base rate", "frameRateValue", "25.000", [](ProbeStream& s) {
        s.averageFrameRate = {0, 0};
    });
    video("rates 0/0", "frameRateValue", unknown, [](ProbeStream& s) {
        s.averageFrameRate = {0, 0};
        s.realFrameRate = {0, 0};
    });
    video("rate 1/512", "frameRateValue", "0.002", [](ProbeStream& s) {
        s.averageFrameRate = {1, 512};
    });
    // One frame in a million seconds would be rounded to 0.000, which reads as a rate and is none.
    // The base rate of 0 offers no replacement.
    video("rate that would show as 0.000", "frameRateValue", unknown, [](ProbeStream& s) {
        s.averageFrameRate = {1, 1000000};
        s.realFrameRate = {0, 1};
    });
    video("time base taken for a rate", "frameRateValue", unknown, [](ProbeStream& s) {
        s.averageFrameRate = {INT64_MAX, 1};
        s.realFrameRate = {0, 0};
    });
    // The minus sign stands once in the numerator and once in the denominator; neither fraction
    // may pass as a rate.
    video("negative rate", "frameRateValue", unknown, [](ProbeStream& s) {
        s.averageFrameRate = {-25, 1};
        s.realFrameRate = {25, -1};
    });

    // Shape of the picture.
    video("pixel aspect 0/1 is square", "aspectRatioValue", "5 : 4", [](ProbeStream& s) {
        s.sampleAspect = {0, 1};
    });
    video("anamorphic PAL", "aspectRatioValue", "16 : 9", [](ProbeStream& s) {
        // 720 * 64 to 576 * 45 is 46080 to 25920, which is 16 : 9.
        s.sampleAspect = {64, 45};
    });
    video("anamorphic 1440 x 1080", "aspectRatioValue", "16 : 9", [](ProbeStream& s) {
        s.width = 1440;
        s.height = 1080;
        // 1440 * 4 to 1080 * 3 is 5760 to 3240, again 16 : 9.
        s.sampleAspect = {4, 3};
    });
    // One more than an int holds; cut to 32 bits it would typically turn negative.
    video("width beyond int: no size", "frameSizeValue", unknown,
          [](ProbeStream& s) { s.width = std::int64_t(INT_MAX) + 1; });
    // Cut to 32 bits this height would be 0, so a check made only after the cut would see another
    // number than the file declared.
    video("height beyond int: no shape", "aspectRatioValue", unknown,
          [](ProbeStream& s) { s.height = std::int64_t(1) << 32; });
    video("negative width", "frameSizeValue", unknown, [](ProbeStream& s) { s.width = -720; });
    // The largest width that still counts as one, the neighbour of the row above that goes one
    // beyond it.
    video("widest int frame", "frameSizeValue", "2147483647 x 1", [](ProbeStream& s) {
        s.width = INT_MAX;
        s.height = 1;
    });

    // Bitrates.
    video("video bitrate unknown", "videoBitRateValue", unknown,
          [](ProbeStream& s) { s.bitRate = 0; });
    video("negative bitrate", "videoBitRateValue", unknown, [](ProbeStream& s) { s.bitRate = -1; });
    // 1534000 is shown in megabits with one decimal, 1.5.
    video("bitrate from a tag", "videoBitRateValue", "1.5 Mbps", [](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS"] = "1534000";
    });
    // Matroska's statistics tags without their bitrate: 123456 bytes in 2 s.
    video("statistics tags: the bytes counted over the tagged duration", "videoBitRateValue",
          "494 kbps", [](ProbeStream& s) {
              // 123456 * 8 bits over 2 s are 493824 a second, shown as 494 kbps. Taken over the
              // stream's 10 s they would give 99.
              s.bitRate = 0;
              s.tags["NUMBER_OF_BYTES"] = "123456";
              s.tags["DURATION"] = "00:00:02.000000000";
          });
    // The stream and the container both still know their 10 s, but the bytes are divided only by a
    // duration from the same set of tags.
    video("statistics tags: a byte count without a duration is no rate", "videoBitRateValue",
          unknown, [](ProbeStream& s) {
              s.bitRate = 0;
              s.tags["NUMBER_OF_BYTES"] = "123456";
          });
    // A number must fill the whole tag: reading only its digits would give 128 bits a second.
    audio("bitrate tag not a number", "audioBitRateValue", unknown, [](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS"] = "128k";
    });
    video("all-ones byte rate, video", "videoBitRateValue", unknown,
          [](ProbeStream& s) { s.bitRate = AllOnesByteRate; });
    audio("all-ones byte rate, audio", "audioBitRateValue", unknown,
          [](ProbeStream& s) { s.bitRate = AllOnesByteRate; });
    // The all-ones rate is no better for coming from a tag, so it has to be caught there as well
    // as in the header.
    audio("all-ones byte rate in a tag", "audioBitRateValue", unknown, [](ProbeStream& s) {
        s.bitRate = 0;
        s.tags["BPS"] = "34359738360";
    });
    audio("all-ones byte rate, nothing else known", "audioBitRateValue", unknown,
          [](ProbeStream& s) {
              s.bitRate = AllOnesByteRate;
              s.channels = 0;
              s.sampleRate = 0;
          });
    // A rate this high is real and must be shown. It is more than 32 bits hold, yet below the
    // all-ones byte rate, so no plain upper limit at 32 bits would do.
    video("uncompressed 4K video", "videoBitRateValue", "10616.8 Mbps", [](ProbeStream& s) {
        s.codecName = "v210";
        s.width = 3840;
        s.height = 2160;
        s.averageFrameRate = {60, 1};
        s.bitRate = 10616832000;
    });
    // 48000 samples of 16 bits in 2 channels are 1536000 bits a second. The header's all-ones rate
    // is not asked.
    audio("PCM: the product, not the header", "audioBitRateValue", "1.5 Mbps", [](ProbeStream& s) {
        s.codecName = "pcm_s16le";
        s.bitsPerSample = 16;
        s.bitRate = AllOnesByteRate;
    });
    // Samples times bits would give 48000 * 2 * 4, or 384 kbps. For a compressed codec the
    // declared 180000 counts instead.
    audio("ADPCM: its declared rate, block headers and all", "audioBitRateValue", "180 kbps",
          [](ProbeStream& s) {
              s.codecName = "adpcm_ima_wav";
              s.bitsPerSample = 4;
              s.bitRate = 180000;
          });
    audio("PCM without a sample rate", "audioBitRateValue", unknown, [](ProbeStream& s) {
        s.codecName = "pcm_s16le";
        s.bitsPerSample = 16;
        s.sampleRate = 0;
        s.bitRate = 0;
    });

    // Channels.
    audio("no channels", "audioChannelsValue", unknown, [](ProbeStream& s) {
        s.channels = 0;
        s.layoutName.clear();
    });
    audio("65 channels: more than a layout names", "audioChannelsValue", "65", [](ProbeStream& s) {
        s.channels = 65;
        s.layoutName = "65 channels";
    });
    audio("65535 channels: the most a WAVE header carries", "audioChannelsValue", "65535",
          [](ProbeStream& s) {
              s.channels = 65535;
              s.layoutName = "65535 channels";
          });
    // One more than the row above, and the first count that does not fit into 16 bits.
    audio("65536 channels", "audioChannelsValue", unknown, [](ProbeStream& s) {
        s.channels = 65536;
        s.layoutName = "65536 channels";
    });
    // 255 channels of 16 bits at 8000 samples are 32640000 bits a second.
    audio("255 channels of PCM: the product", "audioBitRateValue", "32.6 Mbps", [](ProbeStream& s) {
        s.codecName = "pcm_s16le";
        s.bitsPerSample = 16;
        s.channels = 255;
        s.layoutName = "255 channels";
        s.sampleRate = 8000;
        s.bitRate = 0;
    });
    // The declared rate is exactly the product, 513 * 16 * 8000 or 65664000, and still is not
    // shown: the number of channels rules it out, not a disagreement.
    audio("more channels than FFmpeg decodes: no rate from the header", "audioBitRateValue",
          unknown, [](ProbeStream& s) {
              s.codecName = "pcm_s16le";
              s.bitsPerSample = 16;
              s.channels = 513;
              s.layoutName = "513 channels";
              s.sampleRate = 8000;
              s.bitRate = 65664000;
          });
    audio("5.1", "audioChannelsValue", "6", [](ProbeStream& s) {
        s.channels = 6;
        s.layoutName = "5.1";
    });
    audio("3 channels, no named layout", "audioChannelsValue", "3", [](ProbeStream& s) {
        s.channels = 3;
        s.layoutName = "3 channels";
    });
    // Where the name says nothing, the count alone is shown.
    audio("layout name the table lacks", "audioChannelsValue", "10", [](ProbeStream& s) {
        s.channels = 10;
        s.layoutName = "5.1.4(custom)";
    });
    // The count outweighs the name; following the name would show 6.
    audio("layout name disagreeing with the count", "audioChannelsValue", "2", [](ProbeStream& s) {
        s.channels = 2;
        s.layoutName = "5.1";
    });

    // What the codec's own configuration says, over the container's header.
    video("H.264 parameter sets over the header's size", "frameSizeValue", "176 x 144",
          [](ProbeStream& s) {
              s.width = 1280;
              s.height = 720;
              // Annex B: a 176 x 144 High 4:4:4 sequence parameter set, and its picture's.
              s.codecConfig = {0x00, 0x00, 0x01, 0x67, 0xf4, 0x00, 0x0a, 0x91, 0x96,
                               0x82, 0xc4, 0xec, 0x04, 0x40, 0x00, 0x00, 0x03, 0x00,
                               0x40, 0x00, 0x00, 0x05, 0x03, 0xc4, 0x89, 0xa8, 0x00,
                               0x00, 0x00, 0x01, 0x68, 0xce, 0x0f, 0x19, 0x20};
          });
    // The data ends before a size can be read, so the sane file's own size is kept and nothing is
    // put together from the part that is there.
    video("parameter sets cut short: the header's size", "frameSizeValue", "720 x 576",
          [](ProbeStream& s) { s.codecConfig = {0x00, 0x00, 0x01, 0x67, 0xf4, 0x00}; });
    audio("AudioSpecificConfig over the header's channels", "audioChannelsValue", "2",
          [](ProbeStream& s) {
              s.channels = 6;
              s.layoutName = "5.1";
              s.codecConfig = {0x11, 0x90}; // AAC LC, 48 kHz, stereo
          });
    audio("AudioSpecificConfig over the header's rate", "sampleRateValue", "48 kHz",
          [](ProbeStream& s) {
              s.sampleRate = 44100;
              s.codecConfig = {0x11, 0x90};
          });
    // The header's 48000 is twice the configuration's 24000, as it is when a decoder doubles the
    // rate, so here the configuration does not win as it does in the row above.
    audio("implicit SBR: the header's doubled rate stays", "sampleRateValue", "48 kHz",
          [](ProbeStream& s) {
              s.codecConfig = {0x13, 0x10};
          }); // AAC LC at 24 kHz
    // HE-AAC v2 signalled in its configuration: parametric stereo decodes
    // its mono core as stereo, whatever the header copied from the core.
    audio("explicit parametric stereo: stereo over a mono header", "audioChannelsValue", "2",
          [](ProbeStream& s) {
              s.channels = 1;
              s.layoutName = "mono";
              s.codecConfig = {0xeb, 0x09, 0x88, 0x00}; // PS, mono core at 24 kHz, SBR to 48, LC
          });
    // The core runs at 24 kHz, as the header says, but what is heard comes out at the extension's
    // rate.
    audio("explicit parametric stereo: the extension's rate", "sampleRateValue", "48 kHz",
          [](ProbeStream& s) {
              s.channels = 1;
              s.sampleRate = 24000;
              s.codecConfig = {0xeb, 0x09, 0x88, 0x00};
          });
    audio("implicit parametric stereo: a mono configuration under a stereo header stays stereo",
          "audioChannelsValue", "2", [](ProbeStream& s) {
              s.codecConfig = {0x11, 0x88};
          }); // AAC LC, 48 kHz, mono
    // The counterpart of the row above: against a header of two channels a mono configuration
    // gives way, against one of six it wins.
    audio("mono configuration over a 5.1 header: mono", "audioChannelsValue", "1",
          [](ProbeStream& s) {
              s.channels = 6;
              s.layoutName = "5.1";
              s.codecConfig = {0x11, 0x88};
          });

    // Rates a raw stream's demuxer makes up, and averages from statistics.
    file("raw H.263: the demuxer's default is no rate", "frameRateValue", unknown,
         [](ProbeContainer& c) { c.formatName = "h263"; });
    // Every part of an HEVC SPS before its timing: scaling lists, PCM,
    // short-term sets predicted from the ones before them, long-term
    // pictures, and a full VUI.
    const auto rawHevc = [](ProbeContainer& c) {
        // Shared by the next three rows. The format's name has to change along with the codec,
        // since the rows are about a raw stream.
        c.formatName = "hevc";
        c.streams[0].codecName = "hevc";
        c.streams[0].codecConfig = {
            0x00, 0x00, 0x00, 0x01, 0x42, 0x01, 0x01, 0x01, 0x60, 0x00, 0x00, 0x03, 0x00,
            0x90, 0x00, 0x00, 0x03, 0x00, 0x00, 0x03, 0x00, 0x5d, 0xa0, 0x0a, 0x08, 0x0f,
            0x16, 0x59, 0x59, 0xa4, 0x93, 0xdf, 0xff, 0xfa, 0xaa, 0xaa, 0xb3, 0x7f, 0xff,
            0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xaa, 0xaf, 0x77, 0xa1, 0x1a, 0xd7, 0xb4,
            0xeb, 0x1b, 0x05, 0x83, 0x7f, 0xfc, 0x00, 0x10, 0x00, 0x0f, 0xd4, 0x04, 0x04,
            0x07, 0x8e, 0x27, 0x00, 0x00, 0x03, 0x03, 0xe9, 0x00, 0x00, 0x75, 0x30, 0x08};
    };
    // The sane file's average is 25 and its size 720 x 576, so both texts can only come from the
    // parameter set.
    file("raw HEVC: its sequence's timing", "frameRateValue", "29.970", rawHevc);
    file("raw HEVC: its sequence's frame size", "frameSizeValue", "320 x 240", rawHevc);
    file("raw HEVC cut before its timing: no rate", "frameRateValue", unknown,
         [&](ProbeContainer& c) {
             // The set is put in whole first and then shortened. What is left holds no timing, and
             // the sane average of 25 must not be shown in its place.
             rawHevc(c);
             c.streams[0].codecConfig.resize(60);
         });
    // Parameter sets written here: a sequence of its own timing or none, under
    // a video parameter set of its own timing or none.
    const auto rawHevcOf = [](const std::vector<std::uint8_t>& units) {
        // The function returned keeps its own copy of the bytes, so it does not depend on the
        // vector it was made from.
        return [units](ProbeContainer& c) {
            c.formatName = "hevc";
            c.streams[0].codecName = "hevc";
            c.streams[0].codecConfig = units;
        };
    };
    HevcSequence untimed;
    HevcSequence timed;
    // 30000 / 1001 is 29.970, chosen to differ from the 25 that the video parameter set declares
    // in the rows below.
    timed.unitsInTick = 1001;
    timed.timeScale = 30000;
    // The sane average is 25 too, so this row proves its point only together with the one on no
    // timing in either, which shows that the average is not used for a raw stream.
    file("raw HEVC: the video parameter set's timing where the sequence has none", "frameRateValue",
         "25.000", rawHevcOf(joined(hevcVps(1, 25), hevcSps(untimed))));
    file("raw HEVC: the sequence's timing over the video parameter set's", "frameRateValue",
         "29.970", rawHevcOf(joined(hevcVps(1, 25), hevcSps(timed))));
    file("raw HEVC: no timing in either: no rate", "frameRateValue", unknown,
         rawHevcOf(joined(hevcVps(0, 0), hevcSps(untimed))));
    // The conformance window counts in chroma samples: 4:2:0 halves both
    // ways, 4:2:2 only across, 4:4:4 neither.
    HevcSequence cropped420;
    // Four chroma rows are eight luma rows in 4:2:0, and 1088 - 8 is 1080.
    cropped420.cropBottom = 4;
    HevcSequence cropped422 = cropped420;
    cropped422.chromaFormat = 2;
    // In 4:2:2 rows count one for one, so 8 are needed for the same 1080 lines. Across, 4 chroma
    // columns are 8 luma columns, and 1920 - 8 is 1912.
    cropped422.cropBottom = 8;
    cropped422.cropRight = 4;
    // A copy of the 4:2:2 case, whose 8 rows still fit. Only the columns have to change, from 4 to
    // 8, to reach the same 1912 x 1080.
    HevcSequence cropped444 = cropped422;
    cropped444.chromaFormat = 3;
    cropped444.cropRight = 8;
    video("HEVC 4:2:0 1080p: 1088 lines less 4 chroma rows", "frameSizeValue", "1920 x 1080",
          [&](ProbeStream& s) {
              s.codecName = "hevc";
              s.codecConfig = hevcSps(cropped420);
          });
    video("HEVC 4:2:2: the window in chroma columns and luma rows", "frameSizeValue", "1912 x 1080",
          [&](ProbeStream& s) {
              s.codecName = "hevc";
              s.codecConfig = hevcSps(cropped422);
          });
    video("HEVC 4:4:4: the window in luma samples", "frameSizeValue", "1912 x 1080",
          [&](ProbeStream& s) {
              s.codecName = "hevc";
              s.codecConfig = hevcSps(cropped444);
          });
    // Unlike raw H.263 above, this raw stream carries a rate of its own, so the 25 is kept.
    file("raw MPEG-2: its sequence header's rate", "frameRateValue", "25.000",
         [](ProbeContainer& c) { c.formatName = "mpegvideo"; });
    // 150 frames over 4.273 s are 35.104 a second, and the header's 25 gives way.
    video("statistics tags: frames over the track's length", "frameRateValue", "35.104",
          [](ProbeStream& s) {
              s.tags["NUMBER_OF_FRAMES"] = "150";
              s.tags["DURATION"] = "00:00:04.273000000";
          });
    // 300 frames over 10.01 s come to the same 29.970, so the header's exact fraction stays.
    video("statistics tags agreeing: the header's exact rate", "frameRateValue", "29.970",
          [](ProbeStream& s) {
              s.averageFrameRate = {30000, 1001};
              s.tags["NUMBER_OF_FRAMES"] = "300";
              s.tags["DURATION"] = "00:00:10.010000000";
          });

    // The turned picture.
    video("quarter turn: the shape on its side", "aspectRatioValue", "4 : 5",
          [](ProbeStream& s) { s.rotation = -90; });
    // Only the shape follows the rotation. The size stays as coded, and is not swapped to 576 x
    // 720.
    video("quarter turn: the frame as coded", "frameSizeValue", "720 x 576",
          [](ProbeStream& s) { s.rotation = 90; });
    video("half turn: the shape kept", "aspectRatioValue", "5 : 4",
          [](ProbeStream& s) { s.rotation = 180; });

    // A bitrate from what the file's size leaves.
    const auto sized = [](ProbeContainer& c) {
        // Ten seconds of 2128000 bits are 2660000 bytes, to which the header's 4096 are added.
        // Less the header and the audio's 128000 a second, 2000000 bits a second are left for the
        // video.
        c.fileSize = 10 * 2128000 / 8 + 4096;
        c.headerSize = 4096;
        c.streams[0].bitRate = 0;
    };
    file("the one stream without a bitrate: the file's rest", "videoBitRateValue", "2.0 Mbps",
         sized);
    // The rest is known only as a sum, and nothing says how it divides between the two.
    file("two streams without a bitrate: none shared out", "videoBitRateValue", unknown,
         [&](ProbeContainer& c) {
             sized(c);
             c.streams[1].bitRate = 0;
         });
    file("transport stream: its padding outweighs the rest", "videoBitRateValue", unknown,
         [&](ProbeContainer& c) {
             sized(c);
             c.formatName = "mpegts";
         });
    // A transport or program stream: the packets counted in a stretch of it.
    const auto sampled = [&](ProbeContainer& c) {
        // Comes first, because it gives the size and clears the video's bitrate; the lines below
        // add what was counted in the stretch.
        sized(c);
        c.formatName = "mpegts";
        c.sampleSpan = 2128000;
        // Of a stretch of 2128000 bytes, 1928000 belong to the two streams. The file carries about
        // 2128000 bits a second, so they get about 1928000, and 1800000 are left after the audio's
        // 128000.
        c.streams[0].sampledBytes = 1800000;
        c.streams[1].sampledBytes = 128000;
    };
    file("transport stream: the packets' share, less the audio's rate", "videoBitRateValue",
         "1.8 Mbps", sampled);
    // The streams' sum is still 1928000, so taking off the audio's declared 128000 would again
    // give 1.8. The packets show more audio than it declares, and the video's own 1700000 is used.
    file("transport stream: the audio's rate belied by its packets, the video's own share",
         "videoBitRateValue", "1.7 Mbps", [&](ProbeContainer& c) {
             sampled(c);
             c.streams[1].sampledBytes = 228000;
             c.streams[0].sampledBytes = 1700000;
         });
    file("transport stream padded to a constant rate: no rate", "videoBitRateValue", unknown,
         [&](ProbeContainer& c) {
             // 1800000, 128000 and 200000 fill the stretch of 2128000 completely.
             sampled(c);
             c.samplePadding = 200000;
         });
    // A bitrate of 9.8 Mbps is declared, but for this codec in a program stream it is not shown,
    // and nothing else in the row could supply one.
    file("program stream: MPEG-2's sequence header rate is no measure", "videoBitRateValue",
         unknown, [&](ProbeContainer& c) {
             c.formatName = "mpeg";
             c.streams[0].codecName = "mpeg2video";
             c.streams[0].bitRate = 9800000;
         });
    file("MXF: MPEG-1's sequence header rate gives way to the file's rest", "videoBitRateValue",
         "2.0 Mbps", [&](ProbeContainer& c) {
             // Called before the bitrate is set, since sized clears it. With the order turned
             // round, the row would no longer have a declared rate to reject.
             sized(c);
             c.formatName = "mxf";
             c.streams[0].codecName = "mpeg1video";
             c.streams[0].bitRate = 1150000;
         });
    // The file's size is the same as in the rows that show 2.0, so 1.8 proves that the counted
    // packets were used.
    file("ASF: the packets' share, not the rest its padding swells", "videoBitRateValue",
         "1.8 Mbps", [&](ProbeContainer& c) {
             sampled(c);
             c.formatName = "asf";
         });
    file("header as large as the file: nothing left", "videoBitRateValue", unknown,
         [&](ProbeContainer& c) {
             sized(c);
             c.headerSize = c.fileSize;
         });

    // Sample rates.
    audio("sample rate 0", "sampleRateValue", unknown, [](ProbeStream& s) { s.sampleRate = 0; });
    audio("sample rate 2147483647", "sampleRateValue", unknown,
          [](ProbeStream& s) { s.sampleRate = INT_MAX; });
    audio("sample rate 44.1 kHz", "sampleRateValue", "44.1 kHz",
          [](ProbeStream& s) { s.sampleRate = 44100; });
}

// Sends the row's container through describe and the dialog, checks the one label the row names,
// and then looks over all the others.
void TestDescribe::shownValues()
{
    QFETCH(ProbeContainer, container);
    QFETCH(QString, label);
    QFETCH(QString, expected);

    const ProbeResult result = describe(container);
    // Even a spoiled file has to be described: a wrong value makes its own text unknown and does
    // not fail the whole result.
    QVERIFY2(result.ok(), result.error.c_str());
    const Texts texts = shownTexts(result.info);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.value(label), expected);

    // Whatever the row spoiled, nothing else on screen may have gone wrong.
    static const QRegularExpression unsound(QStringLiteral("nan|inf|-\\d|\\d{16}"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Taken as a sign of broken arithmetic are nan and inf in either case, a minus before a digit,
    // and sixteen digits in a row. The ten digits of the widest frame pass.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QVERIFY2(!unsound.match(*it).hasMatch(), qPrintable(it.key() + QStringLiteral(": ") + *it));
}

// The expected lists give the kinds of the streams in the order they are described, so a stream
// left out or moved shows.
void TestDescribe::streamsTaken_data()
{
    QTest::addColumn<ProbeContainer>("container");
    QTest::addColumn<QStringList>("kinds");

    const QString video = QString::fromStdString(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    const QString audio = QString::fromStdString(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    // Its type is not set here, so it has the one a new ProbeStream starts with; the row that uses
    // it expects it to be left out.
    ProbeStream subtitles;
    subtitles.codecName = "subrip";

    QTest::newRow("video and audio") << saneFile() << QStringList{video, audio};
    QTest::newRow("cover art is no video")
        << withVideo([](ProbeStream& s) { s.attachedPicture = true; }) << QStringList{audio};
    ProbeStream unknownVideo;
    unknownVideo.type = ProbeMediaType::Video;
    unknownVideo.codecName = "none";
    // Put in front of the real video, so that a description which skips unknown codecs would come
    // out one entry short.
    QTest::newRow("unknown codec: still the first video") << withContainer([&](ProbeContainer& c) {
        c.streams.insert(c.streams.begin(), unknownVideo);
    }) << QStringList{video, video, audio};
    // The subtitles go first, so the description's indexes cannot be those of the file: video is
    // stream 1 there and 0 in the description.
    QTest::newRow("other kinds left out")
        << withContainer([&](ProbeContainer& c) { c.streams.insert(c.streams.begin(), subtitles); })
        << QStringList{video, audio};
}

void TestDescribe::streamsTaken()
{
    QFETCH(ProbeContainer, container);
    QFETCH(QStringList, kinds);

    const ProbeResult result = describe(container);
    QVERIFY(result.ok());
    QStringList described;
    // Goes through the description by index up to its own count, which is the way a user of the
    // interface reaches the streams.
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
    // Takes the values in the order of the columns; an empty brand stands for a file without that
    // tag.
    const auto row = [](const char* tag, const char* demuxer, const char* extension,
                        const char* brand, const QStringList& codecs, const char* id) {
        QTest::newRow(tag) << demuxer << extension << brand << codecs << id;
    };
    // One demuxer name covers several formats, so the name alone does not settle the id. The
    // brand, the extension or the codecs have to.
    const char* const iso = "mov,mp4,m4a,3gp,3g2,mj2";
    const char* const matroska = "matroska,webm";

    row("MP4 brand", iso, "mp4", "isom", {"h264"}, "mp4");
    // The brand outweighs the extension, as it does the other way round in the next row.
    row("MP4 brand, any extension", iso, "mov", "mp42", {"h264"}, "mp4");
    // Brands are four characters long, so the spaces at the end belong to it.
    row("QuickTime brand", iso, "mp4", "qt  ", {"h264"}, "mov");
    row("audio brand", iso, "m4a", "M4A ", {"aac"}, "m4a");
    row("3GPP brand", iso, "3gp", "3gp4", {"h263"}, "3gp");
    // Without a brand the extension decides between the two.
    row("no brand: classic QuickTime", iso, "mov", "", {"mjpeg"}, "mov");
    row("no brand, .mp4", iso, "mp4", "", {"h264"}, "mp4");
    // Where the DocType is not known, WebM takes both the extension and codecs that belong to it.
    // The two rows below each lack one of these.
    row(".webm with WebM codecs", matroska, "webm", "", {"vp9", "opus"}, "webm");
    row(".webm with other codecs", matroska, "webm", "", {"h264", "aac"}, "matroska");
    row(".mkv with WebM codecs", matroska, "mkv", "", {"vp8", "vorbis"}, "matroska");
    row("single-container demuxer", "mpegts", "ts", "", {"mpeg2video"}, "mpegts");
    row("first alias", "mp3,mp2", "mp3", "", {"mp3"}, "mp3");
    // The codec decides among the layers and not the demuxer's name; the next row shows that the
    // extension has no say either.
    row("MPEG audio, Layer II", "mp3", "mp2", "", {"mp2"}, "mp2");
    row("MPEG audio, Layer I named .mp3", "mp3", "mp3", "", {"mp1"}, "mp1");
    row("MPEG audio, Layer III", "mp3", "mp3", "", {"mp3"}, "mp3");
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
    // The tag is set only where the row has a brand, so the other rows test a file without the tag
    // and not one with an empty tag.
    if (!brand.isEmpty())
        container.tags["major_brand"] = brand.toStdString();
    for (const QString& codec : codecs) {
        ProbeStream stream;
        // Takes mp1, mp2 and mp3 for audio. The length keeps mpeg2video out, which starts the same
        // way. All other codecs of the table go in as video, and the expected ids hold with that.
        stream.type = codec.startsWith(QLatin1String("mp")) && codec.size() == 3
                          ? ProbeMediaType::Audio
                          : ProbeMediaType::Video;
        stream.codecName = codec.toStdString();
        container.streams.push_back(stream);
    }
    QCOMPARE(QString::fromStdString(formatIdOf(container)), id);
}

// The codec and the extension are set against the DocType in the first two rows, which shows that
// it is asked before them. The last two show what is used when it does not help.
void TestDescribe::matroskaDocType_data()
{
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("id");

    QTest::newRow("WebM named .mkv") << "webm"
                                     << "mkv"
                                     << "vp8"
                                     << "webm";
    QTest::newRow("Matroska holding VP8, named .webm") << "matroska"
                                                       << "webm"
                                                       << "vp8"
                                                       << "matroska";
    QTest::newRow("no DocType read: the name") << ""
                                               << "mkv"
                                               << "vp8"
                                               << "matroska";
    // The extension speaks for WebM and only the codec against it, so the codecs were looked at.
    QTest::newRow("DocType of neither: the codecs") << "x"
                                                    << "webm"
                                                    << "h264"
                                                    << "matroska";
}

void TestDescribe::matroskaDocType()
{
    QFETCH(QString, docType);
    QFETCH(QString, extension);
    QFETCH(QString, codec);
    QFETCH(QString, id);

    ProbeContainer container;
    container.formatName = "matroska,webm";
    container.docType = docType.toStdString();
    container.extension = extension.toStdString();
    ProbeStream stream;
    stream.type = ProbeMediaType::Video;
    stream.codecName = codec.toStdString();
    container.streams.push_back(stream);
    QCOMPARE(QString::fromStdString(formatIdOf(container)), id);
}

void TestDescribe::durationTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("microseconds");

    QTest::newRow("Matroska muxer's form") << "00:00:03.000000000" << qint64(3 * Second);
    // 3600 + 120 + 3 s are 3723, and the half second makes 3723500000 microseconds. The hours may
    // have a single digit, which the minutes may not.
    QTest::newRow("hours, minutes, fraction") << "1:02:03.5" << qint64(3723500000);
    QTest::newRow("no fraction") << "00:01:00" << qint64(60 * Second);
    // Rounding would give 123457.
    QTest::newRow("nanoseconds cut to microseconds") << "00:00:00.123456789" << qint64(123456);
    // 59 minutes, 59 seconds and the fraction make 3599999999 microseconds. The whole is about
    // 3.6e18 and still fits into 64 bits; the cast comes first so that the product is worked out
    // in that width.
    QTest::newRow("most hours") << "999999999:59:59.999999"
                                << qint64(999999999) * 3600 * Second + 3599999999;
    // Ten digits are one too many: the limit is on the hours as written.
    QTest::newRow("too many hours") << "1000000000:00:00" << qint64(NoValue);
    QTest::newRow("minutes past 59") << "00:60:00" << qint64(NoValue);
    QTest::newRow("one-digit minutes") << "0:1:00" << qint64(NoValue);
    QTest::newRow("dot without digits") << "00:00:01." << qint64(NoValue);
    // The text has to be a duration from beginning to end; one followed by anything else gives no
    // value.
    QTest::newRow("trailing text") << "00:00:01.5 s" << qint64(NoValue);
    QTest::newRow("negative") << "-00:00:01" << qint64(NoValue);
    QTest::newRow("empty") << "" << qint64(NoValue);
}

void TestDescribe::durationTags()
{
    QFETCH(QString, text);
    QFETCH(qint64, microseconds);
    QCOMPARE(qint64(parseDurationTag(text.toStdString())), microseconds);
}

// A file's tags, as FFmpeg gives them, are kept under the one key each has in
// tagkeys.h, whichever key the writer used and in whatever case.
void TestDescribe::tagsUnderTheirKeys_data()
{
    // Tells which of the two readers the row is for, streamTagsOf or containerTagsOf.
    QTest::addColumn<bool>("ofStream");
    QTest::addColumn<Texts>("written");
    QTest::addColumn<Texts>("kept");

    QTest::newRow("duration") << true << Texts{{"DURATION", "00:00:01.0"}}
                              << Texts{{"DURATION", "00:00:01.0"}};
    QTest::newRow("duration, language-tagged")
        << true << Texts{{"DURATION-eng", "00:00:02.0"}} << Texts{{"DURATION", "00:00:02.0"}};
    QTest::newRow("bitrate in lower case")
        << true << Texts{{"bps", "64000"}} << Texts{{"BPS", "64000"}};
    QTest::newRow("bitrate, language-tagged")
        << true << Texts{{"BPS-eng", "64000"}} << Texts{{"BPS", "64000"}};
    QTest::newRow("bitrate of a variant")
        << true << Texts{{"variant_bitrate", "64000"}} << Texts{{"BPS", "64000"}};
    // Three keys for one value, of which the plain one wins. The texts are a map sorted by key, so
    // the order in which a row lists them has no effect on the order they are set in.
    QTest::newRow("plain key first")
        << true << Texts{{"BPS-eng", "1"}, {"BPS", "2"}, {"variant_bitrate", "3"}}
        << Texts{{"BPS", "2"}};
    // With the row above this gives the full order: the plain key, then the language-tagged one,
    // then the variant's.
    QTest::newRow("language-tagged before a variant's")
        << true << Texts{{"variant_bitrate", "3"}, {"BPS-eng", "1"}} << Texts{{"BPS", "1"}};
    QTest::newRow("statistics, language-tagged")
        << true << Texts{{"NUMBER_OF_FRAMES-eng", "250"}, {"NUMBER_OF_BYTES-eng", "1000"}}
        << Texts{{"NUMBER_OF_FRAMES", "250"}, {"NUMBER_OF_BYTES", "1000"}};
    // A tag without a key of its own in tagkeys.h is dropped and not passed on under its own name.
    QTest::newRow("other tags left")
        << true << Texts{{"ENCODER", "x"}, {"language", "eng"}} << Texts{};
    // The bitrate is a key for streams only, so the container's reader leaves it out.
    QTest::newRow("major brand") << false << Texts{{"MAJOR_BRAND", "qt  "}, {"BPS", "1"}}
                                 << Texts{{"major_brand", "qt  "}};
}

void TestDescribe::tagsUnderTheirKeys()
{
    QFETCH(bool, ofStream);
    QFETCH(Texts, written);
    QFETCH(Texts, kept);
    // Has to start as null: the first av_dict_set creates the dictionary. With flags of 0 it
    // copies key and value, so the temporary byte arrays may go after each call.
    AVDictionary* metadata = nullptr;
    for (auto tag = written.cbegin(); tag != written.cend(); ++tag)
        av_dict_set(&metadata, tag.key().toUtf8().constData(), tag.value().toUtf8().constData(), 0);
    const std::map<std::string, std::string> tags =
        ofStream ? streamTagsOf(metadata) : containerTagsOf(metadata);
    // Freed as soon as the tags have been copied into strings, and before the comparison, which
    // leaves the function when it fails.
    av_dict_free(&metadata);
    Texts got;
    for (const auto& [key, value] : tags)
        got.insert(QString::fromStdString(key), QString::fromStdString(value));
    QCOMPARE(got, kept);
}

// Creates a QApplication, which the dialog's widgets need, before it runs the tests.
QTEST_MAIN(TestDescribe)
#include "tst_describe.moc"

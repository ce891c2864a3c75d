// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Dialog benchmarks: the dialog against a plain-Qt floor, and Show's reading
// cost as a description grows. Run through scripts/bench.sh; the ratios the
// goals are about are printed after the table.
#include "floordialog.h"

#include <descriptions.h>
#include <dialogvalues.h>

#include <zentiq/gui/FileInfoDialog.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QSize>
#include <QTime>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace ZentiqTest::Descriptions;
using Zentiq::Gui::FileInfoDialog;
using ZentiqBench::FloorDialog;

// The twelve values of a 10-second 1080p25 H.264 + AAC stereo file.
template <typename Dialog>
void fill(Dialog& dialog)
{
    static const ZentiqTest::DialogValues values{
        QStringLiteral("mp4"),
        {QStringLiteral("h264"), QSize(1920, 1080), QSize(16, 9), QTime(0, 0, 10), 4500000, 25.0},
        {QStringLiteral("aac"), 2, 128000, QTime(0, 0, 10), 48000}};
    ZentiqTest::fillDialog(dialog, values);
}

// Deletes that widgets deferred run now, so that they are paid for in the
// iteration that caused them.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Construct, fill, first show including the first paint, destroy.
template <typename Dialog>
void showCycle()
{
    auto* dialog = new Dialog(QStringLiteral("sample.mp4"), nullptr);
    fill(*dialog);
    dialog->show();
    QCoreApplication::processEvents();
    delete dialog;
    flushDeferredDeletes();
}

// Ends every modal run as soon as its window is shown: the queued reject is the
// first thing the modal loop handles.
class ModalCloser : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->testAttribute(Qt::WA_ShowModal))
                QMetaObject::invokeMethod(widget, "reject", Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

Property videoStream()
{
    return video({{IFormatCodec::TAG_CODEC_ID, "h264"},
                  {IFormatCodecVideo::TAG_WIDTH, qint64(1920)},
                  {IFormatCodecVideo::TAG_HEIGHT, qint64(1080)},
                  {IFormatCodecVideo::TAG_FPS, qint64(25), qint64(1)},
                  {IFormatCodecVideo::TAG_SAMPLE_ASPECT, qint64(1), qint64(1)},
                  {IFormatCodec::TAG_BITRATE, qint64(4500000)},
                  {MediaSourceInfo::DURATION, qint64(10000000)}});
}

Property audioStream()
{
    return audio({{IFormatCodec::TAG_CODEC_ID, "aac"},
                  {IFormatCodecAudio::TAG_LAYOUT, "stereo"},
                  {IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(48000)},
                  {IFormatCodec::TAG_BITRATE, qint64(128000)},
                  {MediaSourceInfo::DURATION, qint64(10000000)}});
}

Property otherStream(unsigned int index)
{
    static const char* const kinds[] = {"subtitle", "data", "attachment"};
    return stream(kinds[index % 3], {{IFormatCodec::TAG_CODEC_ID, "mov_text"},
                                     {"language", "und"},
                                     {MediaSourceInfo::DURATION, qint64(10000000)}});
}

// One video stream first, then the other kinds, with the audio stream second or
// last. Built once per shape, outside every timed region.
boost::intrusive_ptr<const MediaSourceInfo> description(unsigned int count, bool audioLast)
{
    static std::map<std::pair<unsigned int, bool>, boost::intrusive_ptr<const MediaSourceInfo>>
        cache;
    auto& entry = cache[{count, audioLast}];
    if (!entry) {
        std::vector<Property> streams;
        streams.reserve(count);
        streams.push_back(videoStream());
        if (!audioLast)
            streams.push_back(audioStream());
        while (streams.size() + (audioLast ? 1 : 0) < count)
            streams.push_back(otherStream(static_cast<unsigned int>(streams.size())));
        if (audioLast)
            streams.push_back(audioStream());
        entry = MediaSourceInfo::Create("mp4", std::move(streams));
    }
    return entry;
}

// What Show reads of a description, without the dialog: a visit of every
// stream and the values of the first video and the first audio stream. A model
// of the library's loop, to tell the visit's cost from the dialog's.
qint64 readDescription(const MediaSourceInfo& source)
{
    qint64 sum = static_cast<qint64>(source.GetFormatId().size());
    bool videoFound = false;
    bool audioFound = false;
    const unsigned int count = source.GetStreamCount();
    for (unsigned int index = 0; index < count; ++index) {
        const Property& info = source.GetStreamCodecInfo(index);
        if (info.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO && !videoFound) {
            videoFound = true;
            sum += info[IFormatCodecVideo::TAG_WIDTH].GetInt64() +
                   info[IFormatCodecVideo::TAG_HEIGHT].GetInt64() +
                   info[IFormatCodec::TAG_BITRATE].GetInt64() +
                   info[IFormatCodecVideo::TAG_FPS].GetRatio().numerator();
        }
        if (info.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO && !audioFound) {
            audioFound = true;
            sum += info[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64() +
                   info[IFormatCodec::TAG_BITRATE].GetInt64();
        }
    }
    return sum;
}

// Every index still visited, but a stream's kind is only compared while that
// kind is still wanted: what the visit costs when the found flags are tested
// before the names.
qint64 readDescriptionComparingUntilFound(const MediaSourceInfo& source)
{
    qint64 sum = static_cast<qint64>(source.GetFormatId().size());
    bool videoFound = false;
    bool audioFound = false;
    const unsigned int count = source.GetStreamCount();
    for (unsigned int index = 0; index < count; ++index) {
        const Property& info = source.GetStreamCodecInfo(index);
        if (!videoFound && info.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO) {
            videoFound = true;
            sum += info[IFormatCodecVideo::TAG_WIDTH].GetInt64();
        }
        if (!audioFound && info.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO) {
            audioFound = true;
            sum += info[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64();
        }
    }
    return sum;
}

// The same reading, stopped as soon as both streams are found: what the visit
// would cost if Show ended its loop there.
qint64 readDescriptionStoppingEarly(const MediaSourceInfo& source)
{
    qint64 sum = static_cast<qint64>(source.GetFormatId().size());
    bool videoFound = false;
    bool audioFound = false;
    const unsigned int count = source.GetStreamCount();
    for (unsigned int index = 0; index < count && !(videoFound && audioFound); ++index) {
        const Property& info = source.GetStreamCodecInfo(index);
        if (info.Name() == IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO && !videoFound) {
            videoFound = true;
            sum += info[IFormatCodecVideo::TAG_WIDTH].GetInt64();
        }
        if (info.Name() == IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO && !audioFound) {
            audioFound = true;
            sum += info[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64();
        }
    }
    return sum;
}

void showDescription(const boost::intrusive_ptr<const MediaSourceInfo>& source)
{
    FileInfoDialog::Show(QStringLiteral("sample.mp4"), source, nullptr);
    flushDeferredDeletes();
}

// The dialog part of Show alone: the same dialog, values and modal run, with
// the values given directly instead of read from a description.
void execDialogAlone()
{
    FileInfoDialog dialog(QStringLiteral("sample.mp4"), nullptr);
    fill(dialog);
    dialog.exec();
}

void loop(benchmark::State& state, void (*body)())
{
    for (auto _ : state)
        body();
}

// Runs a and b alternately, a first on even iterations and b first on odd
// ones, so that drift of the machine falls on both equally. The counters give
// each side's mean and their ratio.
template <typename A, typename B>
void paired(benchmark::State& state, A a, B b)
{
    using Clock = std::chrono::steady_clock;
    double aTotal = 0;
    double bTotal = 0;
    bool aFirst = true;
    for (auto _ : state) {
        const auto timeOf = [](auto& body) {
            const auto start = Clock::now();
            body();
            return std::chrono::duration<double>(Clock::now() - start).count();
        };
        double aTime = 0;
        double bTime = 0;
        if (aFirst) {
            aTime = timeOf(a);
            bTime = timeOf(b);
        } else {
            bTime = timeOf(b);
            aTime = timeOf(a);
        }
        aFirst = !aFirst;
        aTotal += aTime;
        bTotal += bTime;
        state.SetIterationTime(aTime + bTime);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["a_us"] = aTotal / n * 1e6;
    state.counters["b_us"] = bTotal / n * 1e6;
    state.counters["ratio"] = bTotal > 0 ? aTotal / bTotal : 0;
}

// Collects each benchmark's time (the median over repetitions when there are
// several) so that the ratios the goals are stated in can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only for a terminal: the table is often kept in a file.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[name] = run.GetAdjustedRealTime();
                    if (auto it = run.counters.find("ratio"); it != run.counters.end())
                        medianRatios[name] = it->second.value;
                }
            } else {
                sums[name] += run.GetAdjustedRealTime();
                ++counts[name];
                if (auto it = run.counters.find("ratio"); it != run.counters.end())
                    lastRatios[name] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Microseconds; negative when the benchmark did not run.
    double time(const std::string& name) const
    {
        if (auto it = medians.find(name); it != medians.end())
            return it->second;
        if (auto it = counts.find(name); it != counts.end())
            return sums.at(name) / it->second;
        return -1;
    }

    double pairedRatio(const std::string& name) const
    {
        if (auto it = medianRatios.find(name); it != medianRatios.end())
            return it->second;
        if (auto it = lastRatios.find(name); it != lastRatios.end())
            return it->second;
        return -1;
    }

private:
    std::map<std::string, double> medians;
    std::map<std::string, double> medianRatios;
    std::map<std::string, double> lastRatios;
    std::map<std::string, double> sums;
    std::map<std::string, int> counts;
};

void printRatio(const RatioReporter& reporter, const char* label, const std::string& numerator,
                const std::string& denominator, const std::string& pairedName, double goal)
{
    const double a = reporter.time(numerator);
    const double b = reporter.time(denominator);
    if (a < 0 || b <= 0)
        return;
    const double ratio = a / b;
    const double pairedRatio = reporter.pairedRatio(pairedName);
    std::printf("RATIO %-34s %8.1f us / %8.1f us = %.3f", label, a, b, ratio);
    if (pairedRatio > 0)
        std::printf("  (alternated: %.3f)", pairedRatio);
    std::printf("  goal <= %.2f: %s\n", goal,
                (pairedRatio > 0 ? pairedRatio : ratio) <= goal ? "met" : "NOT met");
}

void printDifference(const RatioReporter& reporter, const char* label, const std::string& total,
                     const std::string& part)
{
    const double a = reporter.time(total);
    const double b = reporter.time(part);
    if (a < 0 || b < 0)
        return;
    std::printf("DIFF  %-34s %8.1f us - %8.1f us = %8.1f us\n", label, a, b, a - b);
}

// The offscreen platform warns on every fixed-size show; a real platform does
// not, so neither the printing nor the noise belongs in the figures.
QtMessageHandler standardMessageHandler = nullptr;

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        standardMessageHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless the caller chose a platform: no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 0);
    standardMessageHandler = qInstallMessageHandler(quietOffscreenWarnings);
    QApplication app(argc, argv);
    ModalCloser closer;
    app.installEventFilter(&closer);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // First uses load fonts, the style and the platform window machinery; keep
    // that out of whichever benchmark happens to run first.
    showCycle<FileInfoDialog>();
    showCycle<FloorDialog>();
    showDescription(description(2, false));

    using benchmark::RegisterBenchmark;
    const auto us = benchmark::kMicrosecond;
    RegisterBenchmark("dialog/fill_show_destroy", loop, &showCycle<FileInfoDialog>)->Unit(us);
    RegisterBenchmark("floor/fill_show_destroy", loop, &showCycle<FloorDialog>)->Unit(us);
    RegisterBenchmark("paired/dialog_vs_floor",
                      [](benchmark::State& state) {
                          paired(state, showCycle<FileInfoDialog>, showCycle<FloorDialog>);
                      })
        ->UseManualTime()
        ->Unit(us);

    for (const unsigned int count : {2u, 10000u, 100000u}) {
        RegisterBenchmark(("show/streams:" + std::to_string(count)).c_str(),
                          [count](benchmark::State& state) {
                              const auto source = description(count, false);
                              for (auto _ : state)
                                  showDescription(source);
                          })
            ->Unit(us);
    }
    RegisterBenchmark("show/streams:100000/audio_last", [](benchmark::State& state) {
        const auto source = description(100000, true);
        for (auto _ : state)
            showDescription(source);
    })->Unit(us);
    RegisterBenchmark("show/dialog_alone", loop, &execDialogAlone)->Unit(us);
    RegisterBenchmark("paired/show_100000_vs_2",
                      [](benchmark::State& state) {
                          const auto large = description(100000, false);
                          const auto small = description(2, false);
                          paired(
                              state, [&] { showDescription(large); },
                              [&] { showDescription(small); });
                      })
        ->UseManualTime()
        ->Unit(us);
    for (const unsigned int count : {2u, 100000u}) {
        RegisterBenchmark(("read/streams:" + std::to_string(count)).c_str(),
                          [count](benchmark::State& state) {
                              const auto source = description(count, false);
                              for (auto _ : state)
                                  benchmark::DoNotOptimize(readDescription(*source));
                          })
            ->Unit(us);
    }

    RegisterBenchmark("read/streams:100000/comparing_until_found", [](benchmark::State& state) {
        const auto source = description(100000, false);
        for (auto _ : state)
            benchmark::DoNotOptimize(readDescriptionComparingUntilFound(*source));
    })->Unit(us);
    for (const bool audioLast : {false, true}) {
        RegisterBenchmark(audioLast ? "read/streams:100000/audio_last/stopping_early"
                                    : "read/streams:100000/stopping_early",
                          [audioLast](benchmark::State& state) {
                              const auto source = description(100000, audioLast);
                              for (auto _ : state)
                                  benchmark::DoNotOptimize(readDescriptionStoppingEarly(*source));
                          })
            ->Unit(us);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    printRatio(reporter, "dialog / floor", "dialog/fill_show_destroy", "floor/fill_show_destroy",
               "paired/dialog_vs_floor", 1.10);
    printRatio(reporter, "show 100000 / show 2 streams", "show/streams:100000", "show/streams:2",
               "paired/show_100000_vs_2", 1.20);
    printRatio(reporter, "show 100000 (audio last) / show 2", "show/streams:100000/audio_last",
               "show/streams:2", "", 1.20);
    printDifference(reporter, "reading, 2 streams", "show/streams:2", "show/dialog_alone");
    printDifference(reporter, "reading, 100000 streams", "show/streams:100000",
                    "show/dialog_alone");
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Bytes become a media description for FileInfoDialog::Show, then values for every
// setter; Show must give back every reference it took and leave no window behind.

#include "dialogdismisser.h"
#include "fuzzapplication.h"
#include "fuzzinput.h"

#include <descriptions.h>

#include <zentiq/core/refcountable.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QSize>
#include <QTime>

#include <vector>

namespace {

using namespace ZentiqTest::Descriptions;
using Zentiq::Gui::FileInfoDialog;

// Set by LLVMFuzzerInitialize before the first input; the application is its parent and owns it.
DialogDismisser* dismisser = nullptr;

const char* const kindNames[] = {"video", "audio", "", "Video", "subtitle"};

const char* const keyNames[] = {
    "codec_id", "bitrate",       "width",          "height",         "fps",
    "duration", "sample_aspect", "display_aspect", "channel_layout", "sample_rate",
};

// Real layout names, their near misses, and the edges of "N channels".
const char* const layoutNames[] = {
    "stereo",       "mono",        "5.1",         "5.1(side)",  "7.1.4",
    "1 channels",   "64 channels", "65 channels", "0 channels", "01 channels",
    "100 channels", " channels",   "2 channel",   "STEREO",
};

// Markup and an entity stand among the names because the dismisser aborts on a label whose format
// is not plain text.
const char* const codecNames[] = {
    "h264", "aac", "", "<b>bold</b>", "<img src=\"file:///etc/passwd\">", "&amp;",
};

Property value(FuzzInput& input, const std::string& key, int depth)
{
    // Two of the six choices lead to an integer, so it comes up twice as often as text, a
    // fraction, a subtree or a bare key.
    switch (input.below(6)) {
    case 0:
        if (key == IFormatCodecAudio::TAG_LAYOUT)
            return Property(key, input.oneOf(layoutNames, std::size(layoutNames), 24));
        // Any other key may get text, numeric ones included, so "width" can hold "h264".
        return Property(key, input.oneOf(codecNames, std::size(codecNames), 64));
    case 1:
    case 2:
        return Property(key, input.int64());
    case 3: {
        // Read into a variable first: C++ leaves the order of evaluating arguments open, and one
        // input must give the same fraction in every build.
        const qint64 numerator = input.int64();
        return Property(key, numerator, input.int64());
    }
    case 4: {
        // A value that is a tree itself: readers must not look inside it.
        Property node(key);
        // Ends the recursion whatever the input says: stream() starts at depth 0, nodes at depths
        // 0 and 1 get up to two children, and a node at depth 2 stays empty.
        if (depth < 2) {
            for (unsigned int i = input.below(3); i > 0; --i)
                node.Set(value(input, input.oneOf(keyNames, std::size(keyNames), 8), depth + 1));
        }
        return node;
    }
    default:
        return Property(key);
    }
}

Property stream(FuzzInput& input)
{
    Property tree(input.oneOf(kindNames, std::size(kindNames), 12));
    // Up to eleven values, each key drawn independently, so a key may be missing or come twice.
    for (unsigned int i = input.below(12); i > 0; --i)
        tree.Set(value(input, input.oneOf(keyNames, std::size(keyNames), 12), 0));
    return tree;
}

boost::intrusive_ptr<MediaSourceInfo> description(FuzzInput& input)
{
    std::string formatId = input.oneOf(codecNames, std::size(codecNames), 32);
    std::vector<Property> streams;
    // From no stream to eight, with kinds free to repeat; an exhausted input gives none.
    for (unsigned int i = input.below(9); i > 0; --i)
        streams.push_back(stream(input));
    return MediaSourceInfo::Create(std::move(formatId), std::move(streams));
}

QString qtext(FuzzInput& input)
{
    const std::string bytes = input.oneOf(codecNames, std::size(codecNames), 64);
    // The explicit size keeps zero bytes inside the text, and fromUtf8() replaces invalid
    // sequences.
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

void runShow(FuzzInput& input)
{
    // Counted before the description exists, so that the same number must be reached again once it
    // is gone.
    const long before = Zentiq::IRefCountable::LiveInstances();
    boost::intrusive_ptr<const MediaSourceInfo> info = description(input);
    const long references = info->RefCount();
    const int shown = dismisser->dismissed();

    FileInfoDialog::Show(qtext(input), info, nullptr);

    require(dismisser->dismissed() == shown + 1, "Show did not show the dialog");
    require(info->RefCount() == references, "Show kept a reference to the description");
    // Our own reference has to go before the count, or the description itself would be taken for a
    // leak.
    info.reset();
    require(Zentiq::IRefCountable::LiveInstances() == before, "Show left shared objects alive");
}

void runSetters(FuzzInput& input)
{
    FileInfoDialog dialog(qtext(input), nullptr);
    // Stops when the bytes run out, because every later choice would be zero and repeat the first
    // setter.
    for (unsigned int calls = input.below(24); calls > 0 && !input.empty(); --calls) {
        switch (input.below(12)) {
        case 0:
            dialog.setFileFormatName(qtext(input));
            break;
        case 1:
            dialog.setVideoCodecName(qtext(input));
            break;
        case 2: {
            // A variable of its own fixes which bytes become the width, as for the numerator in
            // value().
            const int width = input.int32();
            dialog.setVideoGeometry(QSize(width, input.int32()));
            break;
        }
        case 3: {
            const int x = input.int32();
            dialog.setVideoAspectRatio(QSize(x, input.int32()));
            break;
        }
        case 4: {
            // Any four numbers, so invalid times too.
            const int h = input.int32();
            const int m = input.int32();
            const int s = input.int32();
            dialog.setVideoDuration(QTime(h, m, s, input.int32()));
            break;
        }
        case 5:
            dialog.setVideoBitRate(input.int64());
            break;
        case 6:
            dialog.setVideoFrameRate(input.real());
            break;
        case 7:
            dialog.setAudioCodecName(qtext(input));
            break;
        case 8:
            dialog.setAudioChannelCount(input.int32());
            break;
        case 9:
            dialog.setAudioBitRate(input.int64());
            break;
        case 10: {
            const qint64 msecs = input.int64();
            // The remainder fits an int and keeps its sign: 86400001 becomes 1, while -1 stays -1
            // and yields an invalid time.
            dialog.setAudioDuration(
                QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs % 86400000)));
            break;
        }
        default:
            dialog.setAudioSampleRate(input.int64());
            break;
        }
    }
    // Shows whatever state the setters left; exec() returns because the dismisser queues a
    // rejection on the show event.
    dialog.exec();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Must come before the warm-up dialog, whose exec() would otherwise never return. The warm-up
    // also raises the dismissal count, which is why runShow() compares against an earlier reading.
    dismisser = startFuzzApplication("description_fuzzer");
    // The first dialog loads fonts and styles into caches that live as long as
    // the process; loading them here keeps them out of the first input's run.
    FileInfoDialog(QStringLiteral("warm-up"), nullptr).exec();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    runShow(input);
    runSetters(input);
    // topLevelWidgets() lists hidden windows too, so a dialog that was closed but not destroyed is
    // caught as well.
    require(QApplication::topLevelWidgets().isEmpty(), "a window outlived its dialog");
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog's labels without their widgets: each one's object name, section
// and fixed text, and the order of the grid rows they sit in.
#pragma once

#include <cstddef>
#include <optional>

namespace Zentiq::Gui {

// The 26 labels in the order of the form's fields.
enum class DialogLabel
{
    FileFormatLabel,
    FileFormatValue,
    VideoTitleLabel,
    VideoCodecLabel,
    VideoCodecValue,
    FrameSizeLabel,
    FrameSizeValue,
    AspectRatioLabel,
    AspectRatioValue,
    VideoDurationLabel,
    VideoDurationValue,
    VideoBitRateLabel,
    VideoBitRateValue,
    FrameRateLabel,
    FrameRateValue,
    AudioTitleLabel,
    AudioCodecLabel,
    AudioCodecValue,
    AudioChannelsLabel,
    AudioChannelsValue,
    AudioBitRateLabel,
    AudioBitRateValue,
    AudioDurationLabel,
    AudioDurationValue,
    SampleRateLabel,
    SampleRateValue,
};
inline constexpr std::size_t DialogLabelCount = 26;

// The file-format row is always shown; each stream section only once its
// codec name is set.
enum class DialogSection
{
    FileFormat,
    Video,
    Audio
};

struct DialogLabelInfo
{
    const char* objectName;
    DialogSection section;
    // The source text of the caption, title or placeholder, in the context
    // DialogTexts::CaptionContext.
    const char* fixedText;
};

const DialogLabelInfo& infoOf(DialogLabel label);

// A row of the grid, its labels from the first column on: a caption and its
// value, or a section's title alone.
struct DialogRow
{
    DialogLabel first;
    std::optional<DialogLabel> second;

    DialogSection section() const { return infoOf(first).section; }
};

// The grid's rows from top to bottom; not the order of the fields.
extern const DialogRow dialogRows[14];

} // namespace Zentiq::Gui

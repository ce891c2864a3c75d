// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialoglabels.h"

#include <QtGlobal>

#include <iterator>

namespace Zentiq::Gui {

namespace {

// lupdate reads the context from the marks, which take only literals; it is
// DialogTexts::CaptionContext.
const DialogLabelInfo labelInfos[] = {
    {"fileFormatLabel", DialogSection::FileFormat,
     QT_TRANSLATE_NOOP("FileInfoDialog", "File Format:")},
    {"fileFormatValue", DialogSection::FileFormat, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"videoTitleLabel", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Video stream")},
    {"videoCodecLabel", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Codec:")},
    {"videoCodecValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"frameSizeLabel", DialogSection::Video,
     QT_TRANSLATE_NOOP("FileInfoDialog", "Width x Height:")},
    {"frameSizeValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"aspectRatioLabel", DialogSection::Video,
     QT_TRANSLATE_NOOP("FileInfoDialog", "Aspect Ratio:")},
    {"aspectRatioValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"videoDurationLabel", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Duration:")},
    {"videoDurationValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"videoBitRateLabel", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Bitrate:")},
    {"videoBitRateValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"frameRateLabel", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Frame Rate:")},
    {"frameRateValue", DialogSection::Video, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"audioTitleLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Audio stream")},
    {"audioCodecLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Codec:")},
    {"audioCodecValue", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"audioChannelsLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Channels:")},
    {"audioChannelsValue", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"audioBitRateLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Bitrate:")},
    {"audioBitRateValue", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"audioDurationLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Duration:")},
    {"audioDurationValue", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {"sampleRateLabel", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Sample Rate:")},
    {"sampleRateValue", DialogSection::Audio, QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
};
// The entries must stand in the order of DialogLabel, because infoOf() uses a label's number as
// its index here. The array takes its length from its initialisers, so an entry left out makes 25
// and stops the build. Order is not checked: with two entries exchanged the code still compiles,
// but each label gets the other's object name, section and text. A label moved between sections
// needs its section changed here, since both the form's row groups and DialogRow::section() take
// it from this table.
static_assert(std::size(labelInfos) == DialogLabelCount, "one entry for every label");

} // namespace

// The reference points into a constant table with static lifetime, so callers may keep it. The
// fixedText in it is still the source text, since QT_TRANSLATE_NOOP marks a string for lupdate and
// returns it unchanged; FileInfoForm and DialogContent pass it through DialogTexts::fixedText()
// before showing it.
const DialogLabelInfo& infoOf(DialogLabel label)
{
    // Enumerators count from 0, so VideoCodecValue is 4 and selects the fifth entry, while
    // SampleRateValue is 25 and selects the last. The index is not checked: a number cast to
    // DialogLabel must be below DialogLabelCount, which the loops over all labels ensure by their
    // end condition. The number says nothing about the place on screen: FrameRateLabel is 13 here
    // but starts the sixth row of dialogRows.
    return labelInfos[static_cast<std::size_t>(label)];
}

// In each stream section the rows of the frame rate and the sample rate come
// right after the frame's shape and the channels.
const DialogRow dialogRows[14] = {
    {DialogLabel::FileFormatLabel, DialogLabel::FileFormatValue},
    {DialogLabel::VideoTitleLabel, std::nullopt},
    {DialogLabel::VideoCodecLabel, DialogLabel::VideoCodecValue},
    {DialogLabel::FrameSizeLabel, DialogLabel::FrameSizeValue},
    {DialogLabel::AspectRatioLabel, DialogLabel::AspectRatioValue},
    {DialogLabel::FrameRateLabel, DialogLabel::FrameRateValue},
    {DialogLabel::VideoDurationLabel, DialogLabel::VideoDurationValue},
    {DialogLabel::VideoBitRateLabel, DialogLabel::VideoBitRateValue},
    {DialogLabel::AudioTitleLabel, std::nullopt},
    {DialogLabel::AudioCodecLabel, DialogLabel::AudioCodecValue},
    {DialogLabel::AudioChannelsLabel, DialogLabel::AudioChannelsValue},
    {DialogLabel::SampleRateLabel, DialogLabel::SampleRateValue},
    {DialogLabel::AudioDurationLabel, DialogLabel::AudioDurationValue},
    {DialogLabel::AudioBitRateLabel, DialogLabel::AudioBitRateValue},
};

} // namespace Zentiq::Gui

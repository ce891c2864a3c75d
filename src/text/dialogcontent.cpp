// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialogcontent.h"

#include "dialogtexts.h"
#include "show/fillfromsource.h"

#include <zentiq/core/coredomain.h>

namespace Zentiq::Gui {

// Produces the dialog's texts without widgets by offering the setters that fillFromSource() calls
// on its target. The constructor gives every DialogLabel slot its caption or placeholder, the
// setters overwrite value slots with the same DialogTexts formatting the dialog uses, and rows()
// reads the slots back in grid order. Section flags follow the codec names as in FileInfoDialog,
// so a change to a setter there needs its counterpart here.
DialogContent::DialogContent(QString fileName)
    : localization(Core::GetLocalizationManagerForDomain(std::string(Core::CoreDomain)))
{
    for (std::size_t index = 0; index < DialogLabelCount; ++index)
        texts[index] = DialogTexts::fixedText(infoOf(static_cast<DialogLabel>(index)).fixedText);
    // The dialog reads its base title back from the window; with no window here, the same
    // TitleText is passed in directly.
    shownTitle = DialogTexts::shownTitle(DialogTexts::windowTitle(
        std::move(fileName), DialogTexts::fixedText(DialogTexts::TitleText)));
}

DialogContent DialogContent::of(QString fileName, const ClientAPI::MediaSourceInfo& sourceInfo)
{
    DialogContent content(std::move(fileName));
    fillFromSource(content, sourceInfo);
    return content;
}

void DialogContent::setFileFormatName(const QString& name)
{
    textOf(DialogLabel::FileFormatValue) = DialogTexts::name(localization, name);
}

void DialogContent::setVideoCodecName(const QString& name)
{
    setCodecName(DialogLabel::VideoCodecValue, name, hasVideoStream);
}

void DialogContent::setVideoGeometry(QSize size)
{
    textOf(DialogLabel::FrameSizeValue) = DialogTexts::frameSize(size);
    // Without a shape the slot keeps its earlier text, as the dialog's label does.
    if (std::optional<QString> shape = DialogTexts::frameShape(size))
        textOf(DialogLabel::AspectRatioValue) = std::move(*shape);
}

void DialogContent::setVideoAspectRatio(QSize ratio)
{
    textOf(DialogLabel::AspectRatioValue) = DialogTexts::aspectRatio(ratio);
}

void DialogContent::setVideoDuration(QTime duration)
{
    textOf(DialogLabel::VideoDurationValue) = DialogTexts::duration(duration);
}

void DialogContent::setVideoBitRate(qint64 bitsPerSecond)
{
    textOf(DialogLabel::VideoBitRateValue) = DialogTexts::bitRate(bitsPerSecond);
}

void DialogContent::setVideoFrameRate(double framesPerSecond)
{
    textOf(DialogLabel::FrameRateValue) = DialogTexts::frameRate(framesPerSecond);
}

void DialogContent::setAudioCodecName(const QString& name)
{
    setCodecName(DialogLabel::AudioCodecValue, name, hasAudioStream);
}

void DialogContent::setAudioChannelCount(int channels)
{
    textOf(DialogLabel::AudioChannelsValue) = DialogTexts::channelCount(channels);
}

void DialogContent::setAudioBitRate(qint64 bitsPerSecond)
{
    textOf(DialogLabel::AudioBitRateValue) = DialogTexts::bitRate(bitsPerSecond);
}

void DialogContent::setAudioDuration(QTime duration)
{
    textOf(DialogLabel::AudioDurationValue) = DialogTexts::duration(duration);
}

void DialogContent::setAudioSampleRate(qint64 hertz)
{
    textOf(DialogLabel::SampleRateValue) = DialogTexts::sampleRate(hertz);
}

// The flag comes in by reference, so one body serves both streams. An empty name raises it too:
// what counts is that the setter ran.
void DialogContent::setCodecName(DialogLabel label, const QString& name, bool& sectionShown)
{
    textOf(label) = DialogTexts::name(localization, name);
    sectionShown = true;
}

const QString& DialogContent::text(DialogLabel label) const
{
    return texts[static_cast<std::size_t>(label)];
}

QString& DialogContent::textOf(DialogLabel label)
{
    return texts[static_cast<std::size_t>(label)];
}

bool DialogContent::shows(DialogSection section) const
{
    switch (section) {
    case DialogSection::Video:
        return hasVideoStream;
    case DialogSection::Audio:
        return hasAudioStream;
    // The file format has no flag and leaves the switch for the final return, so its row is
    // present even before a setter has run.
    case DialogSection::FileFormat:
        break;
    }
    return true;
}

QList<QStringList> DialogContent::rows() const
{
    QList<QStringList> shown;
    for (const DialogRow& row : dialogRows) {
        // Drops a hidden section's title row along with its values. With audio alone, 7 of the 14
        // rows remain: the file format and six for audio.
        if (!shows(row.section()))
            continue;
        // A title row ends up with one cell, a caption row with two, so callers cannot assume a
        // fixed width.
        QStringList cells{text(row.first)};
        if (row.second)
            cells.append(text(*row.second));
        shown.append(cells);
    }
    return shown;
}

} // namespace Zentiq::Gui

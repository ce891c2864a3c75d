// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/gui/FileInfoDialog.h>

#include "fileinfoform.h"
#include "text/dialogtexts.h"

#include <zentiq/core/coredomain.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QShowEvent>
#include <QSize>
#include <QTime>

namespace Zentiq::Gui {

// Turns facts about a media file into label texts: each setter formats its value through
// DialogTexts and writes the result to the form. The codec-name setters also raise the two stream
// flags, and showEvent() reads these to choose the visible row groups, then fixes the window's
// size around them. Building the form puts the translated base title on the dialog, so the
// constructor body can read it with windowTitle() and combine it with the file name.
FileInfoDialog::FileInfoDialog(QString fileName, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags()),
      form(std::make_unique<FileInfoForm>(this)),
      localization(Core::GetLocalizationManagerForDomain(std::string(Core::CoreDomain))),
      hasVideoStream(false),
      hasAudioStream(false)
{
    connect(form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept,
            Qt::AutoConnection);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    // The file name is shown as it is, "[*]" included.
    setWindowTitle(DialogTexts::windowTitle(std::move(fileName), windowTitle()));
}

// Members go in reverse order: the localization manager, then the form with its
// row groups, while Qt still has every widget; the QDialog base deletes those.
FileInfoDialog::~FileInfoDialog() = default;

void FileInfoDialog::showEvent(QShowEvent* event)
{
    // The flags are read only here, so a codec name set while the dialog is open does not reveal
    // its rows until the next show event. Hiding comes before adjustSize() so that the measured
    // size leaves the hidden rows out.
    form->videoRows.setVisible(hasVideoStream);
    form->audioRows.setVisible(hasAudioStream);
    adjustSize();
    setFixedSize(size());
    // Placement relative to the parent depends on the dialog's size, so it waits until that size
    // is final.
    adjustPosition(parentWidget());
    QDialog::showEvent(event);
}

void FileInfoDialog::setFileFormatName(QString name)
{
    form->fileFormatValue->setText(DialogTexts::name(localization, name));
}

void FileInfoDialog::setVideoCodecName(QString name)
{
    form->videoCodecValue->setText(DialogTexts::name(localization, name));
    hasVideoStream = true;
}

// Writes the ratio derived from the frame size as well, so order matters: fillVideo() calls
// setVideoAspectRatio() afterwards, and a ratio stated by the stream replaces the derived one.
void FileInfoDialog::setVideoGeometry(QSize size)
{
    form->frameSizeValue->setText(DialogTexts::frameSize(size));
    // A frame with no area has no shape: the aspect ratio keeps what it showed.
    if (const std::optional<QString> shape = DialogTexts::frameShape(size))
        form->aspectRatioValue->setText(*shape);
}

void FileInfoDialog::setVideoAspectRatio(QSize ratio)
{
    form->aspectRatioValue->setText(DialogTexts::aspectRatio(ratio));
}

void FileInfoDialog::setVideoDuration(QTime duration)
{
    form->videoDurationValue->setText(DialogTexts::duration(duration));
}

void FileInfoDialog::setVideoBitRate(qint64 bitsPerSecond)
{
    form->videoBitRateValue->setText(DialogTexts::bitRate(bitsPerSecond));
}

void FileInfoDialog::setVideoFrameRate(double framesPerSecond)
{
    form->frameRateValue->setText(DialogTexts::frameRate(framesPerSecond));
}

void FileInfoDialog::setAudioCodecName(QString name)
{
    form->audioCodecValue->setText(DialogTexts::name(localization, name));
    hasAudioStream = true;
}

void FileInfoDialog::setAudioChannelCount(int channels)
{
    form->audioChannelsValue->setText(DialogTexts::channelCount(channels));
}

void FileInfoDialog::setAudioBitRate(qint64 bitsPerSecond)
{
    form->audioBitRateValue->setText(DialogTexts::bitRate(bitsPerSecond));
}

void FileInfoDialog::setAudioDuration(QTime duration)
{
    form->audioDurationValue->setText(DialogTexts::duration(duration));
}

void FileInfoDialog::setAudioSampleRate(qint64 hertz)
{
    form->sampleRateValue->setText(DialogTexts::sampleRate(hertz));
}

} // namespace Zentiq::Gui

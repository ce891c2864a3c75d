// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/gui/FileInfoDialog.h>

#include "fileinfoform.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/property.h>
#include <zentiq/util/formatting.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QShowEvent>
#include <QSize>
#include <QTime>

#include <numeric>

namespace Zentiq::Gui {

namespace {

void setName(QLabel* label, const Core::DomainLocalizationManager& localization,
             const QString& name)
{
    std::string text = localization.Translate(name.toStdString());
    // The catalogue's text is a C string: it ends at its first zero byte.
    text.resize(Core::CStringText(text).size());
    label->setText(QString::fromStdString(text));
}

void setDuration(QLabel* label, const QTime& duration)
{
    const int seconds = QTime(0, 0, 0, 0).msecsTo(duration) / 1000;
    label->setText(FileInfoDialog::tr("%1 sec", nullptr, -1).arg(seconds));
}

} // namespace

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
    // Qt takes "[*]" in a title for the place of the unsaved-changes mark and
    // leaves it out; doubled, it shows as itself. The file name is shown as it is.
    fileName.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(fileName.append(QStringLiteral(" - ") + windowTitle()));
}

// Members go in reverse order: the localization manager, then the form with its
// row groups, while Qt still has every widget; the QDialog base deletes those.
FileInfoDialog::~FileInfoDialog() = default;

void FileInfoDialog::showEvent(QShowEvent* event)
{
    form->videoRows.setVisible(hasVideoStream);
    form->audioRows.setVisible(hasAudioStream);
    adjustSize();
    setFixedSize(size());
    adjustPosition(parentWidget());
    QDialog::showEvent(event);
}

void FileInfoDialog::setFileFormatName(QString name)
{
    setName(form->fileFormatValue, localization, name);
}

void FileInfoDialog::setVideoCodecName(QString name)
{
    setName(form->videoCodecValue, localization, name);
    hasVideoStream = true;
}

void FileInfoDialog::setVideoGeometry(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    form->frameSizeValue->setText(QStringLiteral("%1 x %2").arg(width).arg(height));
    // A frame with no area has no shape: the aspect ratio keeps what it showed.
    if (width <= 0 || height <= 0)
        return;
    const int divisor = std::gcd(width, height);
    form->aspectRatioValue->setText(
        QStringLiteral("%1 : %2").arg(width / divisor).arg(height / divisor));
}

void FileInfoDialog::setVideoAspectRatio(QSize ratio)
{
    form->aspectRatioValue->setText(
        QStringLiteral("%1 : %2").arg(ratio.width()).arg(ratio.height()));
}

void FileInfoDialog::setVideoDuration(QTime duration)
{
    setDuration(form->videoDurationValue, duration);
}

void FileInfoDialog::setVideoBitRate(qint64 bitsPerSecond)
{
    form->videoBitRateValue->setText(Util::FormatBitrate(bitsPerSecond));
}

void FileInfoDialog::setVideoFrameRate(double framesPerSecond)
{
    form->frameRateValue->setText(QString::number(framesPerSecond, 'f', 3));
}

void FileInfoDialog::setAudioCodecName(QString name)
{
    setName(form->audioCodecValue, localization, name);
    hasAudioStream = true;
}

void FileInfoDialog::setAudioChannelCount(int channels)
{
    form->audioChannelsValue->setText(QStringLiteral("%1").arg(channels));
}

void FileInfoDialog::setAudioBitRate(qint64 bitsPerSecond)
{
    form->audioBitRateValue->setText(Util::FormatBitrate(bitsPerSecond));
}

void FileInfoDialog::setAudioDuration(QTime duration)
{
    setDuration(form->audioDurationValue, duration);
}

void FileInfoDialog::setAudioSampleRate(qint64 hertz)
{
    form->sampleRateValue->setText(Util::FormatSampleRate(hertz));
}

} // namespace Zentiq::Gui

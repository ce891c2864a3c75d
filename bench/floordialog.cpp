// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "floordialog.h"

#include <zentiq/util/formatting.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace ZentiqBench {

namespace {

// Looks the text up under the "FileInfoDialog" context whatever class the caller belongs to; with
// no matching translation installed, the source text comes back unchanged.
QString tr(const char* text)
{
    return QCoreApplication::translate("FileInfoDialog", text);
}

// Whole seconds since midnight, with the fraction cut off by integer division: 0:00:10.900 is
// 10900 ms and gives "10 sec". An invalid QTime counts as 0 ms and gives "0 sec".
QString durationText(const QTime& duration)
{
    return tr("%1 sec").arg(QTime(0, 0).msecsTo(duration) / 1000);
}

} // namespace

// The parent passed in owns the label, so nothing here is deleted by hand. The plain text format
// is set before the text, so Qt does not test the string for rich text and markup in a value is
// shown literally.
QLabel* FloorDialog::label(const char* name, QWidget* parent, const char* text)
{
    auto* widget = new QLabel(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setTextFormat(Qt::PlainText);
    widget->setText(tr(text));
    return widget;
}

FloorDialog::FloorDialog(QString fileName, QWidget* parent) : QDialog(parent)
{
    const QStyle* style = this->style();
    const int rowGap = 2;
    // A style may report a layout spacing of -1 or a very small one, hence the floor of 6: a
    // metric of -1 gives a gutter of 12, a metric of 9 gives 18.
    const int gutter =
        std::max(style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this), 6) * 2;
    const int sectionGap =
        std::max(style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this), 6) + 4;

    contentFrame = new QFrame(this);
    contentFrame->setObjectName(QStringLiteral("contentFrame"));
    fileFormatFrame = new QFrame(contentFrame);
    fileFormatFrame->setObjectName(QStringLiteral("fileFormatFrame"));

    auto* formatBox = new QHBoxLayout(fileFormatFrame);
    formatBox->setContentsMargins(0, 0, 0, 0);
    formatBox->setSpacing(0);
    formatBox->addWidget(label("fileFormatLabel", fileFormatFrame, "File Format:"));
    formatBox->addWidget(fileFormatValue = label("fileFormatValue", fileFormatFrame, "Unknown"));
    formatBox->addStretch(1);

    // Grid spacing stays at zero and the gaps are carried by the labels' own margins, so a hidden
    // row takes its gap away with it.
    auto* grid = new QGridLayout(contentFrame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    int row = 0;
    QFont bold = font();
    bold.setBold(true);
    // A column span of -1 stretches the widget to the right edge of the grid.
    const auto titleRow = [&](QWidget* widget) { grid->addWidget(widget, row++, 0, 1, -1); };
    const auto title = [&](const char* name, const char* text) {
        QLabel* widget = label(name, contentFrame, text);
        widget->setFont(bold);
        widget->setContentsMargins(0, sectionGap, 0, rowGap);
        titleRow(widget);
        return widget;
    };
    // Adds one name and value row at the current position and files both labels in the group that
    // showEvent shows or hides. The value reads "Unknown" until its setter is called. The order of
    // the calls below is the order of the rows on screen.
    const auto pair = [&](std::vector<QWidget*>& group, const char* labelName,
                          const char* labelText, const char* valueName) {
        QLabel* name = label(labelName, contentFrame, labelText);
        QLabel* value = label(valueName, contentFrame, "Unknown");
        name->setContentsMargins(0, rowGap, gutter, rowGap);
        value->setContentsMargins(0, rowGap, 0, rowGap);
        grid->addWidget(name, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
        group.push_back(name);
        group.push_back(value);
        return value;
    };

    titleRow(fileFormatFrame);
    videoRows.push_back(title("videoTitleLabel", "Video stream"));
    videoCodecValue = pair(videoRows, "videoCodecLabel", "Codec:", "videoCodecValue");
    frameSizeValue = pair(videoRows, "frameSizeLabel", "Width x Height:", "frameSizeValue");
    aspectRatioValue = pair(videoRows, "aspectRatioLabel", "Aspect Ratio:", "aspectRatioValue");
    frameRateValue = pair(videoRows, "frameRateLabel", "Frame Rate:", "frameRateValue");
    videoDurationValue = pair(videoRows, "videoDurationLabel", "Duration:", "videoDurationValue");
    videoBitRateValue = pair(videoRows, "videoBitRateLabel", "Bitrate:", "videoBitRateValue");
    audioRows.push_back(title("audioTitleLabel", "Audio stream"));
    audioCodecValue = pair(audioRows, "audioCodecLabel", "Codec:", "audioCodecValue");
    audioChannelsValue = pair(audioRows, "audioChannelsLabel", "Channels:", "audioChannelsValue");
    sampleRateValue = pair(audioRows, "sampleRateLabel", "Sample Rate:", "sampleRateValue");
    audioDurationValue = pair(audioRows, "audioDurationLabel", "Duration:", "audioDurationValue");
    audioBitRateValue = pair(audioRows, "audioBitRateLabel", "Bitrate:", "audioBitRateValue");
    // By now row is 14: the format line is row 0, video takes 1 to 7 and audio 8 to 13. This empty
    // last row and the empty column 2 absorb spare space, which keeps the labels packed at the top
    // left.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
    grid->setRowStretch(row, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->setColumnStretch(2, 1);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    buttonBox->setContentsMargins(0, sectionGap, 0, 0);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(contentFrame);
    box->addWidget(buttonBox);
    // The style's margins go on the dialog itself; the box layout inside has none, so they are not
    // counted twice.
    setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this),
                       style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this),
                       style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this),
                       style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this));

    // Changing window flags hides a widget that is already visible, so this belongs here, before
    // the first show.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(fileName + QStringLiteral(" - ") + tr("File information"));
}

// The order matters: sections are hidden first so that adjustSize measures just the visible rows,
// then that size is frozen, and the position is worked out from the final size.
void FloorDialog::showEvent(QShowEvent* event)
{
    for (QWidget* widget : videoRows)
        widget->setVisible(hasVideoStream);
    for (QWidget* widget : audioRows)
        widget->setVisible(hasAudioStream);
    adjustSize();
    setFixedSize(size());
    adjustPosition(parentWidget());
    QDialog::showEvent(event);
}

void FloorDialog::setFileFormatName(const QString& name)
{
    fileFormatValue->setText(name);
}

// Also what makes the video section appear: the other video setters fill their labels but leave
// the flag alone, so without this call the section stays hidden. The flag is read in showEvent, so
// call this before showing.
void FloorDialog::setVideoCodecName(const QString& name)
{
    videoCodecValue->setText(name);
    hasVideoStream = true;
}

// Writes the aspect ratio too, reduced from the pixel size: 1920 x 1080 has a divisor of 120 and
// gives "16 : 9".
void FloorDialog::setVideoGeometry(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    frameSizeValue->setText(QStringLiteral("%1 x %2").arg(width).arg(height));
    // A size of 0 x 0 has a divisor of 0, which must not reach the divisions below. The frame size
    // text is already written; the aspect ratio keeps its previous text.
    if (width <= 0 || height <= 0)
        return;
    const int divisor = std::gcd(width, height);
    aspectRatioValue->setText(QStringLiteral("%1 : %2").arg(width / divisor).arg(height / divisor));
}

// Shown as given, without reduction. It shares its label with setVideoGeometry, so the later call
// wins: set the geometry first when the display ratio differs from the pixel one.
void FloorDialog::setVideoAspectRatio(QSize ratio)
{
    aspectRatioValue->setText(QStringLiteral("%1 : %2").arg(ratio.width()).arg(ratio.height()));
}

void FloorDialog::setVideoDuration(QTime duration)
{
    videoDurationValue->setText(durationText(duration));
}

void FloorDialog::setVideoBitRate(qint64 bitsPerSecond)
{
    videoBitRateValue->setText(Zentiq::Util::FormatBitrate(bitsPerSecond));
}

// Three fixed decimals, so 25 shows as "25.000" and 30000/1001 as "29.970".
void FloorDialog::setVideoFrameRate(double framesPerSecond)
{
    frameRateValue->setText(QString::number(framesPerSecond, 'f', 3));
}

// Turns the audio section on, as setVideoCodecName does for video; the other audio setters do not.
void FloorDialog::setAudioCodecName(const QString& name)
{
    audioCodecValue->setText(name);
    hasAudioStream = true;
}

void FloorDialog::setAudioChannelCount(int channels)
{
    audioChannelsValue->setText(QString::number(channels));
}

void FloorDialog::setAudioBitRate(qint64 bitsPerSecond)
{
    audioBitRateValue->setText(Zentiq::Util::FormatBitrate(bitsPerSecond));
}

void FloorDialog::setAudioDuration(QTime duration)
{
    audioDurationValue->setText(durationText(duration));
}

void FloorDialog::setAudioSampleRate(qint64 hertz)
{
    sampleRateValue->setText(Zentiq::Util::FormatSampleRate(hertz));
}

} // namespace ZentiqBench

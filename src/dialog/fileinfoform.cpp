#include "fileinfoform.h"

#include <zentiq/widgetkit/layoutcontroller.h>
#include <zentiq/widgetkit/stylehint.h>
#include <zentiq/widgetkit/zframe.h>
#include <zentiq/widgetkit/zgridlayout.h>
#include <zentiq/widgetkit/zhboxlayout.h>
#include <zentiq/widgetkit/zvboxlayout.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace Zentiq::Gui {

namespace {

template <typename Widget, typename... Args>
Widget* makeWidget(const char* name, QWidget* parent, Args... args)
{
    auto* widget = new Widget(parent, args...);
    widget->setObjectName(QLatin1String(name));
    if constexpr (std::is_same_v<Widget, QLabel>) {
        // Names come from media files and catalogues: never let them be markup.
        widget->setTextFormat(Qt::PlainText);
    }
    return widget;
}

template <typename Layout>
Layout* makeLayout(QWidget* host)
{
    auto* layout = new Layout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QLabel* makeLabel(const char* name, QWidget* parent)
{
    return makeWidget<QLabel>(name, parent, Qt::WindowFlags());
}

} // namespace

#define ZENTIQ_LABEL(field, parentWidget) field(makeLabel(#field, parentWidget))

FileInfoForm::FileInfoForm(QWidget* parent)
    : parent(parent),
      contentFrame(makeWidget<ZFrame>("contentFrame", parent, Qt::WindowFlags())),
      fileFormatFrame(makeWidget<ZFrame>("fileFormatFrame", contentFrame, Qt::WindowFlags())),
      ZENTIQ_LABEL(fileFormatLabel, fileFormatFrame),
      ZENTIQ_LABEL(fileFormatValue, fileFormatFrame),
      ZENTIQ_LABEL(videoTitleLabel, contentFrame),
      ZENTIQ_LABEL(videoCodecLabel, contentFrame),
      ZENTIQ_LABEL(videoCodecValue, contentFrame),
      ZENTIQ_LABEL(frameSizeLabel, contentFrame),
      ZENTIQ_LABEL(frameSizeValue, contentFrame),
      ZENTIQ_LABEL(aspectRatioLabel, contentFrame),
      ZENTIQ_LABEL(aspectRatioValue, contentFrame),
      ZENTIQ_LABEL(videoDurationLabel, contentFrame),
      ZENTIQ_LABEL(videoDurationValue, contentFrame),
      ZENTIQ_LABEL(videoBitRateLabel, contentFrame),
      ZENTIQ_LABEL(videoBitRateValue, contentFrame),
      ZENTIQ_LABEL(frameRateLabel, contentFrame),
      ZENTIQ_LABEL(frameRateValue, contentFrame),
      ZENTIQ_LABEL(audioTitleLabel, contentFrame),
      ZENTIQ_LABEL(audioCodecLabel, contentFrame),
      ZENTIQ_LABEL(audioCodecValue, contentFrame),
      ZENTIQ_LABEL(audioChannelsLabel, contentFrame),
      ZENTIQ_LABEL(audioChannelsValue, contentFrame),
      ZENTIQ_LABEL(audioBitRateLabel, contentFrame),
      ZENTIQ_LABEL(audioBitRateValue, contentFrame),
      ZENTIQ_LABEL(audioDurationLabel, contentFrame),
      ZENTIQ_LABEL(audioDurationValue, contentFrame),
      ZENTIQ_LABEL(sampleRateLabel, contentFrame),
      ZENTIQ_LABEL(sampleRateValue, contentFrame),
      buttonBox(makeWidget<QDialogButtonBox>("buttonBox", parent)),
      videoRows({videoTitleLabel, videoCodecLabel, videoCodecValue, frameSizeLabel, frameSizeValue,
                 aspectRatioLabel, aspectRatioValue, videoDurationLabel, videoDurationValue,
                 videoBitRateLabel, videoBitRateValue, frameRateLabel, frameRateValue}),
      audioRows({audioTitleLabel, audioCodecLabel, audioCodecValue, audioChannelsLabel,
                 audioChannelsValue, audioBitRateLabel, audioBitRateValue, audioDurationLabel,
                 audioDurationValue, sampleRateLabel, sampleRateValue})
{
    // The dialog's only children are contentFrame and buttonBox at this point,
    // so the box takes the frame with the buttons below it.
    makeLayout<ZVBoxLayout>(parent)->autoFill();
    ::Util::installLayoutController(parent);

    auto* grid = makeLayout<ZGridLayout>(contentFrame);
    makeLayout<ZHBoxLayout>(fileFormatFrame)->autoFill()->addStretch(1);

    using LayoutHelpers::Alignment;
    using LayoutHelpers::CellModifier;
    using LayoutHelpers::GridItem;
    const auto titleRow = [grid](QWidget* widget) {
        grid->addRow({GridItem(widget, Alignment::Default), GridItem(CellModifier::SpanRemaining)},
                     0);
    };
    titleRow(fileFormatFrame);
    titleRow(videoTitleLabel);
    grid->addRow({videoCodecLabel, videoCodecValue}, 0);
    grid->addRow({frameSizeLabel, frameSizeValue}, 0);
    grid->addRow({aspectRatioLabel, aspectRatioValue}, 0);
    grid->addRow({frameRateLabel, frameRateValue}, 0);
    grid->addRow({videoDurationLabel, videoDurationValue}, 0);
    grid->addRow({videoBitRateLabel, videoBitRateValue}, 0);
    titleRow(audioTitleLabel);
    grid->addRow({audioCodecLabel, audioCodecValue}, 0);
    grid->addRow({audioChannelsLabel, audioChannelsValue}, 0);
    grid->addRow({sampleRateLabel, sampleRateValue}, 0);
    grid->addRow({audioDurationLabel, audioDurationValue}, 0);
    grid->addRow({audioBitRateLabel, audioBitRateValue}, 0);
    grid->addStretch(Qt::Horizontal | Qt::Vertical);

    ::Util::applyStyleHint(videoTitleLabel, QStringLiteral("title"));
    ::Util::applyStyleHint(audioTitleLabel, QStringLiteral("title"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    ::Util::applyStyleHint(buttonBox->button(QDialogButtonBox::Ok), QStringLiteral("activeButton"));

    setFixedTexts();
}

#undef ZENTIQ_LABEL

FileInfoForm::~FileInfoForm() = default;

void FileInfoForm::setFixedTexts()
{
    parent->setWindowTitle(
        QCoreApplication::translate("FileInfoDialog", "File information", nullptr, -1));
    fileFormatLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "File Format:", nullptr, -1));
    fileFormatValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    videoTitleLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Video stream", nullptr, -1));
    videoCodecLabel->setText(QCoreApplication::translate("FileInfoDialog", "Codec:", nullptr, -1));
    videoCodecValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    frameSizeLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Width x Height:", nullptr, -1));
    frameSizeValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    aspectRatioLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Aspect Ratio:", nullptr, -1));
    aspectRatioValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    videoDurationLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Duration:", nullptr, -1));
    videoDurationValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    videoBitRateLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Bitrate:", nullptr, -1));
    videoBitRateValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    frameRateLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Frame Rate:", nullptr, -1));
    frameRateValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    audioTitleLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Audio stream", nullptr, -1));
    audioCodecLabel->setText(QCoreApplication::translate("FileInfoDialog", "Codec:", nullptr, -1));
    audioCodecValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    audioChannelsLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Channels:", nullptr, -1));
    audioChannelsValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    audioBitRateLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Bitrate:", nullptr, -1));
    audioBitRateValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    audioDurationLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Duration:", nullptr, -1));
    audioDurationValue->setText(
        QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
    sampleRateLabel->setText(
        QCoreApplication::translate("FileInfoDialog", "Sample Rate:", nullptr, -1));
    sampleRateValue->setText(QCoreApplication::translate("FileInfoDialog", "Unknown", nullptr, -1));
}

} // namespace Zentiq::Gui

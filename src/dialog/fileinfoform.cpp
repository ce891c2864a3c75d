// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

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

// A label of the form: its field, its object name (the field's name) and the
// fixed text it shows until a setter writes a value. The texts are looked up
// under the bare class name, which is what the catalogues file them under
// (tr() would use the qualified one); lupdate reads the context from the
// marks, which take only literals.
struct LabelRow
{
    QLabel* FileInfoForm::*field;
    const char* name;
    const char* text;
};

// Each section's labels in the order of the form's fields, which is the order
// they are made and captioned in; the grid shows them in another order.
const LabelRow fileFormatLabels[] = {
    {&FileInfoForm::fileFormatLabel, "fileFormatLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "File Format:")},
    {&FileInfoForm::fileFormatValue, "fileFormatValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
};
const LabelRow videoLabels[] = {
    {&FileInfoForm::videoTitleLabel, "videoTitleLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Video stream")},
    {&FileInfoForm::videoCodecLabel, "videoCodecLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Codec:")},
    {&FileInfoForm::videoCodecValue, "videoCodecValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::frameSizeLabel, "frameSizeLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Width x Height:")},
    {&FileInfoForm::frameSizeValue, "frameSizeValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::aspectRatioLabel, "aspectRatioLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Aspect Ratio:")},
    {&FileInfoForm::aspectRatioValue, "aspectRatioValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::videoDurationLabel, "videoDurationLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Duration:")},
    {&FileInfoForm::videoDurationValue, "videoDurationValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::videoBitRateLabel, "videoBitRateLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Bitrate:")},
    {&FileInfoForm::videoBitRateValue, "videoBitRateValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::frameRateLabel, "frameRateLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Frame Rate:")},
    {&FileInfoForm::frameRateValue, "frameRateValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
};
const LabelRow audioLabels[] = {
    {&FileInfoForm::audioTitleLabel, "audioTitleLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Audio stream")},
    {&FileInfoForm::audioCodecLabel, "audioCodecLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Codec:")},
    {&FileInfoForm::audioCodecValue, "audioCodecValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::audioChannelsLabel, "audioChannelsLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Channels:")},
    {&FileInfoForm::audioChannelsValue, "audioChannelsValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::audioBitRateLabel, "audioBitRateLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Bitrate:")},
    {&FileInfoForm::audioBitRateValue, "audioBitRateValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::audioDurationLabel, "audioDurationLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Duration:")},
    {&FileInfoForm::audioDurationValue, "audioDurationValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
    {&FileInfoForm::sampleRateLabel, "sampleRateLabel",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Sample Rate:")},
    {&FileInfoForm::sampleRateValue, "sampleRateValue",
     QT_TRANSLATE_NOOP("FileInfoDialog", "Unknown")},
};

QString translated(const char* text)
{
    return QCoreApplication::translate("FileInfoDialog", text, nullptr, -1);
}

} // namespace

// The labels are made without text: the texts are written last, once the
// tree is complete, by setFixedTexts().
FileInfoForm::FileInfoForm(QWidget* parent)
    : parent(parent),
      contentFrame(makeWidget<ZFrame>("contentFrame", parent, Qt::WindowFlags())),
      fileFormatFrame(makeWidget<ZFrame>("fileFormatFrame", contentFrame, Qt::WindowFlags()))
{
    const auto makeLabels = [this](const auto& rows, QWidget* host) {
        QList<QWidget*> made;
        for (const LabelRow& row : rows)
            made << (this->*row.field = makeLabel(row.name, host));
        return made;
    };
    makeLabels(fileFormatLabels, fileFormatFrame);
    const QList<QWidget*> video = makeLabels(videoLabels, contentFrame);
    const QList<QWidget*> audio = makeLabels(audioLabels, contentFrame);
    buttonBox = makeWidget<QDialogButtonBox>("buttonBox", parent);
    videoRows = WidgetGroup(video);
    audioRows = WidgetGroup(audio);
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

FileInfoForm::~FileInfoForm() = default;

void FileInfoForm::setFixedTexts()
{
    parent->setWindowTitle(translated(QT_TRANSLATE_NOOP("FileInfoDialog", "File information")));
    const auto caption = [this](const auto& rows) {
        for (const LabelRow& row : rows)
            (this->*row.field)->setText(translated(row.text));
    };
    caption(fileFormatLabels);
    caption(videoLabels);
    caption(audioLabels);
}

} // namespace Zentiq::Gui

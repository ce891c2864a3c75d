// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "fileinfoform.h"

#include "text/dialogtexts.h"

#include <zentiq/widgetkit/layoutcontroller.h>
#include <zentiq/widgetkit/stylehint.h>
#include <zentiq/widgetkit/zframe.h>
#include <zentiq/widgetkit/zgridlayout.h>
#include <zentiq/widgetkit/zhboxlayout.h>
#include <zentiq/widgetkit/zvboxlayout.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <iterator>

namespace Zentiq::Gui {

namespace {

// Builds the dialog's widget tree from the label tables and keeps pointers into it. The
// constructor makes the frames, then one label per DialogLabel, storing each through labelFields
// and sorting the stream labels into the video and audio groups that the dialog shows or hides.
// The grid then follows dialogRows, and setFixedTexts() fills in captions and placeholders at the
// end. DialogLabel, labelFields and the table behind infoOf() share one index, so a new label
// needs the same position in all three.
template <typename Widget, typename... Args>
Widget* makeWidget(const char* name, QWidget* parent, Args... args)
{
    auto* widget = new Widget(parent, args...);
    widget->setObjectName(QLatin1String(name));
    // The test must be made at compile time: ZFrame and QDialogButtonBox have no setTextFormat(),
    // so an ordinary if would not compile for them.
    if constexpr (std::is_same_v<Widget, QLabel>) {
        // Names come from media files and catalogues: never let them be markup.
        widget->setTextFormat(Qt::PlainText);
    }
    return widget;
}

template <typename Layout>
Layout* makeLayout(QWidget* host)
{
    // Constructing a layout on a widget installs it there and gives the widget ownership, so
    // callers may drop the returned pointer.
    auto* layout = new Layout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QLabel* makeLabel(const char* name, QWidget* parent)
{
    return makeWidget<QLabel>(name, parent, Qt::WindowFlags());
}

// Each label's field, in the order of the fields.
QLabel* FileInfoForm::*const labelFields[] = {
    &FileInfoForm::fileFormatLabel,    &FileInfoForm::fileFormatValue,
    &FileInfoForm::videoTitleLabel,    &FileInfoForm::videoCodecLabel,
    &FileInfoForm::videoCodecValue,    &FileInfoForm::frameSizeLabel,
    &FileInfoForm::frameSizeValue,     &FileInfoForm::aspectRatioLabel,
    &FileInfoForm::aspectRatioValue,   &FileInfoForm::videoDurationLabel,
    &FileInfoForm::videoDurationValue, &FileInfoForm::videoBitRateLabel,
    &FileInfoForm::videoBitRateValue,  &FileInfoForm::frameRateLabel,
    &FileInfoForm::frameRateValue,     &FileInfoForm::audioTitleLabel,
    &FileInfoForm::audioCodecLabel,    &FileInfoForm::audioCodecValue,
    &FileInfoForm::audioChannelsLabel, &FileInfoForm::audioChannelsValue,
    &FileInfoForm::audioBitRateLabel,  &FileInfoForm::audioBitRateValue,
    &FileInfoForm::audioDurationLabel, &FileInfoForm::audioDurationValue,
    &FileInfoForm::sampleRateLabel,    &FileInfoForm::sampleRateValue,
};
// Compares only the number of entries. Two swapped fields of the same type still compile, and each
// would then receive the other's label.
static_assert(std::size(labelFields) == DialogLabelCount, "a field for every label");

DialogLabel labelAt(std::size_t index)
{
    return static_cast<DialogLabel>(index);
}

} // namespace

// The labels are made without text: the texts are written last, once the
// tree is complete, by setFixedTexts().
FileInfoForm::FileInfoForm(QWidget* parent)
    : parent(parent),
      contentFrame(makeWidget<ZFrame>("contentFrame", parent, Qt::WindowFlags())),
      fileFormatFrame(makeWidget<ZFrame>("fileFormatFrame", contentFrame, Qt::WindowFlags()))
{
    QList<QWidget*> video;
    QList<QWidget*> audio;
    for (std::size_t index = 0; index < DialogLabelCount; ++index) {
        const DialogLabelInfo& info = infoOf(labelAt(index));
        const bool fileFormat = info.section == DialogSection::FileFormat;
        // The parent chosen here decides which layout can pick the label up: the file format's two
        // labels go to the horizontal box in their own frame, the others to the grid on
        // contentFrame.
        QLabel* made = makeLabel(info.objectName, fileFormat ? fileFormatFrame : contentFrame);
        // Selects the field by position: index 4 is VideoCodecValue, so the label lands in
        // videoCodecValue.
        this->*labelFields[index] = made;
        if (info.section == DialogSection::Video)
            video << made;
        else if (info.section == DialogSection::Audio)
            audio << made;
    }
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
    // The second item holds no widget. ZGridLayout::addRow() sees it as the modifier following the
    // widget and gives that widget a column span of -1, which reaches to the last column.
    const auto titleRow = [grid](QWidget* widget) {
        grid->addRow({GridItem(widget, Alignment::Default), GridItem(CellModifier::SpanRemaining)},
                     0);
    };
    // The file format's caption and value sit in their frame, which spans the row.
    for (const DialogRow& row : dialogRows) {
        // This test has to come first: the file format row also has a second label, and the last
        // branch would take both labels out of their frame and into the grid.
        if (row.section() == DialogSection::FileFormat)
            titleRow(fileFormatFrame);
        else if (!row.second)
            titleRow(label(row.first));
        else
            grid->addRow({label(row.first), label(*row.second)}, 0);
    }
    // Has to follow the rows, since the spacers go into the next free row and column. Captions and
    // values use columns 0 and 1, so the horizontal spacer gets column 2.
    grid->addStretch(Qt::Horizontal | Qt::Vertical);

    ::Util::applyStyleHint(videoTitleLabel, QStringLiteral("title"));
    ::Util::applyStyleHint(audioTitleLabel, QStringLiteral("title"));
    // Creates the Ok button; before this call button() would return null.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    ::Util::applyStyleHint(buttonBox->button(QDialogButtonBox::Ok), QStringLiteral("activeButton"));

    setFixedTexts();
}

FileInfoForm::~FileInfoForm() = default;

// Usable only once the constructor's loop has run, because the label fields have no initial value.
QLabel* FileInfoForm::label(DialogLabel label) const
{
    return this->*labelFields[static_cast<std::size_t>(label)];
}

// Value labels are reset too, to their placeholder, so calling this after the dialog's setters
// would wipe what they wrote.
void FileInfoForm::setFixedTexts()
{
    parent->setWindowTitle(DialogTexts::fixedText(DialogTexts::TitleText));
    for (std::size_t index = 0; index < DialogLabelCount; ++index)
        label(labelAt(index))->setText(DialogTexts::fixedText(infoOf(labelAt(index)).fixedText));
}

} // namespace Zentiq::Gui

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "text/dialoglabels.h"

#include <zentiq/widgetkit/widgetgroup.h>

class QDialogButtonBox;
class QLabel;
class QWidget;
class ZFrame;

namespace Zentiq::Gui {

// The dialog's widgets, built once on the dialog. The pointers do not own: every
// widget belongs to its Qt parent. Each widget's object name is its field's name.
class FileInfoForm
{
public:
    explicit FileInfoForm(QWidget* parent);
    ~FileInfoForm();

    FileInfoForm(const FileInfoForm&) = delete;
    FileInfoForm& operator=(const FileInfoForm&) = delete;

    void setFixedTexts();
    QLabel* label(DialogLabel label) const;

    QWidget* parent;
    ZFrame* contentFrame;
    ZFrame* fileFormatFrame;
    QLabel* fileFormatLabel;
    QLabel* fileFormatValue;
    QLabel* videoTitleLabel;
    QLabel* videoCodecLabel;
    QLabel* videoCodecValue;
    QLabel* frameSizeLabel;
    QLabel* frameSizeValue;
    QLabel* aspectRatioLabel;
    QLabel* aspectRatioValue;
    QLabel* videoDurationLabel;
    QLabel* videoDurationValue;
    QLabel* videoBitRateLabel;
    QLabel* videoBitRateValue;
    QLabel* frameRateLabel;
    QLabel* frameRateValue;
    QLabel* audioTitleLabel;
    QLabel* audioCodecLabel;
    QLabel* audioCodecValue;
    QLabel* audioChannelsLabel;
    QLabel* audioChannelsValue;
    QLabel* audioBitRateLabel;
    QLabel* audioBitRateValue;
    QLabel* audioDurationLabel;
    QLabel* audioDurationValue;
    QLabel* sampleRateLabel;
    QLabel* sampleRateValue;
    QDialogButtonBox* buttonBox;
    WidgetGroup videoRows;
    WidgetGroup audioRows;
};

} // namespace Zentiq::Gui

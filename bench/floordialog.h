// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <QTime>

#include <vector>

class QDialogButtonBox;
class QFrame;
class QLabel;
class QShowEvent;

namespace ZentiqBench {

// The least plain Qt can do for the same window: the same widgets, object names,
// texts, fonts, margins, grid, hidden sections and fixed-size show, and nothing
// else, so that what the real dialog costs above it is its own code's and the kit's.
class FloorDialog : public QDialog
{
public:
    FloorDialog(QString fileName, QWidget* parent);

    void setFileFormatName(const QString& name);
    void setVideoCodecName(const QString& name);
    void setVideoGeometry(QSize size);
    void setVideoAspectRatio(QSize ratio);
    void setVideoDuration(QTime duration);
    void setVideoBitRate(qint64 bitsPerSecond);
    void setVideoFrameRate(double framesPerSecond);
    void setAudioCodecName(const QString& name);
    void setAudioChannelCount(int channels);
    void setAudioBitRate(qint64 bitsPerSecond);
    void setAudioDuration(QTime duration);
    void setAudioSampleRate(qint64 hertz);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label(const char* name, QWidget* parent, const char* text);

    QFrame* contentFrame;
    QFrame* fileFormatFrame;
    QLabel* fileFormatValue = nullptr;
    QLabel* videoCodecValue = nullptr;
    QLabel* frameSizeValue = nullptr;
    QLabel* aspectRatioValue = nullptr;
    QLabel* videoDurationValue = nullptr;
    QLabel* videoBitRateValue = nullptr;
    QLabel* frameRateValue = nullptr;
    QLabel* audioCodecValue = nullptr;
    QLabel* audioChannelsValue = nullptr;
    QLabel* audioBitRateValue = nullptr;
    QLabel* audioDurationValue = nullptr;
    QLabel* sampleRateValue = nullptr;
    QDialogButtonBox* buttonBox;
    std::vector<QWidget*> videoRows;
    std::vector<QWidget*> audioRows;
    bool hasVideoStream = false;
    bool hasAudioStream = false;
};

} // namespace ZentiqBench

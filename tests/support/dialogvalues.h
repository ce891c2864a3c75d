// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QSize>
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace ZentiqTest {

// What the dialog's twelve setters are given.
struct VideoValues
{
    QString codec;
    QSize geometry;
    QSize aspectRatio;
    QTime duration;
    qint64 bitRate = 0;
    double frameRate = 0;
};
struct AudioValues
{
    QString codec;
    int channels = 0;
    qint64 bitRate = 0;
    QTime duration;
    qint64 sampleRate = 0;
};
struct DialogValues
{
    QString format;
    VideoValues video;
    AudioValues audio;
};

// Dialog is the file information dialog or one with the same setters; a stream
// whose codec name is empty is left unset.
template <typename Dialog>
void fillDialog(Dialog& dialog, const DialogValues& values)
{
    dialog.setFileFormatName(values.format);
    if (!values.video.codec.isEmpty()) {
        dialog.setVideoCodecName(values.video.codec);
        dialog.setVideoGeometry(values.video.geometry);
        dialog.setVideoAspectRatio(values.video.aspectRatio);
        dialog.setVideoDuration(values.video.duration);
        dialog.setVideoBitRate(values.video.bitRate);
        dialog.setVideoFrameRate(values.video.frameRate);
    }
    if (!values.audio.codec.isEmpty()) {
        dialog.setAudioCodecName(values.audio.codec);
        dialog.setAudioChannelCount(values.audio.channels);
        dialog.setAudioBitRate(values.audio.bitRate);
        dialog.setAudioDuration(values.audio.duration);
        dialog.setAudioSampleRate(values.audio.sampleRate);
    }
}

} // namespace ZentiqTest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What a file information dialog shows, as text: filled through the dialog's
// own setters and Show's reading of a description, with no widget made.
#pragma once

#include "dialoglabels.h"

#include <zentiq/core/domainlocalizationmanager.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QSize;
class QTime;

namespace Zentiq::ClientAPI {
class MediaSourceInfo;
}

namespace Zentiq::Gui {

class DialogContent
{
public:
    // As a dialog for fileName shows itself before any setter ran.
    explicit DialogContent(QString fileName);

    // What Show shows for the description.
    static DialogContent of(QString fileName, const ClientAPI::MediaSourceInfo& sourceInfo);

    // The dialog's setters: each writes the text the dialog's writes.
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

    // The title as the window system shows it.
    const QString& title() const { return shownTitle; }
    const QString& text(DialogLabel label) const;
    bool shows(DialogSection section) const;
    // The rows shown, top to bottom, each as its labels' texts from the first column on.
    QList<QStringList> rows() const;

private:
    QString& textOf(DialogLabel label);
    // The name's text, and its section shown from now on.
    void setCodecName(DialogLabel label, const QString& name, bool& sectionShown);

    Core::DomainLocalizationManager localization;
    QString shownTitle;
    std::array<QString, DialogLabelCount> texts;
    bool hasVideoStream = false;
    bool hasAudioStream = false;
};

} // namespace Zentiq::Gui

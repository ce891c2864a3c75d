// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/gui/fileinfodialog_export.h>

#include <zentiq/core/domainlocalizationmanager.h>

#include <QDialog>
#include <QString>

#include <boost/intrusive_ptr.hpp>

#include <memory>

class QShowEvent;
class QSize;
class QTime;

namespace Zentiq::ClientAPI {
class MediaSourceInfo;
}

namespace Zentiq::Gui {

class FileInfoForm;

// The modal "File information" dialog: the file's format and, for the first
// video and the first audio stream, what is known about them. A section whose
// codec name was never set is hidden when the dialog is shown.
class ZENTIQ_FILEINFODIALOG_EXPORT FileInfoDialog : public QDialog
{
    Q_OBJECT

public:
    // fileName leads the window title: "<fileName> - File information".
    FileInfoDialog(QString fileName, QWidget* parent);
    ~FileInfoDialog() override;

    // Builds a dialog for the description, runs it modally and destroys it.
    // Does nothing for a null description.
    static void Show(QString fileName,
                     boost::intrusive_ptr<const ClientAPI::MediaSourceInfo> sourceInfo,
                     QWidget* parent);

    void setFileFormatName(QString name);

    void setVideoCodecName(QString name);
    void setVideoGeometry(QSize size);
    void setVideoAspectRatio(QSize ratio);
    void setVideoDuration(QTime duration);
    void setVideoBitRate(qint64 bitsPerSecond);
    void setVideoFrameRate(double framesPerSecond);

    void setAudioCodecName(QString name);
    void setAudioChannelCount(int channels);
    void setAudioBitRate(qint64 bitsPerSecond);
    void setAudioDuration(QTime duration);
    void setAudioSampleRate(qint64 hertz);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<FileInfoForm> form;
    Core::DomainLocalizationManager localization;
    bool hasVideoStream;
    bool hasAudioStream;
};

} // namespace Zentiq::Gui

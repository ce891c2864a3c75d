// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Builds a description the way a client module would, and shows it with the
// modal run ended as soon as the dialog appears.
#include <zentiq/clientapi/MediaSourceInfo.h>
#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    using Zentiq::Conf::IFormatCodecVideo;
    Zentiq::Core::Property video(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    video.Set({IFormatCodecVideo::TAG_CODEC_ID, "h264"});
    video.Set({IFormatCodecVideo::TAG_WIDTH, qint64(1920)});
    video.Set({IFormatCodecVideo::TAG_HEIGHT, qint64(1080)});
    auto source = Zentiq::ClientAPI::MediaSourceInfo::Create("mp4", {video});

    // Looked for at every pass of the event loop until it is up, so a dialog
    // that comes after other events is still closed; one that never comes
    // leaves the codec empty once Show returns.
    QString codec;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog =
                qobject_cast<Zentiq::Gui::FileInfoDialog*>(QApplication::activeModalWidget())) {
            closer.stop();
            codec = dialog->findChild<QLabel*>("videoCodecValue")->text();
            dialog->accept();
        }
    });
    closer.start(0);
    Zentiq::Gui::FileInfoDialog::Show("clip.mp4", source, nullptr);

    const bool ok = codec == QLatin1String("h264") && source->RefCount() == 1;
    std::puts(ok ? "consumer: ok" : "consumer: FAILED");
    return ok ? 0 : 1;
}

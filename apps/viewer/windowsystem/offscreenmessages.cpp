// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "offscreenmessages.h"

#include <QString>
#include <QtGlobal>

namespace Zentiq {

namespace {

QtMessageHandler previous = nullptr;

// Qt's offscreen platform says on every fixed-size window that it cannot pass
// size hints on, and QStandardPaths that a headless session has no runtime
// directory: nothing about the files, and it would bury the errors that are.
void quietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    previous(type, context, message);
}

} // namespace

void quietenOffscreenMessages()
{
    previous = qInstallMessageHandler(quietOffscreenMessages);
}

} // namespace Zentiq

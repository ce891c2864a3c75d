// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "offscreenwarnings.h"

#include <QString>
#include <QtGlobal>

namespace ZentiqTest {

namespace {

// Filters two known warnings out of Qt's message stream and passes the rest to the handler kept
// here.
QtMessageHandler previous = nullptr;

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    previous(type, context, message);
}

} // namespace

void quietenOffscreenWarnings()
{
    // Call this once: a second call would store the filter as its own predecessor, and forwarding
    // would never end.
    previous = qInstallMessageHandler(quietOffscreenWarnings);
}

} // namespace ZentiqTest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "sessionbus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace Zentiq {

namespace {

// D-Bus's own choice when no address is given: the runtime folder's socket.
bool runtimeFolderHasBus()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat bus = {};
    return ::stat((runtime + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

// Then its X11 autolaunch: its own folder's dbus-launch, then the PATH's.
bool busCouldBeLaunched()
{
    const QFileInfo installed(QStringLiteral("/usr/bin/dbus-launch"));
    return installed.isExecutable() ||
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

} // namespace

void markUnreachableSessionBus()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") || runtimeFolderHasBus() ||
        busCouldBeLaunched())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace Zentiq

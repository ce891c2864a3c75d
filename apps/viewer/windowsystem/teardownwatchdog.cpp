// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "teardownwatchdog.h"

#include <QGuiApplication>
#include <QString>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace Zentiq {

int armTeardownWatchdog(int status)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return status;
    // What the run writes is written unbuffered, so nothing is lost by an
    // end without the destructors.
    std::thread([status] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::_exit(status);
    }).detach();
    return status;
}

} // namespace Zentiq

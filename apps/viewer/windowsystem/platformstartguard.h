// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <functional>

namespace Zentiq {

// Lives while the application object is made. A platform that cannot start
// there (an X display whose server is gone, a Wayland compositor nobody runs)
// ends the viewer as the usage error of a run without a display, saying
// which display failed, instead of Qt's abort with its advice to reinstall.
// What is said meanwhile, Qt's messages and whatever its plugins and the
// libraries they load write to stderr themselves, is held back, and given on
// as it came once the platform has started. The viewer then ends without
// returning from main: beforeExit is what must be done first.
class PlatformStartGuard
{
public:
    explicit PlatformStartGuard(std::function<void()> beforeExit);
    ~PlatformStartGuard();

    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

    // The one line for a display that cannot be had, known before or found
    // by the platform; reason says which display and why.
    [[noreturn]] static void endWithoutDisplay(const QString& reason,
                                               const std::function<void()>& beforeExit);
};

} // namespace Zentiq

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <functional>

// Lives while the application object is made. A platform that cannot start
// there (an X display whose server is gone, a Wayland compositor nobody runs)
// ends the viewer as the usage error of a run without a display, saying
// which display failed, instead of Qt's abort with its advice to reinstall.
// Qt's platform warnings from the attempt are held back meanwhile, and given
// on as they came once the platform has started. The viewer then ends
// without returning from main: beforeExit is what must be done first.
class PlatformStartGuard
{
public:
    explicit PlatformStartGuard(std::function<void()> beforeExit);
    ~PlatformStartGuard();

    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

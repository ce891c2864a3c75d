// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <functional>

namespace Zentiq {

// Lives while the application object is made: a platform that cannot start
// there ends the viewer as a run without a display, saying which, instead of
// Qt's abort; stderr meanwhile is held back and given on once it has started.
class PlatformStartGuard
{
public:
    // beforeExit is what must be done before the viewer ends without
    // returning from main.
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

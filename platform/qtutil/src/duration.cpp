// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/util/duration.h>

namespace Zentiq::Util {

QTime DurationInSecondsToQTime(long seconds)
{
    constexpr long secondsPerDay = 24 * 60 * 60;
    if (seconds < 0 || seconds >= secondsPerDay)
        return {};
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(seconds) * 1000);
}

} // namespace Zentiq::Util

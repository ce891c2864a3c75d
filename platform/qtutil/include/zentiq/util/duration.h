// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/util/qtutil_export.h>

#include <QTime>

namespace Zentiq::Util {

// The time of day that many seconds after midnight, for 0 to 86399 seconds;
// an invalid QTime for any other count.
ZENTIQ_QTUTIL_EXPORT QTime DurationInSecondsToQTime(long seconds);

} // namespace Zentiq::Util

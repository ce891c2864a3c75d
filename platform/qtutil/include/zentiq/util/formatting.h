// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/util/qtutil_export.h>

#include <QString>

namespace Zentiq::Util {

// "Unknown" for 0 or less, "N bps" below 1000, whole kbps below one million
// ("128 kbps"), Mbps with one decimal from there ("4.5 Mbps").
ZENTIQ_QTUTIL_EXPORT QString FormatBitrate(qint64 bitsPerSecond);

// "Unknown" for 0 or less, "N Hz" below 1000, kHz with up to three decimals
// and no trailing zeros from there ("44.1 kHz", "48 kHz").
ZENTIQ_QTUTIL_EXPORT QString FormatSampleRate(qint64 hertz);

} // namespace Zentiq::Util

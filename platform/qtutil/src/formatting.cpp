// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/util/formatting.h>

#include <QCoreApplication>

namespace Zentiq::Util {

namespace {

QString unknown()
{
    return QCoreApplication::translate("Zentiq::Util", "Unknown");
}

// value / divisor rounded half up, without the overflow of value + divisor / 2.
qint64 roundedQuotient(qint64 value, qint64 divisor)
{
    return value / divisor + (value % divisor >= divisor - divisor / 2 ? 1 : 0);
}

} // namespace

QString FormatBitrate(qint64 bitsPerSecond)
{
    if (bitsPerSecond <= 0)
        return unknown();
    if (bitsPerSecond < 1000)
        return QStringLiteral("%1 bps").arg(bitsPerSecond);
    const qint64 kilo = roundedQuotient(bitsPerSecond, 1000);
    if (kilo < 1000)
        return QStringLiteral("%1 kbps").arg(kilo);
    // Integer tenths, so the decimal is exact for every qint64.
    const qint64 tenths = roundedQuotient(bitsPerSecond, 100000);
    return QStringLiteral("%1.%2 Mbps").arg(tenths / 10).arg(tenths % 10);
}

QString FormatSampleRate(qint64 hertz)
{
    if (hertz <= 0)
        return unknown();
    if (hertz < 1000)
        return QStringLiteral("%1 Hz").arg(hertz);
    QString fraction = QStringLiteral("%1").arg(hertz % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const QString whole = QString::number(hertz / 1000);
    return fraction.isEmpty() ? QStringLiteral("%1 kHz").arg(whole)
                              : QStringLiteral("%1.%2 kHz").arg(whole, fraction);
}

} // namespace Zentiq::Util

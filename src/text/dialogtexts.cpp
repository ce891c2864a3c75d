// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialogtexts.h"

#include <zentiq/core/domainlocalizationmanager.h>
#include <zentiq/core/property.h>
#include <zentiq/util/formatting.h>

#include <QCoreApplication>

#include <numeric>

namespace Zentiq::Gui::DialogTexts {

QString fixedText(const char* sourceText)
{
    return QCoreApplication::translate(CaptionContext, sourceText, nullptr, -1);
}

QString windowTitle(QString fileName, const QString& caption)
{
    // Doubled, "[*]" shows as itself.
    fileName.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return fileName.append(QStringLiteral(" - ") + caption);
}

QString shownTitle(const QString& title)
{
    // Qt's rule for a window without unsaved changes: in each run of "[*]" an
    // odd one out is dropped, then each pair shows as one.
    const QLatin1String mark("[*]");
    QString shown = title;
    int index = shown.indexOf(mark);
    while (index != -1) {
        int end = index + mark.size();
        int count = 1;
        while (shown.indexOf(mark, end) == end) {
            ++count;
            end += mark.size();
        }
        if (count % 2 != 0) {
            shown.remove(end - mark.size(), mark.size());
            end -= mark.size();
        }
        index = shown.indexOf(mark, end);
    }
    return shown.replace(QLatin1String("[*][*]"), mark);
}

QString name(const Core::DomainLocalizationManager& localization, const QString& name)
{
    // The catalogue's text is a C string: it ends at its first zero byte.
    return QString::fromStdString(
        std::string(Core::CStringText(localization.Translate(name.toStdString()))));
}

QString frameSize(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

std::optional<QString> frameShape(QSize size)
{
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const int divisor = std::gcd(width, height);
    return QStringLiteral("%1 : %2").arg(width / divisor).arg(height / divisor);
}

QString aspectRatio(QSize ratio)
{
    return QStringLiteral("%1 : %2").arg(ratio.width()).arg(ratio.height());
}

QString duration(QTime duration)
{
    const int seconds = QTime(0, 0, 0, 0).msecsTo(duration) / 1000;
    // lupdate takes the context from the call, as a literal: DialogContext.
    return QCoreApplication::translate("Zentiq::Gui::FileInfoDialog", "%1 sec", nullptr, -1)
        .arg(seconds);
}

QString bitRate(qint64 bitsPerSecond)
{
    return Util::FormatBitrate(bitsPerSecond);
}

QString frameRate(double framesPerSecond)
{
    return QString::number(framesPerSecond, 'f', 3);
}

QString channelCount(int channels)
{
    return QStringLiteral("%1").arg(channels);
}

QString sampleRate(qint64 hertz)
{
    return Util::FormatSampleRate(hertz);
}

} // namespace Zentiq::Gui::DialogTexts

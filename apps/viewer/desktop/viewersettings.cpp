// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "viewersettings.h"

#include "messages.h"

#include <QSettings>

namespace Zentiq {

namespace {

// The encoding has to be set before anything is read.
std::unique_ptr<QSettings> inUtf8(std::unique_ptr<QSettings> settings)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    settings->setIniCodec("UTF-8");
#endif
    return settings;
}

} // namespace

namespace ViewerSettings {

std::unique_ptr<QSettings> user()
{
    return inUtf8(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QString::fromLatin1(ProgramName),
                                              QString::fromLatin1(ProgramName)));
}

std::unique_ptr<QSettings> file(const QString& path)
{
    return inUtf8(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

} // namespace ViewerSettings

} // namespace Zentiq

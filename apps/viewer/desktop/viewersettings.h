// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace Zentiq {

// What the viewer remembers between runs, kept in UTF-8 whichever Qt major it was
// built with, so that a folder named beyond ASCII survives a change of build.
namespace ViewerSettings {

// The user's settings, ~/.config/zentiq-fileinfo/zentiq-fileinfo.conf.
std::unique_ptr<QSettings> user();

// Settings kept in the file at path.
std::unique_ptr<QSettings> file(const QString& path);

} // namespace ViewerSettings

} // namespace Zentiq

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace Zentiq {

// What the viewer remembers between runs (the file chooser's folder) is kept
// in UTF-8 whichever Qt major the viewer was built with. Qt 6 reads and writes
// its settings files in nothing else; Qt 5 writes Latin-1 with escapes unless
// told otherwise, and would take a file Qt 6 wrote for Latin-1, so a folder
// named beyond ASCII would be lost when the user goes from one build to the
// other. Both read the escapes Qt 5 wrote.
namespace ViewerSettings {

// The user's settings, ~/.config/zentiq-fileinfo/zentiq-fileinfo.conf.
std::unique_ptr<QSettings> user();

// Settings kept in the file at path.
std::unique_ptr<QSettings> file(const QString& path);

} // namespace ViewerSettings

} // namespace Zentiq

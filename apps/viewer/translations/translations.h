// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace Zentiq {

// The viewer installs the catalogues of the library it hosts, its own and Qt's.
namespace Translations {

// Where the viewer's catalogues are: share/zentiq-fileinfo/translations
// beside the program's bin/, so a tree moved elsewhere still finds them.
QString directory();

// Where Qt's own catalogues are, qtbase_<language>.qm among them.
QString qtDirectory();

// Installs the viewer's catalogue for the locale (the dialog's captions and the
// viewer's own messages) and Qt's own (the OK button, --help), each when there
// is one; the application owns them. Right-to-left languages turn the layout
// around through Qt's own catalogue entry for it.
void install(QCoreApplication& application, const QLocale& locale = QLocale());

} // namespace Translations

} // namespace Zentiq

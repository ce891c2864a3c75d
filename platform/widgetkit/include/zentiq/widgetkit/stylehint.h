// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <QStringList>

class QWidget;

// Style hints name a widget's role; the kit draws it accordingly:
//   "title"         a section title, bold, set apart from what is above it;
//   "activeButton"  the button that Return presses (a push button's default).
// Other names are recorded and have no look of their own.
namespace Util {
ZENTIQ_WIDGETKIT_EXPORT void applyStyleHint(QWidget* widget, const QString& hint);
ZENTIQ_WIDGETKIT_EXPORT QStringList styleHints(const QWidget* widget);
} // namespace Util

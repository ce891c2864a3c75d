// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

class QWidget;

// Horizontal margins as leading (where reading starts) and trailing. Qt keeps a
// widget's contents margins where they were set, so the kit remembers each one's
// side and puts it back there when the layout direction changes.
namespace WidgetKitMargins {
// Sets the widget's leading and trailing margins; top and bottom stay.
void setLeadingAndTrailing(QWidget* widget, int leading, int trailing);
// The widget's leading and trailing margins, as set through the kit or, when
// they were not, as its current direction makes of its left and right ones.
int leading(const QWidget* widget);
int trailing(const QWidget* widget);
// Puts the margins the kit set back on their sides, for the widget's current
// direction; widgets the kit gave no such margins are left alone.
void follow(QWidget* widget);
} // namespace WidgetKitMargins

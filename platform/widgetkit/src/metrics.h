// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

class QWidget;

// Spacing the kit expresses as widget margins, so that layouts can keep zero
// spacing of their own.
namespace WidgetKitMetrics {
int columnGutter(const QWidget* widget);
int rowGap(const QWidget* widget);
int wordGap(const QWidget* widget);
int sectionGap(const QWidget* widget);
} // namespace WidgetKitMetrics

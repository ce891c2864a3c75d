// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "metrics.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace WidgetKitMetrics {

int columnGutter(const QWidget* widget)
{
    // A style may report a negative spacing when it has no single value; the floor of 6 covers
    // that too. A spacing of 9 gives 18, one of 4 gives 12.
    const int spacing =
        widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget);
    return std::max(spacing, 6) * 2;
}

int wordGap(const QWidget* widget)
{
    return std::max(
        widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget), 6);
}

int rowGap(const QWidget*)
{
    return 2;
}

int sectionGap(const QWidget* widget)
{
    const int spacing =
        widget->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, widget);
    // A spacing of 9 gives 13; anything up to 6 gives 10.
    return std::max(spacing, 6) + 4;
}

} // namespace WidgetKitMetrics

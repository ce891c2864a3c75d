// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/zboxlayout.h>

#include "metrics.h"
#include "mirroredmargins.h"

#include <QWidget>

ZBoxLayout::ZBoxLayout(Direction direction, QWidget* parent) : QBoxLayout(direction, parent)
{}

ZBoxLayout::~ZBoxLayout() = default;

ZBoxLayout* ZBoxLayout::autoFill()
{
    QWidget* host = parentWidget();
    if (!host)
        return this;
    const bool horizontal = direction() == LeftToRight || direction() == RightToLeft;
    // children() keeps the order of creation.
    for (QObject* child : host->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || indexOf(widget) >= 0)
            continue;
        // Side by side, widgets after the first are kept apart by the kit's gap.
        if (horizontal && count() > 0) {
            WidgetKitMargins::setLeadingAndTrailing(widget, WidgetKitMetrics::wordGap(widget),
                                                    WidgetKitMargins::trailing(widget));
        }
        addWidget(widget);
    }
    return this;
}

ZBoxLayout* ZBoxLayout::addStretch(int stretch)
{
    QBoxLayout::addStretch(stretch);
    return this;
}

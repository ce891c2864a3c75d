// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/zgridlayout.h>

#include "metrics.h"
#include "mirroredmargins.h"

#include <QSpacerItem>
#include <QWidget>

namespace {

Qt::Alignment toQt(LayoutHelpers::Alignment alignment)
{
    switch (alignment) {
    case LayoutHelpers::Alignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case LayoutHelpers::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LayoutHelpers::Alignment::Center:
        return Qt::AlignCenter;
    case LayoutHelpers::Alignment::Default:
        break;
    }
    // The leading edge of the cell: the layout mirrors it for a right-to-left
    // widget, where the widget's own alignment would follow its text instead.
    return Qt::AlignLeft;
}

} // namespace

ZGridLayout::ZGridLayout(QWidget* parent) : QGridLayout(parent)
{}

ZGridLayout::~ZGridLayout() = default;

void ZGridLayout::addRow(const std::initializer_list<QWidget*>& widgets, int stretch)
{
    int column = 0;
    for (QWidget* widget : widgets) {
        const bool last = column + 1 == int(widgets.size());
        if (widget) {
            const int gap = WidgetKitMetrics::rowGap(widget);
            QMargins margins = widget->contentsMargins();
            margins.setTop(gap);
            margins.setBottom(gap);
            widget->setContentsMargins(margins);
            // The gutter follows the column towards the next one, whichever
            // side that is in the widget's direction.
            WidgetKitMargins::setLeadingAndTrailing(
                widget, 0, last ? 0 : WidgetKitMetrics::columnGutter(widget));
            // At the leading edge of its cell, as wide as its contents, so
            // that text sits where reading starts in either direction.
            addWidget(widget, rows, column, Qt::AlignLeft);
        }
        ++column;
    }
    setRowStretch(rows, stretch);
    ++rows;
}

void ZGridLayout::addRow(const std::initializer_list<LayoutHelpers::GridItem>& items, int stretch)
{
    int column = 0;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (!it->widget)
            continue; // a modifier on its own: it acts on the widget before it
        const auto next = it + 1;
        const bool spans =
            next != items.end() && next->modifier == LayoutHelpers::CellModifier::SpanRemaining;
        addWidget(it->widget, rows, column, 1, spans ? -1 : 1, toQt(it->alignment));
        ++column;
    }
    setRowStretch(rows, stretch);
    ++rows;
}

void ZGridLayout::addStretch(Qt::Orientations orientations)
{
    if (orientations & Qt::Vertical) {
        addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), rows, 0);
        setRowStretch(rows, 1);
    }
    if (orientations & Qt::Horizontal) {
        const int column = columnCount();
        addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
        setColumnStretch(column, 1);
    }
}

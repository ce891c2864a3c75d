// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "mirroredmargins.h"

#include <QMargins>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char LeadingProperty[] = "zentiqLeadingMargin";
constexpr char TrailingProperty[] = "zentiqTrailingMargin";

// Maps reading sides to physical ones: leading 0 and trailing 12 become left 0 and right 12, or
// left 12 and right 0 in a right-to-left widget. Top and bottom are carried over.
void apply(QWidget* widget, int leading, int trailing)
{
    QMargins margins = widget->contentsMargins();
    const bool rightToLeft = widget->layoutDirection() == Qt::RightToLeft;
    margins.setLeft(rightToLeft ? trailing : leading);
    margins.setRight(rightToLeft ? leading : trailing);
    if (margins != widget->contentsMargins())
        widget->setContentsMargins(margins);
}

} // namespace

namespace WidgetKitMargins {

void setLeadingAndTrailing(QWidget* widget, int leading, int trailing)
{
    // Both values are kept on the widget itself, because after a direction change the physical
    // margins no longer tell which side was leading; follow() reads them back.
    widget->setProperty(LeadingProperty, leading);
    widget->setProperty(TrailingProperty, trailing);
    apply(widget, leading, trailing);
}

int leading(const QWidget* widget)
{
    const QVariant set = widget->property(LeadingProperty);
    // A property that was never set is an invalid QVariant, so a recorded margin of 0 still counts
    // as set and is returned here.
    if (set.isValid())
        return set.toInt();
    const QMargins margins = widget->contentsMargins();
    return widget->layoutDirection() == Qt::RightToLeft ? margins.right() : margins.left();
}

int trailing(const QWidget* widget)
{
    const QVariant set = widget->property(TrailingProperty);
    if (set.isValid())
        return set.toInt();
    const QMargins margins = widget->contentsMargins();
    return widget->layoutDirection() == Qt::RightToLeft ? margins.left() : margins.right();
}

void follow(QWidget* widget)
{
    const QVariant leadingSet = widget->property(LeadingProperty);
    const QVariant trailingSet = widget->property(TrailingProperty);
    // setLeadingAndTrailing() writes the two together, so a widget lacking either was not given
    // its margins through it.
    if (leadingSet.isValid() && trailingSet.isValid())
        apply(widget, leadingSet.toInt(), trailingSet.toInt());
}

} // namespace WidgetKitMargins

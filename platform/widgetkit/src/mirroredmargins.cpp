// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "mirroredmargins.h"

#include <QMargins>
#include <QVariant>
#include <QWidget>

namespace {

// Dynamic properties on the widget itself hold the logical values, because its contents margins
// only know left and right; their presence also marks a widget whose margins follow() may move.
constexpr char LeadingProperty[] = "zentiqLeadingMargin";
constexpr char TrailingProperty[] = "zentiqTrailingMargin";

void apply(QWidget* widget, int leading, int trailing)
{
    QMargins margins = widget->contentsMargins();
    const bool rightToLeft = widget->layoutDirection() == Qt::RightToLeft;
    // With leading 8 and trailing 2, left/right become 8/2 in a left-to-right widget and 2/8 in a
    // right-to-left one.
    margins.setLeft(rightToLeft ? trailing : leading);
    margins.setRight(rightToLeft ? leading : trailing);
    if (margins != widget->contentsMargins())
        widget->setContentsMargins(margins);
}

// The margin the kit set under property, or else the one on the side where the
// widget's direction puts its leading (or trailing) edge.
int sideMargin(const QWidget* widget, const char* property, bool leadingSide)
{
    const QVariant set = widget->property(property);
    // Validity, not value, decides: a stored 0 is returned as 0 and does not fall through to the
    // actual margins.
    if (set.isValid())
        return set.toInt();
    const QMargins margins = widget->contentsMargins();
    // The leading side is left unless the direction is right-to-left: there, leading gives true !=
    // true, so the right margin is read, and trailing gives the left.
    const bool left = leadingSide != (widget->layoutDirection() == Qt::RightToLeft);
    return left ? margins.left() : margins.right();
}

} // namespace

namespace WidgetKitMargins {

void setLeadingAndTrailing(QWidget* widget, int leading, int trailing)
{
    widget->setProperty(LeadingProperty, leading);
    widget->setProperty(TrailingProperty, trailing);
    apply(widget, leading, trailing);
}

int leading(const QWidget* widget)
{
    return sideMargin(widget, LeadingProperty, true);
}

int trailing(const QWidget* widget)
{
    return sideMargin(widget, TrailingProperty, false);
}

void follow(QWidget* widget)
{
    const QVariant leadingSet = widget->property(LeadingProperty);
    const QVariant trailingSet = widget->property(TrailingProperty);
    // Working from the stored values rather than swapping the current sides makes repeated calls
    // harmless.
    if (leadingSet.isValid() && trailingSet.isValid())
        apply(widget, leadingSet.toInt(), trailingSet.toInt());
}

} // namespace WidgetKitMargins

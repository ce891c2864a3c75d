// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/stylehint.h>

#include "metrics.h"

#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace {
constexpr char hintsProperty[] = "zentiqStyleHints";
}

namespace Util {

// A hint is recorded once however often it is applied, but its look is set again on each call, so
// a title's gaps are taken afresh from the current style.
void applyStyleHint(QWidget* widget, const QString& hint)
{
    QStringList hints = styleHints(widget);
    if (!hints.contains(hint)) {
        hints.append(hint);
        // The list read above is a copy, so it has to be written back for the new hint to last.
        widget->setProperty(hintsProperty, hints);
    }

    if (hint == QLatin1String("title")) {
        QFont font = widget->font();
        font.setBold(true);
        widget->setFont(font);
        QMargins margins = widget->contentsMargins();
        margins.setTop(WidgetKitMetrics::sectionGap(widget));
        margins.setBottom(WidgetKitMetrics::rowGap(widget));
        widget->setContentsMargins(margins);
    } else if (hint == QLatin1String("activeButton")) {
        // On a widget that is not a push button the hint is recorded and nothing else changes.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setDefault(true);
    }
}

QStringList styleHints(const QWidget* widget)
{
    return widget->property(hintsProperty).toStringList();
}

} // namespace Util

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/layoutcontroller.h>

#include "metrics.h"
#include "mirroredmargins.h"

#include <QEvent>

#include <QLayout>
#include <QStyle>
#include <QWidget>

LayoutController::LayoutController(QWidget* host) : QObject(host), host(host)
{
    setObjectName(QStringLiteral("layoutController"));
    apply();
    host->installEventFilter(this);
}

LayoutController::~LayoutController() = default;

void LayoutController::apply()
{
    const QStyle* style = host->style();
    host->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, host),
                             style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, host),
                             style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, host),
                             style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, host));
    QLayout* layout = host->layout();
    if (!layout)
        return;
    // Every widget after the first is set apart from the one above it.
    for (int i = 1; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget()) {
            QMargins margins = widget->contentsMargins();
            margins.setTop(WidgetKitMetrics::sectionGap(widget));
            widget->setContentsMargins(margins);
        }
    }
}

bool LayoutController::eventFilter(QObject* watched, QEvent* event)
{
    // Qt tells the container last, once every widget in it has its new
    // direction: the kit's one-sided margins change sides with it.
    if (watched == host && event->type() == QEvent::LayoutDirectionChange) {
        WidgetKitMargins::follow(host);
        for (QWidget* widget : host->findChildren<QWidget*>())
            WidgetKitMargins::follow(widget);
    }
    return QObject::eventFilter(watched, event);
}

namespace Util {

LayoutController* installLayoutController(QWidget* host)
{
    return new LayoutController(host);
}

} // namespace Util

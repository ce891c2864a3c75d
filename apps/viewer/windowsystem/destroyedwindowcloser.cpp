// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "destroyedwindowcloser.h"

#include <QApplication>
#include <QByteArray>
#include <QMetaObject>
#include <QWidget>

#include <xcb/xcb.h>

namespace Zentiq {

bool DestroyedWindowCloser::nativeEventFilter(const QByteArray& eventType, void* message, Result*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // winId() would make a window for a widget that has none.
        if (!widget->testAttribute(Qt::WA_WState_Created) ||
            widget->internalWinId() != destroyed->window)
            continue;
        // Closed once the event is handled, not in the middle of Qt's own
        // handling of the connection.
        QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
    }
    return false;
}

} // namespace Zentiq

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

namespace Zentiq {

// Closes a window of this program whose X window another client destroyed
// (XDestroyWindow, as xdotool windowclose does), the way its close button
// would. Qt's X11 platform takes no notice of it: a modal dialog would then
// keep its loop running with nothing left on screen to end it. Elsewhere it
// does nothing: on Wayland a client's surfaces are its own, and the
// compositor's close of a toplevel reaches the window as a close event.
class DestroyedWindowCloser : public QAbstractNativeEventFilter
{
public:
    // Qt 6 widened the filter's result to a pointer's size.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    using Result = qintptr;
#else
    using Result = long;
#endif
    bool nativeEventFilter(const QByteArray& eventType, void* message, Result* result) override;
};

} // namespace Zentiq

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

namespace Zentiq {

// Closes a window of ours whose X window another client destroyed, as its close
// button would: Qt's X11 platform takes no notice, and a modal dialog would keep
// its loop running with nothing on screen. Elsewhere it does nothing.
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

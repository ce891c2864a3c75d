// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <QObject>

// Gives a top-level container the kit's outer margins and spaces its box layout's
// widgets (the kit's forms build them with none); the one-sided margins change
// sides with the container's layout direction. Owned by the container.
class ZENTIQ_WIDGETKIT_EXPORT LayoutController : public QObject
{
    Q_OBJECT

public:
    explicit LayoutController(QWidget* host);
    ~LayoutController() override;

    // Sets the margins from the host's current style.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* host;
};

namespace Util {
// Installs a controller on host's current layout; host owns it.
ZENTIQ_WIDGETKIT_EXPORT LayoutController* installLayoutController(QWidget* host);
} // namespace Util

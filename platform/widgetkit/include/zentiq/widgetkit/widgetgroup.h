// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <QList>
#include <QPointer>
#include <QWidget>

// Widgets shown and hidden together. Holds no ownership; a widget deleted
// before the group is simply skipped.
class ZENTIQ_WIDGETKIT_EXPORT WidgetGroup
{
public:
    WidgetGroup() = default;
    explicit WidgetGroup(const QList<QWidget*>& widgets);

    void setVisible(bool visible);
    QList<QWidget*> widgets() const;

private:
    QList<QPointer<QWidget>> members;
};

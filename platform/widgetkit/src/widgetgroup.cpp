// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/widgetgroup.h>

// Each pointer is stored as a QPointer, which becomes null when its widget is destroyed; the other
// methods test for that.
WidgetGroup::WidgetGroup(const QList<QWidget*>& widgets)
{
    members.reserve(widgets.size());
    for (QWidget* widget : widgets)
        members.append(widget);
}

void WidgetGroup::setVisible(bool visible)
{
    for (const QPointer<QWidget>& widget : qAsConst(members)) {
        if (widget)
            widget->setVisible(visible);
    }
}

// Lists the widgets still alive, in the order given to the constructor, so it can be shorter than
// that list.
QList<QWidget*> WidgetGroup::widgets() const
{
    QList<QWidget*> result;
    result.reserve(members.size());
    for (const QPointer<QWidget>& widget : members) {
        if (widget)
            result.append(widget.data());
    }
    return result;
}

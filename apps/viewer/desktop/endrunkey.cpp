// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "endrunkey.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace Zentiq {

EndRunKey::EndRunKey(QObject* parent) : QObject(parent)
{}

bool EndRunKey::isEndRunKey(const QKeyEvent& event)
{
    // A platform theme without a quit key still gets the usual one.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return event.matches(QKeySequence::Quit) ||
           (event.key() == Qt::Key_Q && modifiers == Qt::ControlModifier);
}

bool EndRunKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (isEndRunKey(*static_cast<QKeyEvent*>(event))) {
            if (event->type() == QEvent::KeyPress)
                Q_EMIT pressed();
            // Taken here, so that no widget's shortcut has the key first.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Zentiq

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "modalcloser.h"

#include <QApplication>
#include <QTimerEvent>

namespace ZentiqTest {

ModalCloser::ModalCloser(QObject* parent) : QObject(parent)
{}

void ModalCloser::start(const QMetaObject& kind, Step windowStep)
{
    if (timerId != 0)
        killTimer(timerId);
    expected = &kind;
    step = std::move(windowStep);
    came = false;
    seen = nullptr;
    // Every pass of the event loop: a fuzzer shows thousands of dialogs.
    timerId = startTimer(0);
}

void ModalCloser::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QObject::timerEvent(event);
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || expected->cast(modal) == nullptr)
        return;
    killTimer(timerId);
    timerId = 0;
    came = true;
    seen = modal;
    if (step)
        step(*modal);
    else
        modal->close();
}

} // namespace ZentiqTest

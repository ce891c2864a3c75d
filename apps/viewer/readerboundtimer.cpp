// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerboundtimer.h"

#include "readerclient.h"

#include <QTimerEvent>

#include <algorithm>
#include <chrono>

namespace Zentiq {

ReaderBoundTimer::ReaderBoundTimer(ReaderClient& client) : client(client)
{}

void ReaderBoundTimer::rearm()
{
    const ReaderClient::Clock::time_point bound = client.nextBound();
    if (bound == ReaderClient::Clock::time_point::max()) {
        timer.stop();
        return;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(bound - ReaderClient::Clock::now());
    // One past the bound, so that it has passed when the timer fires.
    timer.start(static_cast<int>(std::max<long long>(left.count(), 0)) + 1, Qt::PreciseTimer, this);
}

void ReaderBoundTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    client.killOverdue();
    rearm();
}

} // namespace Zentiq

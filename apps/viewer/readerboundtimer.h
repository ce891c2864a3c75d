// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QBasicTimer>
#include <QObject>

namespace Zentiq {

class ReaderClient;

// Holds every reader to its file's bound from the event loop, so that one past
// it is killed while a dialog is on screen (ReaderClient::killOverdue).
class ReaderBoundTimer : public QObject
{
public:
    explicit ReaderBoundTimer(ReaderClient& client);

    // Set for the earliest bound: after each file asked for.
    void rearm();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    ReaderClient& client;
    QBasicTimer timer;
};

} // namespace Zentiq

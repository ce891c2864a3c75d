// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QMap>
#include <QSet>
#include <QString>

namespace ZentiqTest {

// A process's open descriptors as /proc shows them: each number and what its
// link names ("pipe:[inode]", "socket:[inode]", a path). Read without a stat,
// which would follow a descriptor into a file system that never answers.
// Empty for a process that is gone or not to be looked at.
QMap<int, QString> descriptorsOf(qint64 pid);

// Of what a process holds, the ends a peer may be waiting on: its pipes and
// sockets, by the kernel's names, whatever descriptor numbers they have.
QSet<QString> channelsOf(qint64 pid);

} // namespace ZentiqTest

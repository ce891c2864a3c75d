// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "descriptortable.h"

#include <QFile>

#include <dirent.h>
#include <unistd.h>

namespace ZentiqTest {

// Reads a process's open descriptors from the links in its /proc fd folder; channelsOf() narrows
// them to pipes and sockets, as a set, so two descriptors on one pipe count once.
QMap<int, QString> descriptorsOf(qint64 pid)
{
    QMap<int, QString> descriptors;
    const QByteArray folder = QFile::encodeName(QStringLiteral("/proc/%1/fd/").arg(pid));
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return descriptors;
    while (const dirent* entry = ::readdir(entries)) {
        bool number = false;
        const int fd = QByteArray(entry->d_name).toInt(&number);
        // Skips "." and "..", which are not numbers.
        if (!number)
            continue;
        char target[4096];
        // readlink() adds no terminating zero, so its result is the length to take; a descriptor
        // closed since the listing gives -1 and is left out.
        const ssize_t size =
            ::readlink((folder + entry->d_name).constData(), target, sizeof target - 1);
        if (size > 0)
            descriptors.insert(fd, QFile::decodeName(QByteArray(target, int(size))));
    }
    ::closedir(entries);
    return descriptors;
}

QSet<QString> channelsOf(qint64 pid)
{
    QSet<QString> channels;
    for (const QString& target : descriptorsOf(pid)) {
        if (target.startsWith(QLatin1String("pipe:[")) ||
            target.startsWith(QLatin1String("socket:[")))
            channels.insert(target);
    }
    return channels;
}

} // namespace ZentiqTest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ZentiqTest {

// A program run to its end, or killed once it had taken too long.
struct ProgramRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    // -1 for a program that did not exit by itself.
    int exitCode = -1;
    QString out;
    QString err;
    // From the last byte it wrote, on either output, to its end: -1 when it
    // wrote nothing or did not end.
    qint64 endAfterOutputMs = -1;

    // For failure messages.
    QString describe() const;
};

// How long a viewer may take to end once it has written its last line: it waits
// for none of its children then, so any bound it waits out (half a second for
// a killed reader, seconds for a file) shows.
constexpr qint64 PromptEndMs = 1000;

// A hang is a failure, not something to wait out: a run still going after
// limitMs is killed and reported as not finished.
ProgramRun
runProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QString& directory = QString(), int limitMs = 30000);

// environment with changes made: a variable with an empty value is removed.
QProcessEnvironment withChanges(QProcessEnvironment environment,
                                const QList<QPair<QString, QString>>& changes);

} // namespace ZentiqTest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "programrun.h"

#include <QElapsedTimer>

namespace ZentiqTest {

// Runs a program under a time limit and gathers how it ended, what it wrote and how long it
// lingered after its last output. withChanges() prepares the environment for such a run, and
// describe() sums up the outcome.
QString ProgramRun::describe() const
{
    return QStringLiteral("finished %1, exit %2, stderr: %3")
        .arg(finished)
        .arg(exitCode)
        .arg(err.trimmed());
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment, const QString& directory, int limitMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    QElapsedTimer clock;
    qint64 lastOutput = -1;
    // Runs while waitForFinished() waits, as that call reads the pipes and emits the signals; each
    // arrival overwrites the time of the one before.
    const auto wrote = [&] { lastOutput = clock.elapsed(); };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, wrote);
    QObject::connect(&process, &QProcess::readyReadStandardError, wrote);
    clock.start();
    process.start(program, arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(limitMs);
    // Last output at 200 ms and an end at 1450 ms give 1250.
    if (run.finished && lastOutput >= 0)
        run.endAfterOutputMs = clock.elapsed() - lastOutput;
    if (!run.finished) {
        process.kill();
        // Waits for the kill to take effect, so the status and output below are final.
        process.waitForFinished();
    }
    run.status = process.exitStatus();
    run.exitCode = run.status == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QProcessEnvironment withChanges(QProcessEnvironment environment,
                                const QList<QPair<QString, QString>>& changes)
{
    // Applied in order: the last change to a name wins.
    for (const auto& [name, value] : changes) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

} // namespace ZentiqTest

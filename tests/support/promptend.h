// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "programrun.h"

#include <QTest>

namespace ZentiqTest {

// A run that ends late fails the test that made it, whatever else it checks:
// a viewer that waits out a bound of its own after its last line (for a host
// whose socket a child still holds, say) shows nothing else amiss.
// Header-only, for the suites: the support library does without QtTest.
inline void failLateEnd(const ProgramRun& run, const char* file, int line)
{
    if (run.endAfterOutputMs > PromptEndMs) {
        QTest::qFail(qPrintable(QStringLiteral("ended %1 ms after its last output (%2 at most)")
                                    .arg(run.endAfterOutputMs)
                                    .arg(PromptEndMs)),
                     file, line);
    }
}

} // namespace ZentiqTest

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "fuzzapplication.h"

#include "dialogdismisser.h"

#include <offscreenmessages.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

DialogDismisser* startFuzzApplication(const char* name)
{
    // Qt picks its platform while QApplication is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // QApplication keeps references to argc and argv, so both must live as long as it does; hence
    // static.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    auto* application = new QApplication(argc, argv);
    auto* dismisser = new DialogDismisser(application);
    application->installEventFilter(dismisser);
    Zentiq::quietenOffscreenMessages();
    return dismisser;
}

void require(bool condition, const char* what)
{
    // An explicit abort, unlike assert(), still works under NDEBUG.
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

namespace Zentiq {

// A name from the command line: its bytes, which open the file, and the text
// it is shown as. The bytes are kept as they came: a name that is not valid in
// the locale's encoding still opens.
struct CommandLineName
{
    std::string bytes;
    QString text;
};

// The bytes of each name, which open the files.
inline std::vector<std::string> pathsOf(const std::vector<CommandLineName>& names)
{
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const CommandLineName& name : names)
        paths.push_back(name.bytes);
    return paths;
}

// zentiq-fileinfo's command line, read from argv before the toolkit starts (the
// platform is chosen by what the run does) and never shown to Qt, so that a file
// named like one of Qt's options is a file.
struct CommandLine
{
    enum class Outcome
    {
        Run,
        Help,
        Version,
        UsageError
    };

    Outcome outcome = Outcome::Run;
    // For UsageError: what is wrong, in one line.
    QString error;
    bool printing = false;
    bool screenshot = false;
    bool json = false;
    CommandLineName screenshotPath;
    std::vector<CommandLineName> files;

    // A run that records the dialog, or what it is filled from, instead of
    // waiting for a user.
    bool unattended() const { return printing || screenshot || json; }
    // A run that puts nothing on a screen: it needs no display.
    bool needsNoDisplay() const { return outcome != Outcome::Run || unattended(); }
};

// The usage error of a run that records the dialog but names no file, as
// the "Viewer" catalogue knows it.
inline constexpr const char* NoFileGiven = QT_TRANSLATE_NOOP("Viewer", "no file given; see --help");

CommandLine readCommandLine(int argc, const char* const* argv);

// What --help prints; needs the application object.
QString helpText();

} // namespace Zentiq

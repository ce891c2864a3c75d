// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo: shows the file information dialog for media files, or prints
// or pictures what it shows where nobody is there to look.

#include "commandline.h"
#include "exitstatus.h"
#include "hostspawn.h"
#include "jsonrun.h"
#include "messages.h"
#include "printrun.h"
#include "readerclient.h"
#include "sandbox.h"
#include "translations.h"
#include "windowrun.h"
#include "writefully.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace Zentiq {

namespace {

// Nothing may take the place of a closed standard descriptor: the reader's
// socket, say, would then receive what is printed.
void keepStandardDescriptorsOpen()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // open() takes the lowest free number, which is this one.
            const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd)
                ::close(opened);
        }
    }
}

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ProgramName));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTIQ_VERSION));
}

// Handed the first file before the toolkit starts, its reader reads it while
// the toolkit gets ready. False when the run has no file yet.
bool askForFirstFile(const CommandLine& line, ReaderClient& reader)
{
    if (line.outcome != CommandLine::Outcome::Run || line.files.empty())
        return false;
    reader.setFiles(pathsOf(line.files));
    return true;
}

// A run that shows no window and saves no picture: what it prints is made
// without the GUI, whose libraries it never loads.
bool runsWithoutGui(const CommandLine& line)
{
    return line.outcome != CommandLine::Outcome::Run || (line.printing && !line.screenshot);
}

// What the user asked to read; a failure to write it is told on stderr.
int printOut(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (writeFully(STDOUT_FILENO, bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return ExitShown;
    printError(QStringLiteral("the output could not be written: ") +
               QString::fromLocal8Bit(std::strerror(errno)));
    return ExitFailed;
}

// The version, and the walls this kernel gives the reader.
QString versionText()
{
    QString text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                   QCoreApplication::applicationVersion() + QLatin1Char('\n') +
                   QStringLiteral("The reader's walls on this kernel:\n");
    for (const std::string& wall : Sandbox::wallsOfThisKernel())
        text += QStringLiteral("  ") + QString::fromStdString(wall) + QLatin1Char('\n');
    return text;
}

// A run that needs no file: a usage error, --help or --version; its exit
// status. None for a run that reads files.
std::optional<int> runWithoutFiles(const CommandLine& line)
{
    if (line.outcome == CommandLine::Outcome::UsageError) {
        printError(viewerText(line.error.toUtf8().constData()));
        return ExitUsage;
    }
    if (line.outcome == CommandLine::Outcome::Help)
        return printOut(helpText());
    if (line.outcome == CommandLine::Outcome::Version)
        return printOut(versionText());
    return std::nullopt;
}

int runWithoutGui(char* program, const CommandLine& line, ReaderClient& reader)
{
    // Qt sees no argument: it would take those named like its options for its
    // own, even after "--".
    int toolkitArgc = 1;
    char* toolkitArgv[] = {program, nullptr};
    QCoreApplication app(toolkitArgc, toolkitArgv);
    Translations::install(app);
    if (const std::optional<int> status = runWithoutFiles(line))
        return *status;
    if (line.files.empty()) {
        printError(viewerText(NoFileGiven));
        return ExitUsage;
    }
    return printTexts(line.files, reader);
}

// The window half, loaded from the viewer's own library folder; it stays loaded, since what
// Qt leaves for the process's end lives in it. Bound lazily: of the calls its Qt libraries
// make, a run makes few.
int runWithWindows(char* program, CommandLine& line, ReaderClient& reader, bool askedEarly)
{
    const std::string path = installedFilePath(WindowModuleName, ZENTIQ_MODULES_FROM_BINDIR, R_OK);
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry = module != nullptr
                           ? reinterpret_cast<WindowEntry>(::dlsym(module, WindowEntryName))
                           : nullptr;
    if (entry == nullptr) {
        printErrorBytes(QByteArray("the window part could not be loaded: ") +
                        QByteArray(::dlerror()));
        return ExitFailed;
    }
    return entry(WindowRun{program, &line, &reader, askedEarly});
}

int run(int argc, char* argv[])
{
    keepStandardDescriptorsOpen();
    nameTheApplication();
    CommandLine line = readCommandLine(argc, argv);
    ReaderClient reader;
    const bool askedEarly = askForFirstFile(line, reader);
    // No toolkit at all for what only scripts read.
    if (askedEarly && line.json)
        return printJson(line.files, reader);
    if (runsWithoutGui(line))
        return runWithoutGui(argv[0], line, reader);
    return runWithWindows(argv[0], line, reader, askedEarly);
}

} // namespace

} // namespace Zentiq

int main(int argc, char* argv[])
{
    return Zentiq::run(argc, argv);
}

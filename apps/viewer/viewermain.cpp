// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo: shows the file information dialog for media files, or
// prints / pictures what it shows where nobody is there to look.

#include "boundedteardown.h"
#include "commandline.h"
#include "copyshortcut.h"
#include "destroyedwindowcloser.h"
#include "dialogcapture.h"
#include "displayname.h"
#include "errorline.h"
#include "filechooser.h"
#include "fullwrite.h"
#include "platformchoice.h"
#include "platformstartguard.h"
#include "readerclient.h"
#include "readerrorbox.h"
#include "screenshotfile.h"
#include "translations.h"
#include "viewersettings.h"
#include "viewertext.h"

#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// Qt's offscreen platform says on every fixed-size window that it cannot pass
// size hints on, and QStandardPaths that a headless session has no runtime
// directory. Neither says anything about the files; they would only bury the
// errors that do.
void quietOffscreenMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (type == QtWarningMsg &&
        (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
         message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    defaultMessageHandler(type, context, message);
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

QString shownPath(const std::string& bytes)
{
    return displayFormOf(QFile::decodeName(QByteArray::fromStdString(bytes)));
}

// Every picture's place is checked before any file is read, so that a
// refused one costs no time and no output.
bool screenshotTargetsAllowed(const CommandLine& line)
{
    const int count = static_cast<int>(line.files.size());
    for (int index = 0; index < count; ++index) {
        const std::string path = screenshotPathFor(line.screenshotPath.bytes, index, count);
        if (const QString refusal = refusalOf(path); !refusal.isEmpty()) {
            printError(QStringLiteral("--screenshot ") + shownPath(path) + QStringLiteral(": ") +
                       refusal);
            return false;
        }
    }
    return true;
}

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

// A run that needs no file: a usage error, a refused picture target, --help
// or --version; its exit status. None for a run that reads files.
std::optional<int> runWithoutFiles(const CommandLine& line)
{
    if (line.outcome == CommandLine::Outcome::UsageError) {
        printError(viewerText(line.error.toUtf8().constData()));
        return ExitUsage;
    }
    if (line.screenshot && !screenshotTargetsAllowed(line))
        return ExitUsage;
    if (line.outcome == CommandLine::Outcome::Help)
        return printOut(helpText());
    if (line.outcome == CommandLine::Outcome::Version)
        return printOut(QCoreApplication::applicationName() + QLatin1Char(' ') +
                        QCoreApplication::applicationVersion() + QLatin1Char('\n'));
    return std::nullopt;
}

// Started from a menu or a launcher there are no files yet: the user
// chooses them. Whoever cancels has asked for nothing, which is no error:
// then, or when there is nothing to read the files with, the exit status.
std::optional<int> chooseFiles(CommandLine& line, bool onScreen)
{
    if (line.files.empty() && onScreen) {
        const auto settings = ViewerSettings::user();
        const QStringList chosen = FileChooser(*settings).choose();
        if (chosen.isEmpty())
            return boundedTeardown(ExitShown);
        for (const QString& file : chosen)
            line.files.push_back({QFile::encodeName(file).toStdString(), file});
    }
    if (line.files.empty()) {
        printError(viewerText(NoFileGiven));
        return ExitUsage;
    }
    // Past the refusal, a run that is not unattended has a screen.
    if (!line.unattended() && !onScreen) {
        printError(
            viewerText(QT_TRANSLATE_NOOP("Viewer", "no screen to show the dialog on; use --print "
                                                   "or --screenshot PNG, which work without one")));
        return ExitUsage;
    }
    return std::nullopt;
}

// What the first dialog needs whatever the files hold: the font database
// (fontconfig reads its whole configuration for it), the fonts and the
// style. Made ready while the reader reads the first file, they are no
// longer paid for after its answer.
void prepareFirstDialog()
{
    Zentiq::Gui::FileInfoDialog prepared(QString(), nullptr);
    prepared.ensurePolished();
    prepared.sizeHint();
}

// Each file in turn: its reader's answer, then the dialog (or why there is
// none). The first file has been asked for already; the next one is read
// while this one is looked at.
int showFiles(QApplication& app, const CommandLine& line, ReaderClient& reader, bool onScreen)
{
    const bool unattended = line.unattended();
    DialogCapture capture;
    capture.setPrinting(line.printing);
    if (unattended)
        app.installEventFilter(&capture);
    CopyShortcut copyShortcut;
    app.installEventFilter(&copyShortcut);
    DestroyedWindowCloser closer;
    if (onScreen)
        app.installNativeEventFilter(&closer);

    const std::vector<CommandLineName>& files = line.files;
    const std::size_t count = files.size();
    int status = ExitShown;
    for (std::size_t index = 0; index < count; ++index) {
        const CommandLineName& file = files[index];
        const ReaderClient::Answer answer = reader.answer();
        if (index + 1 < count)
            reader.ask(files[index + 1].bytes, count - index - 2);
        for (const QString& diagnostic : answer.diagnostics)
            printError(diagnostic);
        const QString shownName = displayFormOf(QFileInfo(file.text).fileName());
        if (!answer.info) {
            printError(displayFormOf(file.text) + QStringLiteral(": ") + answer.reason);
            if (!unattended)
                makeReadErrorBox(shownName, answer.reason)->exec();
            status = ExitFailed;
            continue;
        }
        if (line.screenshot) {
            capture.setScreenshotPath(screenshotPathFor(
                line.screenshotPath.bytes, static_cast<int>(index), static_cast<int>(count)));
        }
        Zentiq::Gui::FileInfoDialog::Show(shownName, answer.info, nullptr);
        // The names of the format and codecs, which only the reader has, last
        // as long as their file is shown.
        reader.forgetNames();
    }
    if (!capture.allSaved())
        status = ExitFailed;
    return status;
}
} // namespace

int main(int argc, char* argv[])
{
    // Nothing may take the place of a closed standard descriptor: the reader's
    // socket, say, would then receive what is printed.
    keepStandardDescriptorsOpen();

    QCoreApplication::setApplicationName(QStringLiteral("zentiq-fileinfo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTIQ_VERSION));
    // A desktop finds a window's entry, and with it its name and icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZENTIQ_APP_ID));

    CommandLine line = readCommandLine(argc, argv);

    // The files are read by processes of their own, the only ones that run
    // FFmpeg on them. Handed the first file before the toolkit starts, its
    // reader reads it while the toolkit gets ready.
    ReaderClient reader;
    const bool askedEarly = line.outcome == CommandLine::Outcome::Run && !line.files.empty();
    if (askedEarly)
        reader.ask(line.files.front().bytes, line.files.size() - 1);

    // A run that shows nothing on a screen uses none, whatever the
    // environment names: a display that is gone or not ours cannot stop it,
    // and no window flashes on one. Without a display Qt's default platform
    // cannot start at all; offscreen it can, and a run that would show the
    // dialog is refused once the platform is known.
    choosePlatform(line.needsNoDisplay(), [&reader] { reader.abandon(); });
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        defaultMessageHandler = qInstallMessageHandler(quietOffscreenMessages);

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Sharp on high-density screens: laid out in logical pixels, drawn at the
    // screen's ratio. Qt 6 always is; Qt 5 has to be told before the
    // application exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif

    // Qt sees no argument: it would take those named like its options for
    // its own, even after "--".
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    std::optional<PlatformStartGuard> platformStart(std::in_place, [&reader] { reader.abandon(); });
    QApplication app(toolkitArgc, toolkitArgv);
    platformStart.reset();
    // Messages, --help and the dialog in the user's language from here on.
    Translations::install(app);

    if (const std::optional<int> status = runWithoutFiles(line))
        return *status;
    // Platforms without a screen show no dialog or message box anyone could close.
    const QString platform = QGuiApplication::platformName();
    const bool onScreen =
        platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (const std::optional<int> status = chooseFiles(line, onScreen))
        return *status;
    if (!askedEarly)
        reader.ask(line.files.front().bytes, line.files.size() - 1);

    prepareFirstDialog();
    return boundedTeardown(showFiles(app, line, reader, onScreen));
}

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "windowrun.h"

#include "answerreport.h"
#include "catalogueentries.h"
#include "copyshortcut.h"
#include "destroyedwindowcloser.h"
#include "dialogcapture.h"
#include "displayform.h"
#include "endrunkey.h"
#include "exitstatus.h"
#include "filechooser.h"
#include "messages.h"
#include "offscreenmessages.h"
#include "platformchoice.h"
#include "platformstartguard.h"
#include "readerclient.h"
#include "readfailurebox.h"
#include "screenshotfile.h"
#include "selectionrun.h"
#include "sessionbus.h"
#include "teardownwatchdog.h"
#include "toolkitwarmup.h"
#include "translations.h"
#include "viewersettings.h"

#include <text/dialogcontent.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/widgetkit/stylehint.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

#include <optional>
#include <string>
#include <vector>

namespace Zentiq {

namespace {

// Before the application exists: the platform, its messages and Qt 5's
// high-density scaling.
void prepareWindowSystem(const CommandLine& line, ReaderClient& reader)
{
    // A desktop finds a window's entry, and with it its name and icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZENTIQ_APP_ID));
    choosePlatform(line.needsNoDisplay(), [&reader] { reader.killAll(); });
    markUnreachableSessionBus();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        quietenOffscreenMessages();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Laid out in logical pixels, drawn at the screen's ratio; Qt 6 always is.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
}

QString shownPath(const std::string& bytes)
{
    return displayFormOf(QFile::decodeName(QByteArray::fromStdString(bytes)));
}

// Every picture's place is checked before any file is read, so that a refused
// one costs no time and no output.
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

// Started from a menu or a launcher there are no files yet: the user chooses
// them; one who cancels ends the run with ExitShown. The exit status of a run
// that cannot go on.
std::optional<int> chooseFiles(CommandLine& line, bool onScreen)
{
    if (line.files.empty() && onScreen) {
        const auto settings = ViewerSettings::user();
        const QStringList chosen = FileChooser(*settings).choose();
        if (chosen.isEmpty())
            return armTeardownWatchdog(ExitShown);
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

// The dialog's fixed texts measured in a label's font, and the sections'
// titles in a title's: the fonts and glyphs its layout needs are then loaded.
void measureFixedTexts()
{
    const Gui::DialogContent unread{QString()};
    QString texts;
    for (std::size_t index = 0; index < Gui::DialogLabelCount; ++index)
        texts += unread.text(static_cast<Gui::DialogLabel>(index)) + QLatin1Char(' ');
    QLabel title;
    QFontMetrics(title.font()).boundingRect(texts);
    ::Util::applyStyleHint(&title, QStringLiteral("title"));
    QFontMetrics(title.font())
        .boundingRect(unread.text(Gui::DialogLabel::VideoTitleLabel) + QLatin1Char(' ') +
                      unread.text(Gui::DialogLabel::AudioTitleLabel));
}

// What the first dialog needs whatever the files hold, while the warm-up's
// threads finish: the font database, the fonts. While the reader still reads
// the first file, a dialog is made beside it for the style's first use.
void prepareFirstDialog(ToolkitWarmUp& warmUp, ReaderClient& reader)
{
    warmUp.awaitFonts();
    QFontMetrics(QApplication::font()).height();
    measureFixedTexts();
    warmUp.finish();
    if (reader.nextAnswerArrived())
        return;
    Zentiq::Gui::FileInfoDialog prepared(QString(), nullptr);
    prepared.ensurePolished();
    prepared.sizeHint();
}

// One file's answer: its reader's stderr, then the dialog or why there is none.
// False when the file could not be shown.
bool showAnswer(const Answer& answer, const CommandLineName& file, bool unattended)
{
    const QString reason = reportAnswer(answer, file.text);
    const QString shownName = displayFormOf(QFileInfo(file.text).fileName());
    if (!answer.info) {
        if (!unattended)
            makeReadFailureBox(shownName, reason)->exec();
        return false;
    }
    // The names of the format and codecs, which only the reader has, last as
    // long as their file is shown.
    const CatalogueEntries names(answer.displayNames);
    Gui::FileInfoDialog::Show(shownName, answer.info, nullptr);
    return true;
}

// Each file in turn, the next ones (ReaderClient::FilesAhead in all) read while
// this one is looked at. The first has been asked for already.
int showFiles(QApplication& app, const CommandLine& line, ReaderClient& reader, bool onScreen)
{
    DialogCapture capture;
    capture.setPrinting(line.printing);
    if (line.unattended())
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
        const Answer answer = reader.nextAnswer();
        if (line.screenshot && answer.info) {
            capture.setScreenshotPath(screenshotPathFor(
                line.screenshotPath.bytes, static_cast<int>(index), static_cast<int>(count)));
        }
        if (!showAnswer(answer, files[index], line.unattended()))
            status = ExitFailed;
    }
    if (!capture.allSaved())
        status = ExitFailed;
    return status;
}

// Several files on a screen: one window lists them, each one's dialog over it.
int showSelection(QApplication& app, const CommandLine& line, ReaderClient& reader)
{
    CopyShortcut copyShortcut;
    app.installEventFilter(&copyShortcut);
    DestroyedWindowCloser closer;
    app.installNativeEventFilter(&closer);
    EndRunKey endRunKey;
    app.installEventFilter(&endRunKey);
    SelectionRun selection(line.files, reader);
    QObject::connect(&endRunKey, &EndRunKey::pressed, &selection, &SelectionRun::end);
    return selection.exec();
}

} // namespace

} // namespace Zentiq

extern "C" Q_DECL_EXPORT int zentiq_fileinfo_run_window(const Zentiq::WindowRun& run)
{
    using namespace Zentiq;
    CommandLine& line = *run.line;
    ReaderClient& reader = *run.reader;
    prepareWindowSystem(line, reader);
    // Not before: the platform's choice sets the environment, which fontconfig reads.
    ToolkitWarmUp warmUp;

    // Qt sees no argument: it would take those named like its options for its
    // own, even after "--".
    int toolkitArgc = 1;
    char* toolkitArgv[] = {run.program, nullptr};
    std::optional<PlatformStartGuard> platformStart(std::in_place, [&reader] { reader.killAll(); });
    QApplication app(toolkitArgc, toolkitArgv);
    platformStart.reset();
    const ToolkitWarmUp::ApplicationHeld held = warmUp.applicationMade();
    Translations::install(app);

    if (line.screenshot && !screenshotTargetsAllowed(line))
        return ExitUsage;
    // Platforms without a screen show no dialog or message box anyone could close.
    const QString platform = QGuiApplication::platformName();
    const bool onScreen =
        platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    // The chooser shows icons of its own: the warm-up's threads are done first.
    if (line.files.empty())
        warmUp.finish();
    if (const std::optional<int> status = chooseFiles(line, onScreen))
        return *status;
    if (!run.askedEarly)
        reader.setFiles(pathsOf(line.files));
    prepareFirstDialog(warmUp, reader);
    if (onScreen && !line.unattended() && line.files.size() > 1)
        return armTeardownWatchdog(showSelection(app, line, reader));
    return armTeardownWatchdog(showFiles(app, line, reader, onScreen));
}

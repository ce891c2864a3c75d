// zentiq-fileinfo: shows the file information dialog for media files, or
// prints / pictures what it shows where nobody is there to look.

#include "copyshortcut.h"
#include "dialogcapture.h"
#include "filechooser.h"
#include "readerprocess.h"
#include "translations.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ExitUnreadable = 1;
constexpr int ExitUsage = 2;

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// A desktop session to show windows in. An explicit platform choice counts:
// whoever set it knows where windows go.
bool hasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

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

void printError(const QString& text)
{
    const QByteArray line = "zentiq-fileinfo: " + text.toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
}

// With several files, "out.png" becomes "out-1.png", "out-2.png", ... so no
// picture replaces another.
QString screenshotPathFor(const QString& path, int index, int count)
{
    if (count <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString base = path;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    const QString numbered = base + QLatin1Char('-') + QString::number(index + 1);
    return suffix.isEmpty() ? numbered : numbered + QLatin1Char('.') + suffix;
}

// The viewer's own messages, in the user's language where there is a catalogue for it.
QString viewerText(const char* text)
{
    return QCoreApplication::translate("Viewer", text);
}

struct Options
{
    QCommandLineOption print{
        QStringLiteral("print"),
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Print what the dialog shows, then close it."))};
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        viewerText(QT_TRANSLATE_NOOP("Viewer",
                                     "Save a picture of the dialog as PNG, then close it. "
                                     "With several files, a number is added to each name.")),
        viewerText(QT_TRANSLATE_NOOP("Viewer", "PNG"))};
};

void setUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        viewerText(QT_TRANSLATE_NOOP("Viewer", "Shows the format and streams of media files.\n"
                                               "--print and --screenshot need no display.")));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.print);
    parser.addOption(options.screenshot);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 viewerText(QT_TRANSLATE_NOOP("Viewer", "Media files to show.")),
                                 viewerText(QT_TRANSLATE_NOOP("Viewer", "FILE...")));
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

// The dialog looks a name up by the id as it takes it: up to its first zero
// byte, through QString.
void fileDisplayNames(const ReaderRecord& record)
{
    for (const auto& [id, displayName] : record.displayNames) {
        const std::string key = QString::fromStdString(std::string(id.c_str())).toStdString();
        Zentiq::Core::LocalizationCatalogue::Insert(Zentiq::Core::CoreDomain, key, displayName);
    }
}

std::vector<std::string> pathsOf(const QStringList& files)
{
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(QFile::encodeName(file).toStdString());
    return paths;
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing may take the place of a closed standard descriptor: the reader's
    // socket, say, would then receive what is printed.
    keepStandardDescriptorsOpen();

    // The files are read by a process of its own, the only one that runs
    // FFmpeg on them. Started first thing, it gets ready beside the toolkit;
    // it is handed the files once the command line is understood.
    ReaderProcess reader;
    reader.start();

    QCoreApplication::setApplicationName(QStringLiteral("zentiq-fileinfo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTIQ_VERSION));

    // Without a display Qt's default platform cannot start at all; offscreen it
    // can, for --print, --screenshot, --help and --version. A run that would
    // show the dialog is refused below, once the platform is known.
    if (!hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");

    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        defaultMessageHandler = qInstallMessageHandler(quietOffscreenMessages);

    // Sharp on high-density screens: laid out in logical pixels, drawn at the
    // screen's ratio. It has to be said before the application exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);

    QApplication app(argc, argv);
    Translations::install(app);
    QCommandLineParser parser;
    const Options options;
    setUp(parser, options);
    parser.process(app);

    QStringList files = parser.positionalArguments();
    const bool printing = parser.isSet(options.print);
    const QString screenshot = parser.value(options.screenshot);
    const bool unattended = printing || parser.isSet(options.screenshot);
    // Platforms without a screen show no dialog or message box anyone could close.
    const QString platform = QGuiApplication::platformName();
    const bool onScreen =
        platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    // Started from a menu or a launcher there are no files yet: the user
    // chooses them. Whoever cancels has asked for nothing, which is no error.
    if (files.isEmpty() && !unattended && onScreen) {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("zentiq-fileinfo"), QStringLiteral("zentiq-fileinfo"));
        files = FileChooser(settings).choose();
        if (files.isEmpty())
            return 0;
    }
    if (files.isEmpty()) {
        printError(viewerText(QT_TRANSLATE_NOOP("Viewer", "no file given; see --help")));
        return ExitUsage;
    }
    if (!unattended && !onScreen) {
        printError(
            viewerText(QT_TRANSLATE_NOOP("Viewer", "no screen to show the dialog on; use --print "
                                                   "or --screenshot PNG, which work without one")));
        return ExitUsage;
    }
    const std::vector<std::string> paths = pathsOf(files);
    reader.ask(paths.front());

    // What the first dialog needs whatever the files hold: the font database
    // (fontconfig reads its whole configuration for it), the fonts and the
    // style. Made ready while the reader reads the first file, they are no
    // longer paid for after its answer.
    {
        Zentiq::Gui::FileInfoDialog prepared(QString(), nullptr);
        prepared.ensurePolished();
        prepared.sizeHint();
    }

    DialogCapture capture;
    capture.setPrinting(printing);
    if (unattended)
        app.installEventFilter(&capture);
    CopyShortcut copyShortcut;
    app.installEventFilter(&copyShortcut);

    int status = 0;
    for (int index = 0; index < files.size(); ++index) {
        const QString& file = files.at(index);
        const ReaderRecord result = reader.answer();
        // The next file is read while this one is looked at.
        if (index + 1 < static_cast<int>(paths.size()))
            reader.ask(paths[static_cast<std::size_t>(index) + 1]);
        if (!result.info) {
            const QString reason = QString::fromStdString(result.error);
            printError(file + QStringLiteral(": ") + reason);
            if (!unattended && onScreen) {
                QMessageBox box(QMessageBox::Warning, QStringLiteral("zentiq-fileinfo"),
                                QFileInfo(file).fileName() + QLatin1Char('\n') + reason,
                                QMessageBox::Ok);
                // The file name is the user's, not markup.
                box.setTextFormat(Qt::PlainText);
                box.exec();
            }
            status = ExitUnreadable;
            continue;
        }
        // The names of the format and codecs come from FFmpeg, which only the
        // reader has.
        fileDisplayNames(result);
        if (!screenshot.isEmpty())
            capture.setScreenshotPath(screenshotPathFor(screenshot, index, files.size()));
        Zentiq::Gui::FileInfoDialog::Show(QFileInfo(file).fileName(), result.info, nullptr);
    }
    if (!capture.allSaved())
        status = ExitUnreadable;
    return status;
}

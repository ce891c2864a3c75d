// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo run the way a careless host or a hostile user runs it:
// files named like Qt's options, a display that is gone, closed standard
// descriptors, picture targets that are media files, outputs that cannot be
// written, names that are not in the locale's encoding. Each run goes
// through /bin/sh, which can close descriptors, limit file sizes and spell
// a name's bytes.
#include "programrun.h"
#include "promptend.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>

#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);
const QString TitleSuffix = QStringLiteral(" - File information");

// A hang is a failure, not something to wait out.
constexpr int HangLimitMs = 30000;

using Run = ZentiqTest::ProgramRun;

using Environment = QMap<QString, QString>;

// Runs script in sh with $VIEWER set, in directory, with the environment's
// changes (an empty value removes the variable).
Run runShell(const QString& script, const QString& directory,
             const Environment& changes = Environment())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIEWER"), Viewer);
    QList<QPair<QString, QString>> changed;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        changed.append({it.key(), it.value()});
    const Run r = ZentiqTest::runProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                         ZentiqTest::withChanges(environment, changed), directory,
                                         HangLimitMs);
    ZentiqTest::failLateEnd(r, __FILE__, __LINE__);
    return r;
}

QByteArray describe(const Run& r)
{
    return QStringLiteral("finished %1, exit %2\nstdout: %3\nstderr: %4")
        .arg(r.finished)
        .arg(r.exitCode)
        .arg(r.out.left(400), r.err.trimmed())
        .toUtf8();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file whose name is bytes, as the file system spells it.
bool writeBytesNamed(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, content.constData(), static_cast<size_t>(content.size())) == content.size();
    return ::close(fd) == 0 && written;
}

// Removes the files of a folder (its path ending in '/') by their bytes: Qt
// takes file names for UTF-8 (Qt 6 always, Qt 5 in a UTF-8 locale), so QDir,
// and QTemporaryDir after it, cannot remove a file whose name is not.
void removeFilesByBytes(const QByteArray& folder)
{
    DIR* entries = ::opendir(folder.constData());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        if (entry->d_type == DT_REG)
            ::unlink((folder + entry->d_name).constData());
    }
    ::closedir(entries);
}

// The titles of what --print printed, in order.
QStringList titlesOf(const QString& out)
{
    QStringList titles;
    bool next = true;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (next && !line.isEmpty())
            titles.append(line);
        next = line.isEmpty();
    }
    return titles;
}

QByteArray pngSignature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// What a standard descriptor the viewer was started without has become while
// the viewer works: it is made to write more than a pipe holds to the stream
// full, which is not read until the descriptor has been looked at (once half
// a pipe's 64 KiB are written: dozens of files in, with everything it opens
// open, and before the last write that fits), so the viewer waits in that
// write. The target of /proc's link for it, or what kept it from being seen.
QString closedDescriptorWhileWriting(int closed, int full, const QStringList& arguments)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return QStringLiteral("(no pipe)");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fd == closed)
            posix_spawn_file_actions_addclose(&actions, fd);
        else if (fd == full)
            posix_spawn_file_actions_adddup2(&actions, ends[1], fd);
        else
            posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                             fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    std::vector<QByteArray> words{QFile::encodeName(Viewer)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        return QStringLiteral("(the viewer did not start)");
    }

    QString target;
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    for (;;) {
        int queued = 0;
        if (::ioctl(ends[0], FIONREAD, &queued) == 0 && queued >= 32768) {
            char link[PATH_MAX];
            const QByteArray name = QByteArray("/proc/") + QByteArray::number(pid) + "/fd/" +
                                    QByteArray::number(closed);
            const ssize_t length = ::readlink(name.constData(), link, sizeof link);
            target = length >= 0 ? QString::fromLocal8Bit(link, int(length))
                                 : QStringLiteral("(closed)");
            break;
        }
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            target = QStringLiteral("(the viewer ended before the pipe was full)");
            break;
        }
        if (waited.elapsed() > HangLimitMs) {
            ::kill(pid, SIGKILL);
            target = QStringLiteral("(the viewer hung)");
            break;
        }
        ::usleep(5000);
    }
    char buffer[65536];
    while (::read(ends[0], buffer, sizeof buffer) > 0) {
    }
    ::close(ends[0]);
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return target;
}

} // namespace

Q_DECLARE_METATYPE(Environment)

class TestHostileRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void namesLikeQtOptions_data();
    void namesLikeQtOptions();
    void displayThatIsNotThere_data();
    void displayThatIsNotThere();
    void dialogWithoutItsDisplay_data();
    void dialogWithoutItsDisplay();
    void closedStandardDescriptors_data();
    void closedStandardDescriptors();
    void closedDescriptorsAreNull_data();
    void closedDescriptorsAreNull();
    void screenshotTargets_data();
    void screenshotTargets();
    void writeFailures_data();
    void writeFailures();
    void failedPictureKeepsTheOlder();
    void namesAsBytes_data();
    void namesAsBytes();
    void exitStatuses_data();
    void exitStatuses();

private:
    QTemporaryDir dir;
    QByteArray media;
};

void TestHostileRun::initTestCase()
{
    QVERIFY(dir.isValid());
    media = contentOf(Sample);
    QVERIFY(!media.isEmpty());
    QVERIFY(QFile::copy(Sample, dir.filePath(QStringLiteral("clip.mp4"))));
}

void TestHostileRun::namesLikeQtOptions_data()
{
    QTest::addColumn<QString>("name");
    // Options QApplication takes, some with a value after them.
    for (const char* name : {"-platform", "-display", "-reverse", "-plugin", "-qwindowtitle",
                             "-widgetcount", "-style", "-stylesheet", "-session", "-geometry"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// After "--" every argument is a file, the ones that look like Qt's options
// too, and each is shown; none is taken by Qt, and none takes the file after it.
void TestHostileRun::namesLikeQtOptions()
{
    QFETCH(QString, name);
    QVERIFY(QFile::copy(Sample, dir.filePath(name)) || QFileInfo::exists(dir.filePath(name)));

    const Run r = runShell(QStringLiteral("exec \"$VIEWER\" --print -- \"$NAME\" clip.mp4"),
                           dir.path(), {{QStringLiteral("NAME"), name}});
    QVERIFY2(r.finished && r.exitCode == 0, describe(r));
    QCOMPARE(titlesOf(r.out),
             (QStringList{name + TitleSuffix, QStringLiteral("clip.mp4") + TitleSuffix}));
}

void TestHostileRun::displayThatIsNotThere_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<Environment>("environment");

    const QString print = QStringLiteral("--print");
    const QString screenshot = QStringLiteral("--screenshot");
    // The test's own QT_QPA_PLATFORM is taken away: the display is all there is.
    const Environment noServer{{QStringLiteral("DISPLAY"), QStringLiteral(":4093")},
                               {QStringLiteral("QT_QPA_PLATFORM"), QString()}};
    const Environment noCompositor{
        {QStringLiteral("DISPLAY"), QString()},
        {QStringLiteral("QT_QPA_PLATFORM"), QString()},
        {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-nobody-listens")}};
    const Environment platformNamed{{QStringLiteral("DISPLAY"), QStringLiteral(":4093")},
                                    {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")}};
    const Environment waylandNamed{
        {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-nobody-listens")},
        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland")}};

    QTest::newRow("--print, X display without a server") << print << noServer;
    QTest::newRow("--print, Wayland display without a compositor") << print << noCompositor;
    QTest::newRow("--print, xcb asked for, no server") << print << platformNamed;
    QTest::newRow("--print, wayland asked for, no compositor") << print << waylandNamed;
    QTest::newRow("--screenshot, X display without a server") << screenshot << noServer;
    QTest::newRow("--screenshot, xcb asked for, no server") << screenshot << platformNamed;
    QTest::newRow("--help, X display without a server") << QStringLiteral("--help") << noServer;
}

// Runs that show nothing on a screen use none, whatever the environment says
// of one.
void TestHostileRun::displayThatIsNotThere()
{
    QFETCH(QString, option);
    QFETCH(Environment, environment);

    const QString picture = dir.filePath(QStringLiteral("stale-display.png"));
    QFile::remove(picture);
    QString arguments = option;
    if (option == QLatin1String("--screenshot"))
        arguments += QStringLiteral(" stale-display.png");
    environment.insert(QStringLiteral("ARGUMENTS"), arguments);
    const Run r =
        runShell(QStringLiteral("exec \"$VIEWER\" $ARGUMENTS clip.mp4"), dir.path(), environment);
    QVERIFY2(r.finished && r.exitCode == 0, describe(r));
    if (option == QLatin1String("--print"))
        QCOMPARE(titlesOf(r.out), QStringList{QStringLiteral("clip.mp4") + TitleSuffix});
    else if (option == QLatin1String("--screenshot"))
        QVERIFY(!QImage(picture, "PNG").isNull());
    else
        QVERIFY2(r.out.contains(QLatin1String("--screenshot")), describe(r));
}

void TestHostileRun::dialogWithoutItsDisplay_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("reason");

    // Only the display the row names is there to be used: a Wayland session
    // the suite runs in is taken away with the rest. The platform's own words
    // are the reason given when it is Qt that finds the display missing: the
    // test's rule that silences them is taken away.
    const auto environment = [](std::initializer_list<std::pair<QString, QString>> changes) {
        Environment result{{QStringLiteral("DISPLAY"), QString()},
                           {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                           {QStringLiteral("WAYLAND_SOCKET"), QString()},
                           {QStringLiteral("QT_QPA_PLATFORM"), QString()},
                           {QStringLiteral("QT_LOGGING_RULES"), QString()}};
        for (const auto& [name, value] : changes)
            result.insert(name, value);
        return result;
    };
    const QString display = QStringLiteral("DISPLAY");
    const QString wayland = QStringLiteral("WAYLAND_DISPLAY");
    const QString platform = QStringLiteral("QT_QPA_PLATFORM");
    const QString runtime = QStringLiteral("XDG_RUNTIME_DIR");
    const QString nobody = QStringLiteral("wayland-nobody-listens");
    const QString nobodyThere = QStringLiteral("no Wayland compositor at wayland-nobody-listens");

    QTest::newRow("X display without a server") << environment({{display, QStringLiteral(":4093")}})
                                                << "could not connect to display :4093";
    QTest::newRow("xcb asked for, no server")
        << environment({{display, QStringLiteral(":4093")}, {platform, QStringLiteral("xcb")}})
        << "could not connect to display :4093";
    QTest::newRow("xcb asked for, no display named")
        << environment({{platform, QStringLiteral("xcb")}}) << "no X display, DISPLAY is not set";
    QTest::newRow("Wayland display without a compositor")
        << environment({{wayland, nobody}, {runtime, dir.path()}}) << nobodyThere;
    QTest::newRow("Wayland display without a compositor, no runtime folder")
        << environment({{wayland, nobody}, {runtime, QString()}})
        << "no Wayland compositor at wayland-nobody-listens, XDG_RUNTIME_DIR is not set";
    QTest::newRow("Wayland display that is a file, not a socket")
        << environment({{wayland, QStringLiteral("clip.mp4")}, {runtime, dir.path()}})
        << "no Wayland compositor at clip.mp4";
    QTest::newRow("Wayland display as a path to nothing")
        << environment({{wayland, dir.filePath(QStringLiteral("gone/wayland-0"))}})
        << QStringLiteral("no Wayland compositor at ") +
               dir.filePath(QStringLiteral("gone/wayland-0"));
    QTest::newRow("wayland asked for, no compositor")
        << environment(
               {{wayland, nobody}, {platform, QStringLiteral("wayland")}, {runtime, dir.path()}})
        << nobodyThere;
    QTest::newRow("wayland asked for, no display named")
        << environment({{platform, QStringLiteral("wayland")}, {runtime, dir.path()}})
        << "no Wayland compositor at wayland-0";
    // The plugin that draws with EGL, whose libraries say more of their own.
    QTest::newRow("wayland-egl asked for, no compositor")
        << environment({{wayland, nobody},
                        {platform, QStringLiteral("wayland-egl")},
                        {runtime, dir.path()}})
        << nobodyThere;
    QTest::newRow("Wayland display named with a terminal sequence")
        << environment({{wayland, QStringLiteral("\x1b]0;owned\x07")}, {runtime, dir.path()}})
        << QStringLiteral("no Wayland compositor at \u241b]0;owned\u2407");
    QTest::newRow("Wayland connection handed over that is not there")
        << environment({{QStringLiteral("WAYLAND_SOCKET"), QStringLiteral("99")}})
        << "no Wayland compositor on the connection WAYLAND_SOCKET=99 hands over";
    // Qt tries each platform of the list; what the first one's plugin and
    // libwayland say on the way is held back.
    QTest::newRow("wayland;xcb asked for, neither there")
        << environment({{wayland, nobody},
                        {display, QStringLiteral(":4093")},
                        {platform, QStringLiteral("wayland;xcb")},
                        {runtime, QString()}})
        << "could not connect to display :4093";
    QTest::newRow("Wayland and X display, neither there")
        << environment(
               {{wayland, nobody}, {runtime, dir.path()}, {display, QStringLiteral(":4093")}})
        << "could not connect to display :4093";
}

// A run that would show the dialog, on a display that cannot be opened: the
// usage error of a run without one, naming the display, and nothing else on
// stderr (not Qt's abort with its advice to reinstall, nor what the
// platform's plugins and their libraries say, nor a word from a reader left
// behind).
void TestHostileRun::dialogWithoutItsDisplay()
{
    QFETCH(Environment, environment);
    QFETCH(QString, reason);

    const Run r = runShell(QStringLiteral("exec \"$VIEWER\" clip.mp4"), dir.path(), environment);
    QVERIFY2(r.finished, describe(r));
    QCOMPARE(r.exitCode, 2);
    const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == 1, describe(r));
    QVERIFY2(lines.first().startsWith(
                 QLatin1String("zentiq-fileinfo: no display to show the dialog on (")),
             describe(r));
    QVERIFY2(lines.first().contains(QLatin1String(" (") + reason + QLatin1Char(')')), describe(r));
}

void TestHostileRun::closedStandardDescriptors_data()
{
    QTest::addColumn<QStringList>("closed");
    QTest::addColumn<QStringList>("files");

    const QStringList twoReadable{QStringLiteral("clip.mp4"), QStringLiteral("clip.mp4")};
    const QStringList anError{QStringLiteral("missing.mp4"), QStringLiteral("clip.mp4"),
                              QStringLiteral("clip.mp4")};
    QTest::newRow("closed stdin") << QStringList{QStringLiteral("stdin")} << twoReadable;
    QTest::newRow("closed stdout, an error to tell")
        << QStringList{QStringLiteral("stdout")} << anError;
    QTest::newRow("closed stderr, an error to tell")
        << QStringList{QStringLiteral("stderr")} << anError;
    QTest::newRow("all three closed")
        << QStringList{QStringLiteral("stdin"), QStringLiteral("stdout"), QStringLiteral("stderr")}
        << anError;
}

// A closed standard descriptor is not taken by the next file the viewer
// opens (its reader's socket, a display connection): what it prints would go
// there instead, and the run would break or hang. So every readable file is
// still shown, its picture saved whatever is closed; what is printed reaches
// stdout where that is open, the one error stderr where that is open, and
// neither reaches the other.
void TestHostileRun::closedStandardDescriptors()
{
    QFETCH(QStringList, closed);
    QFETCH(QStringList, files);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QFile::copy(Sample, work.filePath(QStringLiteral("clip.mp4"))));
    const QMap<QString, QString> closing{{QStringLiteral("stdin"), QStringLiteral("<&-")},
                                         {QStringLiteral("stdout"), QStringLiteral(">&-")},
                                         {QStringLiteral("stderr"), QStringLiteral("2>&-")}};
    QStringList redirections;
    for (const QString& name : closed)
        redirections.append(closing.value(name));
    const Run r =
        runShell(QStringLiteral("exec \"$VIEWER\" --print --screenshot shot.png %1 %2")
                     .arg(files.join(QLatin1Char(' ')), redirections.join(QLatin1Char(' '))),
                 work.path());
    QVERIFY2(r.finished, describe(r));

    const QString missing = QStringLiteral("missing.mp4");
    QStringList pictures;
    QStringList titles;
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i) == missing)
            continue;
        pictures.append(QStringLiteral("shot-%1.png").arg(i + 1));
        titles.append(files.at(i) + TitleSuffix);
    }
    QCOMPARE(r.exitCode, files.contains(missing) ? 1 : 0);
    QCOMPARE(QDir(work.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
             pictures);
    for (const QString& picture : pictures)
        QVERIFY2(contentOf(work.filePath(picture)).startsWith(pngSignature()), qPrintable(picture));
    if (!closed.contains(QStringLiteral("stdout"))) {
        QCOMPARE(titlesOf(r.out), titles);
        QVERIFY2(!r.out.contains(missing), describe(r));
    }
    if (!closed.contains(QStringLiteral("stderr"))) {
        const QStringList errors = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(errors.size(), files.count(missing));
        for (const QString& error : errors)
            QVERIFY2(error.contains(missing) && error.contains(QLatin1String("No such file")),
                     describe(r));
    }
}

void TestHostileRun::closedDescriptorsAreNull_data()
{
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("full");

    // Errors fill stderr, dialogs stdout.
    QTest::newRow("stdin, while errors are written") << int(STDIN_FILENO) << int(STDERR_FILENO);
    QTest::newRow("stdout, while errors are written") << int(STDOUT_FILENO) << int(STDERR_FILENO);
    QTest::newRow("stderr, while dialogs are printed") << int(STDERR_FILENO) << int(STDOUT_FILENO);
}

// While the viewer works, a standard descriptor it was started without is
// /dev/null: not its reader's socket, Qt's wake-up descriptor or a media
// file, any of which would otherwise take the number and get what is
// written to it.
void TestHostileRun::closedDescriptorsAreNull()
{
    QFETCH(int, closed);
    QFETCH(int, full);

    QStringList arguments{QStringLiteral("--print")};
    if (full == STDERR_FILENO) {
        const QString missing = dir.filePath(QStringLiteral("missing.mp4"));
        for (int i = 0; i < 2000; ++i)
            arguments.append(missing);
    } else {
        // A long name makes each printed dialog long.
        const QString clip = dir.filePath(QString(200, QLatin1Char('x')) + QStringLiteral(".mp4"));
        QVERIFY(QFile::exists(clip) || QFile::link(Sample, clip));
        for (int i = 0; i < 200; ++i)
            arguments.append(clip);
    }
    QCOMPARE(closedDescriptorWhileWriting(closed, full, arguments), QStringLiteral("/dev/null"));
}

void TestHostileRun::screenshotTargets_data()
{
    QTest::addColumn<QStringList>("media");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("written");

    const QStringList none;
    QTest::newRow("a media file given as the picture")
        << QStringList{QStringLiteral("movie.mp4")} << none << "movie.mp4" << 1 << "movie.mp4"
        << none;
    QTest::newRow("a media file with a picture's name")
        << QStringList{QStringLiteral("movie.png")} << none << "movie.png" << 1 << "movie.png"
        << none;
    QTest::newRow("a folder with a picture's name")
        << none << none << "folder.png" << 1 << "folder.png" << none;
    QTest::newRow("a device") << none << none << "/dev/full" << 1 << "/dev/full" << none;
    QTest::newRow("a name without .png") << none << none << "dialog" << 1 << "dialog" << none;
    QTest::newRow("an older picture is replaced")
        << none << QStringList{QStringLiteral("old.png")} << "old.png" << 1 << ""
        << QStringList{QStringLiteral("old.png")};
    QTest::newRow("several: the number goes before .PNG")
        << none << none << "SHOT.PNG" << 2 << ""
        << QStringList{QStringLiteral("SHOT-1.PNG"), QStringLiteral("SHOT-2.PNG")};
    QTest::newRow("several: one numbered name is a media file")
        << QStringList{QStringLiteral("shot-2.png")} << none << "shot.png" << 3 << "shot-2.png"
        << none;
}

// A picture replaces nothing but a picture, and with several files each has
// a number before its .png.
void TestHostileRun::screenshotTargets()
{
    QFETCH(QStringList, media);
    QFETCH(QStringList, pictures);
    QFETCH(QString, target);
    QFETCH(int, files);
    QFETCH(QString, refused);
    QFETCH(QStringList, written);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("folder.png")));
    for (const QString& name : media)
        QVERIFY(QFile::copy(Sample, work.filePath(name)));
    QByteArray oldPicture = pngSignature() + "old";
    for (const QString& name : pictures) {
        QFile file(work.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(oldPicture) == oldPicture.size());
    }
    const QStringList before =
        QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);

    QStringList arguments;
    for (int i = 0; i < files; ++i)
        arguments.append(QStringLiteral("\"$SAMPLE\""));
    const Run r = runShell(
        QStringLiteral("exec \"$VIEWER\" --screenshot \"$TARGET\" %1")
            .arg(arguments.join(QLatin1Char(' '))),
        work.path(), {{QStringLiteral("TARGET"), target}, {QStringLiteral("SAMPLE"), Sample}});
    QVERIFY2(r.finished, describe(r));
    if (refused.isEmpty()) {
        QVERIFY2(r.exitCode == 0, describe(r));
    } else {
        // Refused before anything is read, as a usage error: it says which
        // and why, and writes nothing.
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QLatin1String("--screenshot ") + refused), describe(r));
        QCOMPARE(r.out, QString());
    }
    // Media are left as they were.
    for (const QString& name : media)
        QCOMPARE(contentOf(work.filePath(name)), this->media);
    QStringList expected = before;
    for (const QString& name : written) {
        if (!expected.contains(name))
            expected.append(name);
        QVERIFY2(!QImage(work.filePath(name), "PNG").isNull(), qPrintable(name));
    }
    expected.sort();
    QStringList after =
        QDir(work.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    after.sort();
    QCOMPARE(after, expected);
}

void TestHostileRun::writeFailures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("reason");

    QTest::newRow("--print to a full device")
        << "exec \"$VIEWER\" --print clip.mp4 clip.mp4 >/dev/full"
        << "No space left on device";
    QTest::newRow("--help to a full device") << "exec \"$VIEWER\" --help >/dev/full"
                                             << "No space left on device";
    // What a full disk does to a picture: the file cannot grow.
    QTest::newRow("a picture beyond the file size limit")
        << "trap '' XFSZ; ulimit -f 0; exec \"$VIEWER\" --screenshot too-big.png clip.mp4"
        << "File too large";
    QTest::newRow("a picture in a missing folder")
        << "exec \"$VIEWER\" --screenshot no-such-folder/dialog.png clip.mp4"
        << "No such file or directory";
}

// A failed write is told on stderr with the system's reason, and the exit
// status says so.
void TestHostileRun::writeFailures()
{
    QFETCH(QString, script);
    QFETCH(QString, reason);

    const Run r = runShell(script, dir.path());
    QVERIFY2(r.finished, describe(r));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(reason), describe(r));
}

// A picture that cannot be written whole replaces nothing: the older one is
// as it was, and no part of the new one is left beside it.
void TestHostileRun::failedPictureKeepsTheOlder()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QByteArray oldPicture = pngSignature() + "old";
    QFile file(work.filePath(QStringLiteral("shot.png")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(oldPicture) == oldPicture.size());
    file.close();

    // 4 KiB: the file can be made and begun, not finished.
    const Run r = runShell(
        QStringLiteral(
            "trap '' XFSZ; ulimit -f 4; exec \"$VIEWER\" --screenshot shot.png \"$SAMPLE\""),
        work.path(), {{QStringLiteral("SAMPLE"), Sample}});
    QVERIFY2(r.finished, describe(r));
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QLatin1String("File too large")), describe(r));
    QCOMPARE(contentOf(work.filePath(QStringLiteral("shot.png"))), oldPicture);
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("shot.png")});
}

void TestHostileRun::namesAsBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");

    const QByteArray latin1("caf\xe9.mp4");
    const QByteArray utf8("\xc3\x9c"
                          "berraschung.mp4");
    QTest::newRow("Latin-1 byte, UTF-8 locale")
        << latin1 << "C.UTF-8" << QStringLiteral("caf\uFFFD.mp4");
    QTest::newRow("Latin-1 byte, C locale") << latin1 << "C" << QStringLiteral("caf\uFFFD.mp4");
    QTest::newRow("UTF-8, C locale") << utf8 << "C" << QStringLiteral("\u00dcberraschung.mp4");
    QTest::newRow("escape sequence in the name") << QByteArray("a\x1b]0;owned\x07.mp4") << "C.UTF-8"
                                                 << QStringLiteral("a\u241b]0;owned\u2407.mp4");
    QTest::newRow("line separator in the name")
        << QByteArray("one\xe2\x80\xa8two.mp4") << "C.UTF-8" << QStringLiteral("one\u2424two.mp4");
    QTest::newRow("override left open in the name")
        << QByteArray("evil\xe2\x80\xae"
                      "4pm.mp4")
        << "C.UTF-8" << QStringLiteral("\u2068evil\u202e4pm.mp4\u2069");
}

// A name opens by its bytes, whatever the locale makes of them; it is decoded
// only to be shown, and shown in a form that keeps the title one line that
// reads as itself.
void TestHostileRun::namesAsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, locale);
    QFETCH(QString, title);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QByteArray folder = QFile::encodeName(work.path()) + '/';
    const auto removeFiles = qScopeGuard([&folder] { removeFilesByBytes(folder); });
    QVERIFY(writeBytesNamed(folder + name, media));

    // The name goes to the viewer as the shell's glob of the folder's only
    // file, which is its bytes; a picture's name is made the same way.
    const Run r = runShell(QStringLiteral("exec \"$VIEWER\" --print --screenshot \"$(printf "
                                          "'\\342\\200\\256-\\351.png')\" -- *"),
                           work.path(), {{QStringLiteral("LC_ALL"), locale}});
    QVERIFY2(r.finished && r.exitCode == 0, describe(r));
    QCOMPARE(titlesOf(r.out), QStringList{title + TitleSuffix});
    QCOMPARE(::access((folder + "\xe2\x80\xae-\xe9.png").constData(), F_OK), 0);
}

void TestHostileRun::exitStatuses_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");

    QTest::newRow("every file shown") << "--print clip.mp4 clip.mp4" << 0 << "";
    QTest::newRow("a file unreadable") << "--print clip.mp4 missing.mp4" << 1 << "missing.mp4";
    QTest::newRow("no file") << "--print" << 2 << "no file given";
    QTest::newRow("unknown option") << "--bogus clip.mp4" << 2 << "bogus";
    QTest::newRow("unknown option with a value") << "--bogus=1 clip.mp4" << 2 << "bogus";
    QTest::newRow("option missing its value") << "clip.mp4 --screenshot" << 2 << "screenshot";
    QTest::newRow("value given to a flag") << "--print=yes clip.mp4" << 2 << "print";
    // Qt's options are not taken before "--" either.
    QTest::newRow("Qt option before --") << "-reverse --print clip.mp4" << 2 << "Unknown";
    QTest::newRow("Qt option with its value")
        << "-platform offscreen --print clip.mp4" << 2 << "Unknown";
}

// 0 when every file was shown, 1 when one could not be, 2 for a usage error.
void TestHostileRun::exitStatuses()
{
    QFETCH(QString, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);

    const Run r = runShell(QStringLiteral("exec \"$VIEWER\" ") + arguments, dir.path());
    QVERIFY2(r.finished, describe(r));
    QCOMPARE(r.exitCode, status);
    QVERIFY2(r.err.contains(err), describe(r));
    if (status == 2)
        QCOMPARE(r.out, QString());
}

QTEST_MAIN(TestHostileRun)
#include "tst_hostilerun.moc"

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-fileinfo in the user's language, on screens of high density, and
// without files: what it prints, the pictures it takes and its exit statuses.
#include "programrun.h"
#include "promptend.h"
#include "translations.h"

#include <probedfile.h>

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace Zentiq;

namespace {

const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);
constexpr int HangLimitMs = 30000;

using Run = ZentiqTest::ProgramRun;
using Variables = QList<QPair<QString, QString>>;

// The test's environment without any language or display of its own, then
// the variables given; an empty value removes the variable.
QProcessEnvironment environmentWith(const Variables& variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "QT_SCALE_FACTOR"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZentiqTest::withChanges(environment, variables);
}

Run runViewer(const QStringList& arguments, const Variables& variables = {})
{
    const Run r = ZentiqTest::runProgram(Viewer, arguments, environmentWith(variables));
    ZentiqTest::failLateEnd(r, __FILE__, __LINE__);
    return r;
}

QString describeRun(const Run& r)
{
    return r.describe();
}

QImage screenshot(const QTemporaryDir& dir, const QString& name, const Variables& variables)
{
    const QString path = dir.filePath(name);
    const Run r = runViewer({QStringLiteral("--screenshot"), path, Sample}, variables);
    if (!r.finished || r.exitCode != 0) {
        qWarning("%s", qPrintable(describeRun(r)));
        return {};
    }
    return QImage(path, "PNG");
}

// The catalogues the viewer installs for a language, installed in this
// process for as long as the object lives.
class Language
{
public:
    explicit Language(const QString& language)
    {
        if (qt.load(QStringLiteral("qtbase_") + language, Translations::qtDirectory()))
            QCoreApplication::installTranslator(&qt);
        loaded = viewer.load(QStringLiteral("zentiq-fileinfo_") + language,
                             QStringLiteral(ZENTIQ_TRANSLATIONS_DIR));
        if (loaded)
            QCoreApplication::installTranslator(&viewer);
    }
    ~Language()
    {
        QCoreApplication::removeTranslator(&viewer);
        QCoreApplication::removeTranslator(&qt);
    }
    bool loaded = false;

private:
    QTranslator qt;
    QTranslator viewer;
};

// Shows the sample's dialog in this process and runs the step on it.
void showSample(const std::function<void(QDialog&)>& step)
{
    QVERIFY(ZentiqTest::showProbedFile(Sample, step));
}

// The smallest rectangle holding every pixel unlike the top left one, which
// is the dialog's background.
QRect drawnArea(const QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

const QStringList GermanSample{
    QStringLiteral("sample.mp4 - Dateiinformationen"),
    QStringLiteral("Dateiformat:\tMPEG-4"),
    QStringLiteral("Videostream"),
    QStringLiteral("Codec:\tH.264 (AVC)"),
    QStringLiteral("Breite x Höhe:\t320 x 240"),
    QStringLiteral("Seitenverhältnis:\t4 : 3"),
    QStringLiteral("Bildrate:\t25.000"),
    QStringLiteral("Dauer:\t2 Sek."),
    QStringLiteral("Bitrate:\t31 kbps"),
    QStringLiteral("Audiostream"),
    QStringLiteral("Codec:\tAAC"),
    QStringLiteral("Kanäle:\t2"),
    QStringLiteral("Abtastrate:\t48 kHz"),
    QStringLiteral("Dauer:\t2 Sek."),
    QStringLiteral("Bitrate:\t64 kbps"),
};

} // namespace

class TestViewerDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void germanPrint_data();
    void germanPrint();
    void captionsInLanguage_data();
    void captionsInLanguage();
    void helpInGerman();
    void reasonsInLanguage_data();
    void reasonsInLanguage();
    void germanNamesBeyondAscii();
    void germanPicture();
    void rightToLeftPicture();
    void highDensityPicture();
    void noFileGiven_data();
    void noFileGiven();
};

void TestViewerDesktop::initTestCase()
{
    Zentiq::MediaProbe::setFFmpegLogging(false);
    QVERIFY(QFileInfo(Sample).isFile());
}

void TestViewerDesktop::germanPrint_data()
{
    QTest::addColumn<Variables>("variables");
    // No glibc locale needs to be generated for any of these: Qt reads the
    // language from the variables themselves.
    QTest::newRow("LANG=de_DE.UTF-8") << Variables{{"LANG", "de_DE.UTF-8"}};
    QTest::newRow("LC_ALL=de_DE.UTF-8 over an English LANG")
        << Variables{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}};
    QTest::newRow("LANGUAGE=de over an English LANG")
        << Variables{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de"}};
    QTest::newRow("LANGUAGE: first language without a catalogue, then German")
        << Variables{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "xx:de"}};
    QTest::newRow("LANG=de_AT.UTF-8, German of another country")
        << Variables{{"LANG", "de_AT.UTF-8"}};
}

// Captions in German; the format and codec names and the values' patterns
// as they are.
void TestViewerDesktop::germanPrint()
{
    QFETCH(Variables, variables);
    const Run r = runViewer({QStringLiteral("--print"), Sample}, variables);
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(describeRun(r)));
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), GermanSample);
}

void TestViewerDesktop::captionsInLanguage_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("formatRow");
    QTest::newRow("French") << Variables{{"LANG", "fr_FR.UTF-8"}}
                            << QStringLiteral("sample.mp4 - Informations sur le fichier")
                            << QStringLiteral("Format de fichier\u00a0:\tMPEG-4");
    QTest::newRow("Arabic") << Variables{{"LANG", "ar_EG.UTF-8"}}
                            << QStringLiteral("sample.mp4 - معلومات الملف")
                            << QStringLiteral("صيغة الملف:\tMPEG-4");
    QTest::newRow("English, no catalogue needed")
        << Variables{{"LANG", "en_GB.UTF-8"}} << QStringLiteral("sample.mp4 - File information")
        << QStringLiteral("File Format:\tMPEG-4");
    QTest::newRow("a language without a catalogue falls back to English")
        << Variables{{"LANG", "sv_SE.UTF-8"}} << QStringLiteral("sample.mp4 - File information")
        << QStringLiteral("File Format:\tMPEG-4");
    QTest::newRow("the C locale") << Variables{{"LC_ALL", "C"}}
                                  << QStringLiteral("sample.mp4 - File information")
                                  << QStringLiteral("File Format:\tMPEG-4");
}

void TestViewerDesktop::captionsInLanguage()
{
    QFETCH(Variables, variables);
    QFETCH(QString, title);
    QFETCH(QString, formatRow);
    const Run r = runViewer({QStringLiteral("--print"), Sample}, variables);
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(describeRun(r)));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.at(0), title);
    QCOMPARE(lines.at(1), formatRow);
}

// The viewer's own texts and Qt's (from Qt's catalogue) in one language.
void TestViewerDesktop::helpInGerman()
{
    const Run r = runViewer({QStringLiteral("--help")}, {{"LANG", "de_DE.UTF-8"}});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(describeRun(r)));
    QVERIFY2(r.out.contains(QStringLiteral("Zeigt Format und Datenströme von Mediendateien.")),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("DATEI...")), qPrintable(r.out));
    QTranslator qt;
    QVERIFY2(qt.load(QStringLiteral("qtbase_de"), Translations::qtDirectory()),
             "no Qt catalogue for German (Debian package qttranslations5-l10n or "
             "qt6-translations-l10n)");
    const QString qtsHelp =
        qt.translate("QCommandLineParser", "Displays help on commandline options.");
    QVERIFY(!qtsHelp.isEmpty());
    QVERIFY2(r.out.contains(qtsHelp), qPrintable(r.out));
    QVERIFY(!r.out.contains(QStringLiteral("Displays")));
}

void TestViewerDesktop::reasonsInLanguage_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    const Variables german{{"LANG", "de_DE.UTF-8"}};
    QTest::newRow("German: a missing file") << german << "missing.mp4"
                                            << "Datei nicht gefunden";
    QTest::newRow("German: FFmpeg's words kept after the text")
        << german << "truncated.mp4"
        << "Beschädigte oder abgeschnittene Mediendatei (End of file)";
    QTest::newRow("French: not media") << Variables{{"LANG", "fr_FR.UTF-8"}} << "notes.txt"
                                       << "Pas un fichier multimédia (format non reconnu)";
    QTest::newRow("Arabic: an empty file") << Variables{{"LANG", "ar_EG.UTF-8"}} << "empty.mp4"
                                           << "ملف فارغ";
    QTest::newRow("the C locale: English") << Variables{{"LC_ALL", "C"}} << "empty.mp4"
                                           << "Empty file";
}

// Why a file could not be read, in the language of the captions: the reader
// answers in English, and the viewer translates its texts, keeping a detail
// in brackets as it came.
void TestViewerDesktop::reasonsInLanguage()
{
    QFETCH(Variables, variables);
    QFETCH(QString, file);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile media(Sample);
    QVERIFY(media.open(QIODevice::ReadOnly));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("truncated.mp4"), media.read(600)));
    QVERIFY(write(QStringLiteral("notes.txt"), "Not a media file, only text.\n"));
    QVERIFY(write(QStringLiteral("empty.mp4"), QByteArray()));

    const QString path = dir.filePath(file);
    const Run r = runViewer({QStringLiteral("--print"), path}, variables);
    QVERIFY2(r.finished && r.exitCode == 1, qPrintable(describeRun(r)));
    QCOMPARE(r.err.trimmed(),
             QStringLiteral("zentiq-fileinfo: ") + path + QStringLiteral(": ") + reason);
}

// Names beyond ASCII in and out under a German locale, whether or not the C
// library has that locale's data (a fresh machine often has none generated):
// the character set is read from the variable's name itself.
void TestViewerDesktop::germanNamesBeyondAscii()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = QStringLiteral("Übersicht – 日本語.mp4");
    QVERIFY(QFile::copy(Sample, dir.filePath(name)));
    const QString missing = dir.filePath(QStringLiteral("fehlt-ä.mp4"));
    const Run r = runViewer({QStringLiteral("--print"), dir.filePath(name), missing},
                            {{"LANG", "de_DE.UTF-8"}});
    QVERIFY2(r.finished, qPrintable(describeRun(r)));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out.section(QLatin1Char('\n'), 0, 0),
             name + QStringLiteral(" - Dateiinformationen"));
    QVERIFY2(r.err.contains(missing), qPrintable(r.err));
}

// The picture is of the German dialog: the size of the dialog this process
// shows with the German catalogues, which is not the English one's.
void TestViewerDesktop::germanPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage german = screenshot(dir, QStringLiteral("de.png"), {{"LANG", "de_DE.UTF-8"}});
    const QImage english = screenshot(dir, QStringLiteral("en.png"), {{"LANG", "en_US.UTF-8"}});
    QVERIFY(!german.isNull() && !english.isNull());

    QSize germanSize;
    QString germanCaption;
    {
        const Language language(QStringLiteral("de"));
        QVERIFY(language.loaded);
        showSample([&](QDialog& dialog) {
            germanSize = dialog.size();
            germanCaption = dialog.findChild<QLabel*>(QStringLiteral("aspectRatioLabel"))->text();
        });
    }
    QCOMPARE(germanCaption, QStringLiteral("Seitenverhältnis:"));
    QCOMPARE(german.size(), germanSize);
    QVERIFY(german.size() != english.size());
}

// Arabic lays the dialog out right to left: the captions are at the right of
// their values.
void TestViewerDesktop::rightToLeftPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage arabic = screenshot(dir, QStringLiteral("ar.png"), {{"LANG", "ar_EG.UTF-8"}});
    QVERIFY(!arabic.isNull());

    QSize arabicSize;
    QRect caption;
    QRect value;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    {
        const Language language(QStringLiteral("ar"));
        QVERIFY(language.loaded);
        showSample([&](QDialog& dialog) {
            arabicSize = dialog.size();
            direction = dialog.layoutDirection();
            const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileFormatLabel"));
            const auto* shown = dialog.findChild<QLabel*>(QStringLiteral("fileFormatValue"));
            caption = QRect(label->mapTo(&dialog, QPoint()), label->size());
            value = QRect(shown->mapTo(&dialog, QPoint()), shown->size());
        });
    }
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(direction, Qt::RightToLeft);
    QVERIFY2(caption.left() >= value.right(), "the caption is not right of its value");
    QCOMPARE(arabic.size(), arabicSize);
}

// At a device pixel ratio of 2 the dialog keeps its logical size, so its
// picture has twice the pixels each way, and what is drawn in it is the
// same shape: nothing cut off at the edge.
void TestViewerDesktop::highDensityPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage single = screenshot(dir, QStringLiteral("1.png"), {{"LANG", "C.UTF-8"}});
    const QImage twice =
        screenshot(dir, QStringLiteral("2.png"), {{"LANG", "C.UTF-8"}, {"QT_SCALE_FACTOR", "2"}});
    QVERIFY(!single.isNull() && !twice.isNull());
    QCOMPARE(twice.size(), single.size() * 2);

    const QRect drawnOnce = drawnArea(single);
    const QRect drawnTwice = drawnArea(twice);
    QVERIFY(drawnOnce.isValid());
    // Text is drawn at each size of its own, so edges may move a pixel or two.
    constexpr int Slack = 4;
    QVERIFY2(std::abs(drawnTwice.left() - 2 * drawnOnce.left()) <= Slack &&
                 std::abs(drawnTwice.top() - 2 * drawnOnce.top()) <= Slack &&
                 std::abs(drawnTwice.right() - 2 * drawnOnce.right()) <= Slack &&
                 std::abs(drawnTwice.bottom() - 2 * drawnOnce.bottom()) <= Slack,
             qPrintable(QStringLiteral("drawn at 1: %1,%2 %3x%4; at 2: %5,%6 %7x%8")
                            .arg(drawnOnce.x())
                            .arg(drawnOnce.y())
                            .arg(drawnOnce.width())
                            .arg(drawnOnce.height())
                            .arg(drawnTwice.x())
                            .arg(drawnTwice.y())
                            .arg(drawnTwice.width())
                            .arg(drawnTwice.height())));
    // A margin stays around all that is drawn.
    QVERIFY(drawnTwice.left() > 0 && drawnTwice.top() > 0);
    QVERIFY(drawnTwice.right() < twice.width() - 1 && drawnTwice.bottom() < twice.height() - 1);
}

void TestViewerDesktop::noFileGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Variables>("variables");
    QTest::newRow("without a display")
        << QStringList()
        << Variables{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    QTest::newRow("offscreen, where no chooser can be shown") << QStringList() << Variables{};
    QTest::newRow("--print") << QStringList{QStringLiteral("--print")} << Variables{};
    QTest::newRow("--screenshot") << QStringList{QStringLiteral("--screenshot"),
                                                 QStringLiteral("out.png")}
                                  << Variables{};
}

// Where there is nobody to choose files, or the run is unattended, no file
// is a usage error, as it always was.
void TestViewerDesktop::noFileGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(Variables, variables);
    const Run r = runViewer(arguments, variables);
    QVERIFY2(r.finished, qPrintable(describeRun(r)));
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("no file given")), qPrintable(r.err));
    QCOMPARE(r.out, QString());
}

QTEST_MAIN(TestViewerDesktop)
#include "tst_viewerdesktop.moc"

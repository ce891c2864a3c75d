// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The file chooser the viewer opens when it is started without files: several
// files at once, a media filter and an all-files filter, at the folder chosen
// from last time. The chooser is driven as a user would, through the dialog
// it shows.
#include "filechooser.h"
#include "viewersettings.h"

#include <modalcloser.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Zentiq;

namespace {

// Tests the chooser in a temporary home: init() puts a media folder with three empty files and a
// settings file there, and cleanup() drops both. The tests that open a dialog start a ModalCloser
// before choose(), which blocks until the closer's step has accepted or rejected the dialog; they
// then check the paths returned, the folder shown or the folder remembered under chooser/folder. A
// failed check inside touch() returns from touch() alone.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestFileChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void choosesSeveralFiles();
    void cancelChoosesNothing();
    void opensAt_data();
    void opensAt();
    void remembersAFolderBeyondAscii_data();
    void remembersAFolderBeyondAscii();

private:
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QSettings> settings;
    QString media;
};

void TestFileChooser::init()
{
    // QtTest calls init() and cleanup() around every row of a test, so no row sees a folder that
    // another one remembered.
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    settings = ViewerSettings::file(home->filePath(QStringLiteral("chooser.ini")));
    media = home->filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media));
    touch(media + QStringLiteral("/clip.mp4"));
    touch(media + QStringLiteral("/song.flac"));
    touch(media + QStringLiteral("/notes.txt"));
}

void TestFileChooser::cleanup()
{
    // The settings go first: QSettings writes unsaved changes when it is destroyed, and its file
    // lies in the folder removed next.
    settings.reset();
    home.reset();
}

void TestFileChooser::filters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("MP4") << QStringLiteral("*.mp4");
    QTest::newRow("Matroska") << QStringLiteral("*.mkv");
    QTest::newRow("WebM") << QStringLiteral("*.webm");
    QTest::newRow("QuickTime") << QStringLiteral("*.mov");
    QTest::newRow("MP3") << QStringLiteral("*.mp3");
    QTest::newRow("FLAC") << QStringLiteral("*.flac");
    QTest::newRow("WAVE") << QStringLiteral("*.wav");
    QTest::newRow("Ogg") << QStringLiteral("*.ogg");
    QTest::newRow("Opus") << QStringLiteral("*.opus");
}

void TestFileChooser::filters()
{
    QFETCH(QString, pattern);
    const QStringList filters = FileChooser::nameFilters();
    QCOMPARE(filters.size(), 2);
    QVERIFY2(FileChooser::mediaPatterns().contains(pattern), qPrintable(filters.first()));
    // The pattern is matched with its delimiters, so that it is not found inside a longer one. In
    // "Media (*.mp4 *.mkv *.webm)" the second test finds *.mp4 and the first finds *.mkv, but
    // neither finds *.webm: a pattern listed in filters_data() must not come last in the filter.
    QVERIFY2(filters.first().contains(QLatin1Char(' ') + pattern + QLatin1Char(' ')) ||
                 filters.first().contains(QLatin1Char('(') + pattern + QLatin1Char(' ')),
             qPrintable(filters.first()));
    QCOMPARE(filters.last(), QStringLiteral("All files (*)"));
    // No text file is taken for media.
    QVERIFY(!FileChooser::mediaPatterns().contains(QStringLiteral("*.txt")));
}

void TestFileChooser::choosesSeveralFiles()
{
    settings->setValue(QStringLiteral("chooser/folder"), media);
    FileChooser chooser(*settings);
    QString shownFolder;
    // Starts as a mode other than the expected one, so the comparison below passes only if the
    // step has run.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QStringList shownFilters;
    ZentiqTest::ModalCloser closer;
    closer.start<QFileDialog>([&](QFileDialog& dialog) {
        // Recorded here and compared after choose() returns: a failed comparison would leave the
        // step before accept(), which is what ends the run.
        shownFolder = dialog.directory().absolutePath();
        mode = dialog.fileMode();
        shownFilters = dialog.nameFilters();
        // Typed as a user types two names into the name field.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name != nullptr);
        // Quotes separate the names, which are taken relative to the folder shown. They are in
        // neither alphabetical order nor the order init() made them, and the result is expected in
        // the order typed.
        name->setText(QStringLiteral("\"song.flac\" \"clip.mp4\""));
        // What the Open button does.
        static_cast<QDialog&>(dialog).accept();
    });
    const QStringList chosen = chooser.choose();
    QVERIFY(closer.done());
    QCOMPARE(shownFolder, media);
    QCOMPARE(mode, QFileDialog::ExistingFiles);
    QCOMPARE(shownFilters, FileChooser::nameFilters());
    QCOMPARE(chosen, (QStringList{media + QStringLiteral("/song.flac"),
                                  media + QStringLiteral("/clip.mp4")}));
    // A choice leaves the folder of the chosen files remembered.
    QCOMPARE(settings->value(QStringLiteral("chooser/folder")).toString(), media);
}

void TestFileChooser::cancelChoosesNothing()
{
    const QString before = home->path();
    settings->setValue(QStringLiteral("chooser/folder"), before);
    FileChooser chooser(*settings);
    ZentiqTest::ModalCloser closer;
    closer.start<QFileDialog>([](QFileDialog& dialog) {
        // Moves away from the remembered folder first; otherwise the last comparison could not
        // tell a rewritten setting from an untouched one.
        dialog.setDirectory(QDir::rootPath());
        dialog.reject();
    });
    QCOMPARE(chooser.choose(), QStringList());
    QVERIFY(closer.done());
    // Where the user looked without choosing is not remembered.
    QCOMPARE(settings->value(QStringLiteral("chooser/folder")).toString(), before);
}

void TestFileChooser::opensAt_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("opensThere");
    QTest::newRow("the folder chosen from last time") << QStringLiteral("media") << true;
    // init() makes no folder of this name, so the remembered path leads nowhere.
    QTest::newRow("a remembered folder since removed") << QStringLiteral("gone") << false;
    QTest::newRow("nothing remembered") << QString() << false;
}

void TestFileChooser::opensAt()
{
    QFETCH(QString, remembered);
    QFETCH(bool, opensThere);
    if (!remembered.isEmpty())
        settings->setValue(QStringLiteral("chooser/folder"), home->filePath(remembered));
    FileChooser chooser(*settings);
    QString shownFolder;
    ZentiqTest::ModalCloser closer;
    closer.start<QFileDialog>([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        dialog.reject();
    });
    chooser.choose();
    QVERIFY(closer.done());
    // startFolder() is asked after the dialog was cancelled, so this relies on a cancel leaving
    // the remembered folder alone, as cancelChoosesNothing() checks.
    QCOMPARE(shownFolder, chooser.startFolder());
    if (opensThere) {
        QCOMPARE(shownFolder, home->filePath(remembered));
    } else {
        // Somewhere that exists: the videos folder or the home folder.
        QVERIFY2(QFileInfo(shownFolder).isDir(), qPrintable(shownFolder));
        QVERIFY(shownFolder != home->filePath(remembered));
    }
}

// A folder named beyond ASCII, remembered by a build against either Qt major,
// is where the chooser of the other opens; what it remembers is UTF-8, which
// both read.
void TestFileChooser::remembersAFolderBeyondAscii_data()
{
    // The bytes as they stand in the settings file. The doubled backslash puts a single one there;
    // the escape \xe9 ends at the "o", which is no hex digit, and \x663 is U+0663.
    QTest::addColumn<QByteArray>("remembered");
    // "Vidéos ٣" as each major writes it.
    QTest::newRow("as Qt 5 wrote it, escaped") << QByteArray("Vid\\xe9os \\x663");
    // The same characters in UTF-8: U+00E9 is c3 a9, and U+0663 is d9 a3.
    QTest::newRow("as Qt 6 wrote it, UTF-8") << QByteArray("Vid\xc3\xa9os \xd9\xa3");
}

void TestFileChooser::remembersAFolderBeyondAscii()
{
    QFETCH(QByteArray, remembered);
    const QString folder = home->filePath(QStringLiteral("Vid\u00e9os \u0663"));
    QVERIFY(QDir().mkpath(folder));
    touch(folder + QStringLiteral("/clip.mp4"));
    const QString path = home->filePath(QStringLiteral("remembered.ini"));
    {
        // Lives in a block of its own, so that it is flushed and closed before the settings read
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand, not through QSettings, so that both forms can be tried whichever Qt the
        // test is built with.
        file.write("[chooser]\nfolder=" + QFile::encodeName(home->path()) + '/' + remembered +
                   '\n');
    }
    // Hides the member of the same name: this test works on its own file, not on chooser.ini.
    const auto settings = ViewerSettings::file(path);
    FileChooser chooser(*settings);
    QCOMPARE(chooser.startFolder(), folder);

    ZentiqTest::ModalCloser closer;
    closer.start<QFileDialog>([](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("clip.mp4"));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's own version.
        static_cast<QDialog&>(dialog).accept();
    });
    QCOMPARE(chooser.choose(), QStringList{folder + QStringLiteral("/clip.mp4")});
    QVERIFY(closer.done());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both rows must end as plain UTF-8, even the one that began escaped. The settings object is
    // still alive, so the value has to be on disk without the help of its destructor.
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("folder=" + folder.toUtf8() + '\n'), written.constData());
}

QTEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"

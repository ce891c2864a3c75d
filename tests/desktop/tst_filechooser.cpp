// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The file chooser the viewer opens when it is started without files: several
// files at once, a media filter and an all-files filter, at the folder chosen
// from last time. The chooser is driven as a user would, through the dialog
// it shows.
#include "filechooser.h"

#include <modalcloser.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// WriteOnly creates the file and the QFile destructor closes it, leaving it empty. A failing
// QVERIFY marks the test as failed but returns from this helper alone, so init() would carry on.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// Each test, and each data row, runs between its own init() and cleanup(), so a folder remembered
// by one never reaches the next.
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

private:
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QSettings> settings;
    QString media;
};

void TestFileChooser::init()
{
    home = std::make_unique<QTemporaryDir>();
    QVERIFY(home->isValid());
    // An INI file inside the temporary folder keeps the tests away from the settings of whoever
    // runs them.
    settings = std::make_unique<QSettings>(home->filePath(QStringLiteral("chooser.ini")),
                                           QSettings::IniFormat);
    media = home->filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media));
    touch(media + QStringLiteral("/clip.mp4"));
    touch(media + QStringLiteral("/song.flac"));
    touch(media + QStringLiteral("/notes.txt"));
}

void TestFileChooser::cleanup()
{
    // The settings go first: QSettings may still write to its file when destroyed, and that file
    // lies in the folder that home removes.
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
    // The pattern has to stand as a whole word, after a space or the opening bracket and before a
    // space. A longer pattern that merely starts the same does not count, and neither would a
    // pattern right before the closing bracket.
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
    // Starts as a mode the test does not expect, so the comparison below passes only if the
    // callback really read the dialog.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QStringList shownFilters;
    ZentiqTest::ModalCloser closer;
    // Set up before choose(), which does not return until its dialog is finished. The callback
    // copies what it needs into the locals above, to be compared afterwards.
    closer.start<QFileDialog>([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        mode = dialog.fileMode();
        shownFilters = dialog.nameFilters();
        // Typed as a user types two names into the name field.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // This object name belongs to Qt's own widget dialog; a native chooser has no such child.
        // A failure here leaves only the callback, before the dialog is accepted.
        QVERIFY(name != nullptr);
        // Quotes keep the two names apart. They are typed against alphabetical order, so the
        // result below also shows that the typed order is kept.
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
    QCOMPARE(settings->value(QStringLiteral("chooser/folder")).toString(), media);
}

void TestFileChooser::cancelChoosesNothing()
{
    // A folder other than the root the dialog is moved to, so storing the visited folder on cancel
    // would show up as a changed setting.
    const QString before = home->path();
    settings->setValue(QStringLiteral("chooser/folder"), before);
    FileChooser chooser(*settings);
    ZentiqTest::ModalCloser closer;
    closer.start<QFileDialog>([](QFileDialog& dialog) {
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
    // Names are relative to the temporary folder. init() creates "media" but not "gone", and the
    // empty name leaves the setting unwritten.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("opensThere");
    QTest::newRow("the folder chosen from last time") << QStringLiteral("media") << true;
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
    // Asked after the dialog was cancelled, startFolder() must still name the folder the dialog
    // opened at.
    QCOMPARE(shownFolder, chooser.startFolder());
    if (opensThere) {
        QCOMPARE(shownFolder, home->filePath(remembered));
    } else {
        // Somewhere that exists: the videos folder or the home folder.
        QVERIFY2(QFileInfo(shownFolder).isDir(), qPrintable(shownFolder));
        // For the row with nothing remembered, filePath() of an empty name is the temporary folder
        // itself, so that row checks that the chooser does not open there.
        QVERIFY(shownFolder != home->filePath(remembered));
    }
}

QTEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"

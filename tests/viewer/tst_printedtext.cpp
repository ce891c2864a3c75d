// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// --print makes its text without the dialog; a run that also saves pictures
// has the dialog on its widgets and prints what they show. Over every file
// the tests make, in every language the viewer has a catalogue for, the two
// must print the same bytes and end with the same status.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);

struct Printed
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Printed print(const QStringList& arguments, const QString& language)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), language);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(Viewer, arguments);
    Printed printed;
    printed.finished =
        process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    printed.exitCode = process.exitCode();
    printed.out = process.readAllStandardOutput();
    printed.err = process.readAllStandardError();
    return printed;
}

// Every file under folder, broken and unreadable ones included, in a fixed order.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System;
    const QDir top(folder);
    for (const QFileInfo& info : top.entryInfoList(filter, QDir::Name))
        files.append(info.filePath());
    for (const QFileInfo& sub : top.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        files.append(filesUnder(sub.filePath()));
    return files;
}

int lineOfFirstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> left = a.split('\n');
    const QList<QByteArray> right = b.split('\n');
    int line = 0;
    while (line < left.size() && line < right.size() && left.at(line) == right.at(line))
        ++line;
    return line + 1;
}

} // namespace

class TestPrintedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheDialog_data();
    void sameAsTheDialog();
};

void TestPrintedText::sameAsTheDialog_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("language");

    // The catalogues the build makes, one per language, and no catalogue at all.
    QStringList languages{QStringLiteral("C.UTF-8")};
    const QDir catalogues(QStringLiteral(ZENTIQ_TRANSLATIONS_DIR));
    const QStringList found =
        catalogues.entryList({QStringLiteral("zentiq-fileinfo_*.qm")}, QDir::Files, QDir::Name);
    QVERIFY2(!found.isEmpty(), "no catalogues: build the zentiq-fileinfo-catalogues target");
    for (QString name : found) {
        name.remove(QStringLiteral("zentiq-fileinfo_")).chop(3);
        languages.append(name + QStringLiteral(".UTF-8"));
    }

    const struct
    {
        const char* tag;
        const char* folder;
    } corpora[] = {
        {"viewer corpus", ZENTIQ_CORPUS_DIR},
        {"mediaprobe fuzzer seeds", ZENTIQ_MEDIAPROBE_SEEDS_DIR},
    };
    for (const auto& corpus : corpora) {
        for (const QString& language : qAsConst(languages)) {
            QTest::addRow("%s, %s", corpus.tag, qPrintable(language))
                << QString::fromUtf8(corpus.folder) << language;
        }
    }
}

void TestPrintedText::sameAsTheDialog()
{
    QFETCH(QString, folder);
    QFETCH(QString, language);
    const QStringList files = filesUnder(folder);
    QVERIFY2(files.size() > 5, "no corpus: run through ctest, whose fixture makes it");

    const Printed text = print(QStringList{QStringLiteral("--print")} + files, language);
    QVERIFY2(text.finished, text.err.constData());

    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    const Printed shown =
        print(QStringList{QStringLiteral("--print"), QStringLiteral("--screenshot"),
                          pictures.filePath(QStringLiteral("shown.png"))} +
                  files,
              language);
    QVERIFY2(shown.finished, shown.err.constData());
    // The dialogs were made and pictured: what was printed came from them.
    QVERIFY(!QDir(pictures.path()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());

    QVERIFY2(text.out.count('\n') > files.size(), text.err.constData());
    QVERIFY2(text.out == shown.out,
             qPrintable(QStringLiteral("first different line: %1")
                            .arg(lineOfFirstDifference(text.out, shown.out))));
    QCOMPARE(text.exitCode, shown.exitCode);
}

QTEST_GUILESS_MAIN(TestPrintedText)
#include "tst_printedtext.moc"

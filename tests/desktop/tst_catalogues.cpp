// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog's captions are translatable in practice: every text the dialog
// looks up is found by lupdate in the library's sources under the context it
// is looked up in, and every catalogue the viewer ships translates it.
#include <zentiq/gui/FileInfoDialog.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTime>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using Lookup = QPair<QString, QString>; // context, source text

// Answers nothing and notes every question, so each lookup goes through it.
class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        lookups.insert({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return QString();
    }
    bool isEmpty() const override { return false; }

    mutable QSet<Lookup> lookups;
};

// Qt's own classes ask for their texts too (the OK button); those are Qt's
// catalogue's business.
bool isQtsOwn(const QString& context)
{
    return context.size() > 1 && context.at(0) == QLatin1Char('Q') && context.at(1).isUpper();
}

// What the dialog asks for with every section filled and every value shown,
// known or not.
QSet<Lookup> dialogLookups()
{
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        Zentiq::Gui::FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
        dialog.setFileFormatName(QStringLiteral("mp4"));
        dialog.setVideoCodecName(QStringLiteral("h264"));
        dialog.setVideoDuration(QTime(0, 0, 5));
        dialog.setVideoBitRate(0);
        dialog.setAudioCodecName(QStringLiteral("aac"));
        dialog.setAudioDuration(QTime(0, 1, 0));
        dialog.setAudioBitRate(128000);
        dialog.setAudioSampleRate(0);
        dialog.show();
        QCoreApplication::processEvents();
    }
    QCoreApplication::removeTranslator(&recorder);
    QSet<Lookup> ours;
    for (const Lookup& lookup : qAsConst(recorder.lookups)) {
        if (!isQtsOwn(lookup.first))
            ours.insert(lookup);
    }
    return ours;
}

struct TsMessage
{
    QString context;
    QString source;
    QString type; // of its translation: "", "unfinished", "vanished", "obsolete"
};

QList<TsMessage> readTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            message = {context, xml.readElementText(), QString()};
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            messages.append(message);
        }
    }
    return messages;
}

QStringList languages()
{
    return {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("ar")};
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lupdateFindsCaption_data();
    void lupdateFindsCaption();
    void catalogueTranslatesCaption_data();
    void catalogueTranslatesCaption();
    void catalogueHasEveryText_data();
    void catalogueHasEveryText();
    void catalogueIsUpToDate_data();
    void catalogueIsUpToDate();

private:
    // Sorted, so the rows come in the same order every run.
    QList<Lookup> lookups;
};

void TestCatalogues::initTestCase()
{
    const QSet<Lookup> seen = dialogLookups();
    lookups = QList<Lookup>(seen.begin(), seen.end());
    std::sort(lookups.begin(), lookups.end());
    // The recorder saw the lookups at all: both contexts the dialog uses.
    QVERIFY(lookups.contains({QStringLiteral("FileInfoDialog"), QStringLiteral("Codec:")}));
    QVERIFY(lookups.contains(
        {QStringLiteral("Zentiq::Gui::FileInfoDialog"), QStringLiteral("%1 sec")}));
}

void TestCatalogues::lupdateFindsCaption_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    for (const Lookup& lookup : qAsConst(lookups)) {
        const QString tag = lookup.first + QStringLiteral(": ") + lookup.second;
        QTest::newRow(qPrintable(tag)) << lookup.first << lookup.second;
    }
}

void TestCatalogues::lupdateFindsCaption()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    static const QList<TsMessage> found = readTs(QStringLiteral(ZENTIQ_FOUND_TS));
    QVERIFY2(!found.isEmpty(), "no lupdate output: run through ctest, whose fixture makes it");
    const bool listed = std::any_of(found.begin(), found.end(), [&](const TsMessage& message) {
        return message.context == context && message.source == source;
    });
    QVERIFY(listed);
}

void TestCatalogues::catalogueTranslatesCaption_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    for (const QString& language : languages()) {
        for (const Lookup& lookup : qAsConst(lookups)) {
            const QString tag = language + QStringLiteral(", ") + lookup.first +
                                QStringLiteral(": ") + lookup.second;
            QTest::newRow(qPrintable(tag)) << language << lookup.first << lookup.second;
        }
    }
}

void TestCatalogues::catalogueTranslatesCaption()
{
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("zentiq-fileinfo_") + language,
                           QStringLiteral(ZENTIQ_TRANSLATIONS_DIR)));
    // Asked as the dialog asks: no disambiguation, a count of -1.
    const QString translated =
        catalogue.translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, -1);
    QVERIFY2(!translated.isEmpty(), "not translated");
}

void TestCatalogues::catalogueHasEveryText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    const QList<TsMessage> found = readTs(QStringLiteral(ZENTIQ_ALL_TS));
    QVERIFY2(!found.isEmpty(), "no lupdate output: run through ctest, whose fixture makes it");
    for (const QString& path :
         QStringLiteral(ZENTIQ_TS_FILES).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        for (const TsMessage& message : found) {
            const QString tag = QFileInfo(path).fileName() + QStringLiteral(", ") +
                                message.context + QStringLiteral(": ") + message.source;
            QTest::newRow(qPrintable(tag)) << path << message.context << message.source;
        }
    }
}

// A text added to the sources is in every catalogue, translated: lupdate was
// run after it, and a translator has seen it.
void TestCatalogues::catalogueHasEveryText()
{
    QFETCH(QString, path);
    QFETCH(QString, context);
    QFETCH(QString, source);
    const QList<TsMessage> messages = readTs(path);
    const auto entry = std::find_if(messages.begin(), messages.end(), [&](const TsMessage& m) {
        return m.context == context && m.source == source;
    });
    QVERIFY2(entry != messages.end(), "missing: run the zentiq-fileinfo-lupdate target");
    QCOMPARE(entry->type, QString());
}

void TestCatalogues::catalogueIsUpToDate_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& path :
         QStringLiteral(ZENTIQ_TS_FILES).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

// Nothing waits for a translator, and nothing is kept that the sources no
// longer ask for.
void TestCatalogues::catalogueIsUpToDate()
{
    QFETCH(QString, path);
    const QList<TsMessage> messages = readTs(path);
    QVERIFY(!messages.isEmpty());
    QStringList open;
    for (const TsMessage& message : messages) {
        if (!message.type.isEmpty())
            open.append(message.type + QStringLiteral(": ") + message.context +
                        QStringLiteral(": ") + message.source);
    }
    QCOMPARE(open, QStringList());
}

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"

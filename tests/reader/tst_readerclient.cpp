// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The viewer's look at whether the next file's answer is in, which decides
// what it prepares meanwhile: it comes true without taking the answer.
#include "readerclient.h"

#include <QTest>

#include <string>
#include <vector>

class TestReaderClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLookTakesNothing_data();
    void theLookTakesNothing();
};

void TestReaderClient::theLookTakesNothing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("described");
    QTest::newRow("a file read") << QStringList{QStringLiteral(ZENTIQ_SAMPLE)} << true;
    QTest::newRow("a file that is not there")
        << QStringList{QStringLiteral(ZENTIQ_SAMPLE ".missing")} << false;
    QTest::newRow("nothing asked") << QStringList() << false;
}

void TestReaderClient::theLookTakesNothing()
{
    QFETCH(QStringList, files);
    QFETCH(bool, described);
    Zentiq::ReaderClient reader;
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    reader.setFiles(paths);
    QTRY_VERIFY_WITH_TIMEOUT(reader.nextAnswerArrived(), 6000);
    QVERIFY(reader.nextAnswerArrived());
    const Zentiq::Answer answer = reader.nextAnswer();
    QCOMPARE(bool(answer.info), described);
    QCOMPARE(answer.reason.empty(), described);
    QVERIFY(reader.nextAnswerArrived());
}

QTEST_GUILESS_MAIN(TestReaderClient)
#include "tst_readerclient.moc"

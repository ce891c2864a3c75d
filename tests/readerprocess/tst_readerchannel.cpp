// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerchannel.h"

#include <zentiq/conf/formatcodecaudio.h>
#include <zentiq/core/property.h>

#include <QTemporaryFile>
#include <QTest>

#include <chrono>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Zentiq::ClientAPI::MediaSourceInfo;
using Zentiq::Conf::IFormatCodecAudio;
using Zentiq::Core::Property;

namespace {

// Two channels over the two ends of one Unix socket pair, both in this process. What one sends the
// other receives, so the message format is tested without starting a viewer or a reader program.
struct Pair
{
    Pair()
    {
        int ends[2] = {-1, -1};
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
        viewer = std::make_unique<ReaderChannel>(ends[0]);
        reader = std::make_unique<ReaderChannel>(ends[1]);
    }
    std::unique_ptr<ReaderChannel> viewer;
    std::unique_ptr<ReaderChannel> reader;
};

// The deadline for answers that should come. If the channel loses one, the wait ends after five
// seconds and the test fails instead of hanging.
std::chrono::steady_clock::time_point soon()
{
    return std::chrono::steady_clock::now() + 5s;
}

} // namespace

class TestReaderChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFileTravelsButNotItsPath_data();
    void theFileTravelsButNotItsPath();
    void recordsTravelWhole();
    void aRequestWithoutItsFileIsNone();
    void aClosedPeerEndsTheWait();
    void anAnswerThatDoesNotComeTimesOut();
};

// The path column is what the viewer would know, the hint column is what may reach the reader. The
// folders and the base name must be gone, while an extension survives behind the fixed name
// "file".
void TestReaderChannel::theFileTravelsButNotItsPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hint");
    QTest::newRow("extension kept") << "/home/someone/films/secret plans.mkv"
                                    << "file.mkv";
    QTest::newRow("no extension") << "/home/someone/README"
                                  << "";
    // The last dot of this path lies in a folder's name, so looking for the extension in the whole
    // path rather than its last part would give a wrong hint.
    QTest::newRow("dot in a folder only") << "/home/some.one/README"
                                          << "";
}

void TestReaderChannel::theFileTravelsButNotItsPath()
{
    QFETCH(QString, path);
    QFETCH(QString, hint);
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.write("media bytes") == 11);
    // Written out now, because the pread below goes through the descriptor and would not see bytes
    // still in the buffer of the QFile.
    QVERIFY(file.flush());

    Pair pair;
    // The path is text of its own here and need not exist: the reader gets at the bytes through
    // the descriptor.
    QVERIFY(pair.viewer->sendRequest(file.handle(), 11, path.toStdString()));
    ReaderRequest request;
    QVERIFY(pair.reader->receiveRequest(request));
    QVERIFY(request.fd >= 0);
    // With both ends in one process, an equal number would mean that the bare integer had
    // travelled and not a descriptor.
    QVERIFY(request.fd != file.handle());
    QCOMPARE(request.size, std::int64_t(11));
    QCOMPARE(QString::fromStdString(request.nameHint), hint);
    char bytes[11] = {};
    // The received descriptor shares its offset with the sender's, which stands at 11 after the
    // write. Reading at offset 0 explicitly is what finds the bytes.
    QCOMPARE(::pread(request.fd, bytes, sizeof bytes, 0), ssize_t(11));
    QVERIFY(std::memcmp(bytes, "media bytes", 11) == 0);
    ::close(request.fd);
}

void TestReaderChannel::recordsTravelWhole()
{
    Property audio(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    // The length of 3 is given so that the zero byte stays inside; a string cut at it would arrive
    // as "a".
    audio.Set({IFormatCodecAudio::TAG_CODEC_ID, std::string("a\0b", 3)});
    audio.Set({IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(48000)});
    std::vector<Property> streams(2000, audio);
    ReaderRecord sent;
    sent.info = MediaSourceInfo::Create("wav", streams);
    sent.displayNames = {{"wav", "WAVE"}, {std::string("a\0b", 3), "<b>bold</b>"}};

    Pair pair;
    // Larger than a socket's buffer: the reader must keep writing while the
    // viewer reads.
    bool written = false;
    std::thread writer([&] { written = pair.reader->sendRecord(sent); });
    ReaderRecord received;
    QCOMPARE(pair.viewer->receiveRecord(received, soon()), ReaderChannel::Received::Message);
    // Joined before written is read, since the writer sets it from its own thread.
    writer.join();
    QVERIFY(written);
    QVERIFY(received.info);
    QCOMPARE(received.info->GetFormatId(), std::string("wav"));
    QCOMPARE(received.info->GetStreamCount(), 2000u);
    // The last of the 2000 streams, index 1999, shows that the tail of the record arrived too.
    QCOMPARE(received.info->GetStreamCodecInfo(1999)[IFormatCodecAudio::TAG_CODEC_ID].GetString(),
             std::string("a\0b", 3));
    QVERIFY(received.displayNames == sent.displayNames);

    ReaderRecord failure;
    failure.error = "Empty file";
    QVERIFY(pair.reader->sendRecord(failure));
    // The same record object is filled again, so the info left by the first message has to be
    // cleared by the second.
    QCOMPARE(pair.viewer->receiveRecord(received, soon()), ReaderChannel::Received::Message);
    QVERIFY(!received.info);
    QCOMPARE(received.error, std::string("Empty file"));
}

void TestReaderChannel::aRequestWithoutItsFileIsNone()
{
    Pair pair;
    // What a request looks like on the socket, but with no descriptor on it.
    const char bytes[] = {8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Sent past sendRequest, which is given a file to send along.
    QCOMPARE(::send(pair.viewer->descriptor(), bytes, sizeof bytes, MSG_NOSIGNAL),
             ssize_t(sizeof bytes));
    ReaderRequest request;
    QVERIFY(!pair.reader->receiveRequest(request));
    // A refused request leaves no descriptor number behind that a caller could read from or close.
    QCOMPARE(request.fd, -1);
}

void TestReaderChannel::aClosedPeerEndsTheWait()
{
    Pair pair;
    // Destroying the channel closes the peer's end.
    pair.reader.reset();
    ReaderRecord record;
    // Ended and not TimedOut: the viewer can tell a reader that has gone from one that is slow.
    QCOMPARE(pair.viewer->receiveRecord(record, soon()), ReaderChannel::Received::Ended);
    // Writing to it fails instead of raising SIGPIPE, which would end the test.
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(!pair.viewer->sendRequest(file.handle(), 1, "x.mp4"));
}

void TestReaderChannel::anAnswerThatDoesNotComeTimesOut()
{
    Pair pair;
    ReaderRecord record;
    const auto deadline = std::chrono::steady_clock::now() + 50ms;
    QCOMPARE(pair.viewer->receiveRecord(record, deadline), ReaderChannel::Received::TimedOut);
    // The wait may not give up early either.
    QVERIFY(std::chrono::steady_clock::now() >= deadline);
}

QTEST_GUILESS_MAIN(TestReaderChannel)
#include "tst_readerchannel.moc"

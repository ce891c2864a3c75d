// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "openerchannel.h"
#include "readeranswer.h"
#include "readerchannel.h"
#include "readerhostchannel.h"
#include "readerrecord.h"
#include "socketmessage.h"

#include <zentiq/mediafile/reasons.h>

#include <descriptions.h>

#include <QTemporaryFile>
#include <QTest>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using namespace ZentiqTest::Descriptions;

using namespace Zentiq;

namespace {

// Checks the socket protocol that carries media files, probe records, host events and asks between
// processes, with both ends of a local socket pair held in one process and on one thread. A test
// sends on one end, then receives on the other, so a send has to finish before its receive begins.
// Well-formed traffic goes through two channel objects; malformed traffic is written byte by byte
// to a raw socket, because the senders would not produce it. Tests with a table run once per row.
// Several tests then look at descriptors, since a received one belongs to this process until it is
// closed.
struct Pair
{
    // Each channel takes over one end of the pair and closes it when destroyed, so nothing is
    // closed here. The two ends are equal; the names just say which role a test gives them.
    Pair()
    {
        int ends[2] = {-1, -1};
        // A stream socket keeps no message boundaries, which is why requests and records carry a
        // length in front of their bodies.
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
        viewer = std::make_unique<ReaderChannel>(ends[0]);
        reader = std::make_unique<ReaderChannel>(ends[1]);
    }
    // Held by pointer so that a test can drop one end while the other lives on, as
    // aClosedPeerEndsTheWait does.
    std::unique_ptr<ReaderChannel> viewer;
    std::unique_ptr<ReaderChannel> reader;
};

// A point in time, not a duration, so each call starts a fresh five seconds. The tests that use it
// expect their answer at once; the limit keeps a broken channel from hanging the run. The steady
// clock is not moved by changes of the system time.
std::chrono::steady_clock::time_point soon()
{
    return std::chrono::steady_clock::now() + 5s;
}

} // namespace

// Qt Test finds the tests by their being private slots, and pairs each with the slot of the same
// name ending in _data. The class is defined in a source file, so its moc output has to be
// included at the end of it.
class TestReaderChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFileTravelsButNotItsPath_data();
    void theFileTravelsButNotItsPath();
    void recordsTravelWhole();
    void recordLimits_data();
    void recordLimits();
    void namesAreCutToALine_data();
    void namesAreCutToALine();
    void theReaderSendsWhatTheDialogShows();
    void aRequestWithoutItsFileIsNone_data();
    void aRequestWithoutItsFileIsNone();
    void descriptorsNotTakenAreClosed_data();
    void descriptorsNotTakenAreClosed();
    void noDescriptorIsInstalledWhereNoneIsExpected_data();
    void noDescriptorIsInstalledWhereNoneIsExpected();
    void aClosedPeerEndsTheWait();
    void anAnswerThatDoesNotComeTimesOut();
    void hostEventsAreTakenOnlyWhole_data();
    void hostEventsAreTakenOnlyWhole();
    void asksTravelWithTheirDescriptors();
};

// The hint is what may be learnt of the path at the other end: a fixed stem with the real
// extension, or nothing.
void TestReaderChannel::theFileTravelsButNotItsPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hint");
    QTest::newRow("extension kept") << "/home/someone/films/secret plans.mkv"
                                    << "file.mkv";
    // Without an extension the hint is empty, not a bare "file".
    QTest::newRow("no extension") << "/home/someone/README"
                                  << "";
    // A search for the last dot in the whole path would find the folder's and give away
    // ".one/README".
    QTest::newRow("dot in a folder only") << "/home/some.one/README"
                                          << "";
}

// The path is just text here and need not exist: the bytes come from the temporary file, whose
// descriptor is what travels.
void TestReaderChannel::theFileTravelsButNotItsPath()
{
    QFETCH(QString, path);
    QFETCH(QString, hint);
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.write("media bytes") == 11);
    // QFile buffers writes, so without the flush the received descriptor could show an empty file.
    QVERIFY(file.flush());

    Pair pair;
    // The id's eight bytes all differ, so an id cut to 32 bits or with its bytes swapped would not
    // compare equal.
    QVERIFY(pair.viewer->sendRequest(0x1234567890abcdefu, file.handle(), 11, path.toStdString(),
                                     soon()));
    ReaderRequest request;
    QVERIFY(pair.reader->receiveRequest(request));
    QCOMPARE(request.id, std::uint64_t(0x1234567890abcdefu));
    QVERIFY(request.fd >= 0);
    // Both ends are in this process, so the descriptor that arrives is a second one for the same
    // open file and has to be closed on its own.
    QVERIFY(request.fd != file.handle());
    QCOMPARE(request.size, std::int64_t(11));
    QCOMPARE(QString::fromStdString(request.nameHint), hint);
    char bytes[11] = {};
    // A passed descriptor shares its file offset with the original, which stands at 11 after the
    // write. A plain read would return nothing; pread at 0 does not depend on the offset.
    QCOMPARE(::pread(request.fd, bytes, sizeof bytes, 0), ssize_t(11));
    QVERIFY(std::memcmp(bytes, "media bytes", 11) == 0);
    ::close(request.fd);
}

void TestReaderChannel::recordsTravelWhole()
{
    Property video(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    video.Set({IFormatCodecVideo::TAG_WIDTH, qint64(1920)});
    // The rate is a pair of whole numbers, 30000/1001 or about 29.97, and is compared as that pair
    // below, so rounding to a decimal would show.
    video.Set({IFormatCodecVideo::TAG_FPS, qint64(30000), qint64(1001)});
    Property audio(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    // The length is given because the text holds a zero byte: taken as a C string it would end
    // after "a".
    audio.Set({IFormatCodecAudio::TAG_CODEC_ID, std::string("a\0b", 3)});
    audio.Set({IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(48000)});
    ReaderRecord sent;
    sent.requestId = 42;
    sent.info = MediaSourceInfo::Create("wav", {video, audio});
    // The second entry repeats the id with the zero byte and has markup in its name; both are to
    // arrive unchanged, not cut or escaped.
    sent.displayNames = {{"wav", "WAVE"}, {std::string("a\0b", 3), "<b>bold</b>"}};

    Pair pair;
    QVERIFY(pair.reader->sendRecord(sent));
    ReaderRecord received;
    QCOMPARE(pair.viewer->receiveRecord(received, soon()), ReaderChannel::Received::Message);
    QCOMPARE(received.requestId, std::uint64_t(42));
    QVERIFY(received.info);
    QCOMPARE(received.info->GetFormatId(), std::string("wav"));
    QCOMPARE(received.info->GetStreamCount(), 2u);
    QCOMPARE(received.info->GetStreamCodecInfo(0)[IFormatCodecVideo::TAG_FPS].GetRawRatio(),
             std::make_pair(qint64(30000), qint64(1001)));
    QCOMPARE(received.info->GetStreamCodecInfo(1)[IFormatCodecAudio::TAG_CODEC_ID].GetString(),
             std::string("a\0b", 3));
    QVERIFY(received.displayNames == sent.displayNames);

    ReaderRecord failure;
    failure.requestId = 43;
    failure.error = "Empty file";
    QVERIFY(pair.reader->sendRecord(failure));
    // The record filled by the first receive is used again on purpose: the earlier info must be
    // gone, or a failure would look like a success.
    QCOMPARE(pair.viewer->receiveRecord(received, soon()), ReaderChannel::Received::Message);
    QVERIFY(!received.info);
    QCOMPARE(received.requestId, std::uint64_t(43));
    QCOMPARE(received.error, std::string("Empty file"));
}

// Each limit has a row exactly at it, which is accepted, and one just past it, which is refused.
// The amounts come from the limits themselves, so the rows follow when a limit changes.
void TestReaderChannel::recordLimits_data()
{
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("accepted");
    namespace Limits = ReaderRecordLimits;
    const int size = int(Limits::MaxSize);
    const int depth = Limits::MaxDepth;
    const int children = int(Limits::MaxChildren);
    const int name = int(Limits::MaxNameSize);
    const int reason = int(Limits::MaxReasonSize);
    QTest::newRow("size at the limit") << QByteArray("size") << size << true;
    QTest::newRow("size one byte over") << QByteArray("size") << size + 1 << false;
    QTest::newRow("depth at the limit") << QByteArray("depth") << depth << true;
    QTest::newRow("depth one over") << QByteArray("depth") << depth + 1 << false;
    QTest::newRow("children at the limit") << QByteArray("children") << children << true;
    QTest::newRow("children one over") << QByteArray("children") << children + 1 << false;
    QTest::newRow("name at the limit") << QByteArray("name") << name << true;
    QTest::newRow("name one byte over") << QByteArray("name") << name + 1 << false;
    QTest::newRow("reason at the limit") << QByteArray("reason") << reason << true;
    QTest::newRow("reason one byte over") << QByteArray("reason") << reason + 1 << false;
    QTest::newRow("streams at the limit")
        << QByteArray("streams") << int(Limits::MaxStreams) << true;
    QTest::newRow("streams one over")
        << QByteArray("streams") << int(Limits::MaxStreams) + 1 << false;
    QTest::newRow("display names at the limit")
        << QByteArray("names") << int(Limits::MaxDisplayNames) << true;
    QTest::newRow("display names one over")
        << QByteArray("names") << int(Limits::MaxDisplayNames) + 1 << false;
}

// Builds a record that reaches the given amount in one respect, sends it and looks at what the
// receiver makes of it.
void TestReaderChannel::recordLimits()
{
    QFETCH(QByteArray, shape);
    QFETCH(int, amount);
    QFETCH(bool, accepted);
    ReaderRecord sent;
    const auto count = static_cast<std::size_t>(amount);
    if (shape == "reason") {
        // The filler makes the reason exactly count bytes: if the text up to "(" has 20 bytes and
        // count is 100, 79 x's and the ")" complete it. Count must exceed that opening text, or
        // the unsigned subtraction wraps.
        sent.error = std::string(Zentiq::MediaProbe::Reason::Damaged) + " (";
        sent.error += std::string(count - sent.error.size() - 1, 'x') + ')';
    } else {
        std::vector<Property> streams;
        Property audio(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
        if (shape == "depth") {
            // A chain of nodes, the deepest at depth `amount` below the stream.
            Property node("leaf", qint64(1));
            // The leaf already counts as one level, so the loop wraps it amount - 1 times. For 3
            // it runs at levels 3 and 2, giving two parents and the leaf, which hangs three below
            // the stream.
            for (int level = amount; level > 1; --level) {
                Property parent("level");
                // The parent takes the node before the node is replaced by the parent; the other
                // order would lose the chain built so far.
                parent.Set(std::move(node));
                node = std::move(parent);
            }
            audio.Set(std::move(node));
        } else if (shape == "children") {
            // The keys differ, so the number of children does not depend on how Set treats a
            // repeated name.
            for (std::size_t i = 0; i < count; ++i)
                audio.Set({"k" + std::to_string(i), qint64(i)});
        } else if (shape == "name") {
            audio.Set({IFormatCodecAudio::TAG_CODEC_ID, std::string(count, 'n')});
        } else if (shape == "size") {
            // Text values, in two streams, until the record is the size
            // wanted: each leaves room for one more, the last fills it.
            Property video(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
            // The record is encoded anew in each round and its real size measured, so the sum
            // cannot drift from the encoder. The first sixty values go to the audio stream and
            // later ones to the video stream, so that neither has to hold them all as children.
            for (int i = 0;; ++i) {
                sent.info = MediaSourceInfo::Create("mp4", {audio, video});
                const std::size_t now = encodeRecord(sent).size();
                if (now >= count)
                    break;
                const std::string key = "k" + std::to_string(i);
                // What a text value costs beyond its own bytes: 13 and the key, so 15 for "k0" and
                // 16 for "k10".
                const std::size_t overhead = 4 + key.size() + 1 + 4 + 4;
                const std::size_t left = count - now;
                // When the rest fits in one value, this fills the record to the byte. Otherwise
                // the value is cut so that at least the overhead and two bytes remain. With an
                // overhead of 15 and a rest 20 above the longest value, the value is 12 short of
                // the longest and 17 bytes stay for the next. The two spare bytes cover a key that
                // grows by a digit, as from "k9" to "k10".
                std::size_t value = left > overhead ? left - overhead : 0;
                if (value > ReaderRecordLimits::MaxNameSize)
                    value = std::min(ReaderRecordLimits::MaxNameSize, value - overhead - 2);
                (i < 60 ? audio : video).Set({key, std::string(value, 'v')});
            }
            // The loop also stops when it has overshot, so the exact size is checked before the
            // limit is tested with it.
            QCOMPARE(encodeRecord(sent).size(), count);
            streams.push_back(video);
        }
        // One audio stream for the other shapes. It goes in front, so the "size" record again has
        // audio before video, as when it was measured.
        for (int i = 0; i < (shape == "streams" ? amount : 1); ++i)
            streams.insert(streams.begin(), audio);
        sent.info = MediaSourceInfo::Create("mp4", streams);
        if (shape == "names") {
            for (std::size_t i = 0; i < count; ++i)
                sent.displayNames.emplace_back("id" + std::to_string(i), "name");
        }
    }

    Pair pair;
    // Sending succeeds even for a record past a limit: the refusal tested here is the receiver's.
    QVERIFY(pair.reader->sendRecord(sent));
    ReaderRecord received;
    QCOMPARE(pair.viewer->receiveRecord(received, soon()),
             accepted ? ReaderChannel::Received::Message : ReaderChannel::Received::Refused);
    // A refused record must leave neither info nor error behind, so a caller cannot use part of
    // it.
    QCOMPARE(bool(received.info) || !received.error.empty(), accepted);
}

// The limit counts bytes of UTF-8, while the strings in the table are built by character.
void TestReaderChannel::namesAreCutToALine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitted");
    const int limit = int(ReaderRecordLimits::MaxNameSize);
    // The ellipsis takes three bytes, which leaves limit - 3 for the text. An "é" takes two: with
    // a limit of 10, seven bytes are left, the fourth "é" would be split, and three remain, which
    // is (10 - 4) / 2.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("short name kept") << "H.264 (AVC)"
                                     << "H.264 (AVC)";
    QTest::newRow("name at the limit kept")
        << QString(limit, QLatin1Char('w')) << QString(limit, QLatin1Char('w'));
    QTest::newRow("2000 characters cut")
        << QString(2000, QLatin1Char('w')) << QString(limit - 3, QLatin1Char('w')) + ellipsis;
    // Two-byte characters: the cut falls inside one, which goes whole.
    QTest::newRow("no character split")
        << QString(1000, QChar(0xe9)) << QString((limit - 4) / 2, QChar(0xe9)) + ellipsis;
}

void TestReaderChannel::namesAreCutToALine()
{
    QFETCH(QString, text);
    QFETCH(QString, fitted);
    const std::string cut = fitName(text.toStdString());
    // At most the limit, not equal to it: a character dropped whole can leave a byte unused.
    QVERIFY(cut.size() <= ReaderRecordLimits::MaxNameSize);
    QCOMPARE(QString::fromStdString(cut), fitted);
}

// Tests shownPart, which reduces a full record to what is displayed before it is sent, and
// shortens what would break the limits.
void TestReaderChannel::theReaderSendsWhatTheDialogShows()
{
    auto streamOf = [](const std::string& kind, const std::string& codec) {
        return stream(kind, {{IFormatCodec::TAG_CODEC_ID, codec}});
    };
    const std::string audio = IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO;
    const std::string video = IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO;
    ReaderRecord full;
    full.requestId = 7;
    // The subtitle stream comes first and each wanted kind appears twice, so taking streams by
    // position or taking the last of a kind would fail. The first video's codec id is too long on
    // purpose.
    full.info = MediaSourceInfo::Create(
        "matroska", {streamOf("subtitle", "ass"), streamOf(audio, "opus"), streamOf(audio, "aac"),
                     streamOf(video, std::string(300, 'v')), streamOf(video, "h264")});
    full.displayNames = {{"matroska", "Matroska"}, {"opus", "Opus"},  {"aac", "AAC"},
                         {"ass", "ASS"},           {"h264", "H.264"}, {std::string(300, 'v'), "V"}};
    const ReaderRecord shown = shownPart(full);
    QCOMPARE(shown.requestId, std::uint64_t(7));
    QVERIFY(shown.info);
    // The first audio and the first video stream, in their order.
    QCOMPARE(shown.info->GetStreamCount(), 2u);
    QCOMPARE(shown.info->GetStreamCodecInfo(0).Name(), audio);
    QCOMPARE(shown.info->GetStreamCodecInfo(0)[IFormatCodec::TAG_CODEC_ID].GetString(),
             std::string("opus"));
    QCOMPARE(shown.info->GetStreamCodecInfo(1).Name(), video);
    // The id is shortened in the stream, so the display name has to be filed under the shortened
    // id as well; under the full one, a lookup by the received id would find nothing.
    const std::string cutId = fitName(std::string(300, 'v'));
    QCOMPARE(shown.info->GetStreamCodecInfo(1)[IFormatCodec::TAG_CODEC_ID].GetString(), cutId);
    // The names of what is left, under the ids as they are sent.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"matroska", "Matroska"}, {"opus", "Opus"}, {cutId, "V"}};
    QVERIFY(shown.displayNames == names);
    QVERIFY(encodeRecord(shown).size() <= ReaderRecordLimits::MaxSize);

    // This record has no info, so shownPart must also cope with a failure. The cut has to fall
    // inside the parentheses, since the closing one is expected to survive.
    ReaderRecord failure;
    failure.error =
        std::string(Zentiq::MediaProbe::Reason::Damaged) + " (" + std::string(1000, 'x') + ')';
    const ReaderRecord fittedFailure = shownPart(failure);
    QVERIFY(fittedFailure.error.size() <= ReaderRecordLimits::MaxReasonSize);
    QVERIFY(fittedFailure.error.back() == ')');
}

// The bodies are raw bytes: eight for the id, eight for the size, lowest byte first, then the
// name. Their lengths are given because the zeros would otherwise end the text. The first row
// stops after the id.
void TestReaderChannel::aRequestWithoutItsFileIsNone_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("too short for its size") << QByteArray("\1\0\0\0\0\0\0\0", 8);
    // Long enough to be taken, but for the file.
    QTest::newRow("an id and a size") << QByteArray("\1\0\0\0\0\0\0\0\x0b\0\0\0\0\0\0\0", 16);
    QTest::newRow("an id, a size and a name")
        << QByteArray("\1\0\0\0\0\0\0\0\x0b\0\0\0\0\0\0\0file.mp4", 24);
}

void TestReaderChannel::aRequestWithoutItsFileIsNone()
{
    QFETCH(QByteArray, body);
    Pair pair;
    // What a request looks like on the socket, but with no descriptor on it.
    QByteArray bytes(4, '\0');
    // The length in front counts the body alone, so a body of 16 bytes makes a message of 20. It
    // is copied in the machine's own byte order.
    const auto size = static_cast<std::uint32_t>(body.size());
    std::memcpy(bytes.data(), &size, sizeof size);
    bytes += body;
    // Plain send cannot attach a descriptor, so the request arrives complete in its bytes but
    // without its file.
    QCOMPARE(::send(pair.viewer->descriptor(), bytes.constData(), std::size_t(bytes.size()),
                    MSG_NOSIGNAL),
             ssize_t(bytes.size()));
    ReaderRequest request;
    QVERIFY(!pair.reader->receiveRequest(request));
    // The descriptor stays -1, which tells the caller that there is nothing to close.
    QCOMPARE(request.fd, -1);
}

void TestReaderChannel::descriptorsNotTakenAreClosed_data()
{
    QTest::addColumn<QByteArray>("receiver");
    QTest::addColumn<int>("descriptors");
    // Two fit the room a reader's read leaves for one.
    QTest::newRow("a request with two files") << QByteArray("request") << 2;
    // Room for one descriptor is padded to eight bytes on 64-bit Linux and so holds two. A third
    // does not fit: the kernel marks the control data as truncated, yet those that did fit are
    // installed and need closing.
    QTest::newRow("a request with three files") << QByteArray("request") << 3;
    QTest::newRow("a record with a descriptor") << QByteArray("record") << 1;
    QTest::newRow("a host's fork told with two pidfds") << QByteArray("event") << 2;
    QTest::newRow("a host's end told with a descriptor") << QByteArray("end") << 1;
    // An ask properly brings two descriptors, a socket end and a pipe end.
    QTest::newRow("an ask with three descriptors") << QByteArray("asks") << 3;
    QTest::newRow("an order to the opener with two descriptors") << QByteArray("order") << 2;
    QTest::newRow("the opener's reply with a file") << QByteArray("reply") << 1;
}

// Each descriptor sent is a pipe's write end, which this side no longer
// holds: once the receiver has closed what it took, every pipe is at its end,
// or the receiver keeps a descriptor nobody will close.
void TestReaderChannel::descriptorsNotTakenAreClosed()
{
    QFETCH(QByteArray, receiver);
    QFETCH(int, descriptors);
    // The opener's messages go over a packet socket, which keeps each message whole, so they have
    // no length in front.
    const bool opener = receiver == "order" || receiver == "reply";
    int ends[2];
    QCOMPARE(::socketpair(AF_UNIX, (opener ? SOCK_SEQPACKET : SOCK_STREAM) | SOCK_CLOEXEC, 0, ends),
             0);
    std::vector<int> readEnds;
    std::vector<int> sent;
    // A pipe for each descriptor, so that the failure message can tell which one was kept.
    for (int i = 0; i < descriptors; ++i) {
        int pipe[2];
        QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
        readEnds.push_back(pipe[0]);
        sent.push_back(pipe[1]);
    }
    QByteArray bytes;
    // Writes the value as it lies in memory. Its width is that of the argument's type, so the
    // callers spell the types out.
    const auto put = [&bytes](auto value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    if (receiver == "request") {
        put(std::uint32_t(16));
        put(std::uint64_t(1));
        put(std::int64_t(11));
    } else if (receiver == "record") {
        ReaderRecord record;
        record.requestId = 1;
        record.error = "Empty file";
        const std::string body = encodeRecord(record);
        put(std::uint32_t(body.size()));
        bytes += QByteArray::fromStdString(body);
    } else if (receiver == "order") {
        Zentiq::OpenerChannel::OrderHead head;
        head.requestId = 1;
        // The length of "/x/a.mp4", so the order is consistent apart from its extra descriptor.
        head.pathSize = 8;
        put(head);
        bytes += "/x/a.mp4";
    } else if (receiver == "reply") {
        put(Zentiq::MediaProbe::MediaFileOpening());
    } else if (receiver == "event" || receiver == "end") {
        // Kind 1 tells of a fork and 2 of an end, followed by a pid and a third number, twelve
        // bytes in all.
        put(std::uint32_t(receiver == "event" ? 1 : 2));
        put(std::int32_t(4242));
        put(std::int32_t(0));
    } else {
        bytes = "R";
    }
    QCOMPARE(SocketMessage::send(ends[1], bytes.constData(), std::size_t(bytes.size()), sent.data(),
                                 sent.size(), MSG_NOSIGNAL),
             ssize_t(bytes.size()));
    // Descriptors under way in a socket keep their pipes open by themselves, so closing ours loses
    // nothing. It is needed: a write end still held here would keep its pipe from ever reaching
    // its end. With the sending socket closed too, a receiver that reads on meets the end instead
    // of waiting.
    for (int fd : sent)
        ::close(fd);
    ::close(ends[1]);

    if (opener) {
        if (receiver == "order") {
            Zentiq::OpenerChannel::OrderBuffer buffer;
            Zentiq::OpenerChannel::Order order;
            // The result is not judged here. If the order is taken, its descriptor is the caller's
            // to close; if not, the receiver must have closed all that came. The same goes for the
            // request below.
            if (Zentiq::OpenerChannel::receiveOrder(ends[0], buffer, order) ==
                Zentiq::OpenerChannel::Received::Message)
                ::close(order.readerChannel);
        } else {
            Zentiq::MediaProbe::MediaFileOpening opening;
            Zentiq::OpenerChannel::receiveReply(ends[0], opening);
        }
        ::close(ends[0]);
    } else if (receiver == "request" || receiver == "record") {
        // The channel owns the socket end and closes it at the end of the block, whereas the
        // opener's functions above leave that to their caller.
        ReaderChannel channel(ends[0]);
        if (receiver == "request") {
            ReaderRequest request;
            if (channel.receiveRequest(request))
                ::close(request.fd);
        } else {
            ReaderRecord record;
            channel.receiveRecord(record, soon());
        }
    } else {
        ReaderHostChannel channel(ends[0]);
        if (receiver == "asks") {
            int sockets[ReaderHostChannel::MaxAsks];
            int pipes[ReaderHostChannel::MaxAsks];
            std::size_t count = 0;
            QVERIFY(!channel.receiveAsks(sockets, pipes, count));
        } else {
            ReaderHostChannel::Event event;
            QCOMPARE(channel.receiveEvent(event, soon()), ReaderHostChannel::Received::Refused);
        }
    }
    for (std::size_t i = 0; i < readEnds.size(); ++i) {
        // Nothing was ever written to the pipes, and closing takes effect at once, so a poll
        // without waiting is enough. POLLHUP is reported without being asked for, once the last
        // write end is gone.
        pollfd end = {readEnds[i], POLLIN, 0};
        const bool atItsEnd = ::poll(&end, 1, 0) == 1 && (end.revents & POLLHUP) != 0;
        QVERIFY2(
            atItsEnd,
            qPrintable(
                QStringLiteral("descriptor %1 of %2 was kept open").arg(i + 1).arg(descriptors)));
        ::close(readEnds[i]);
    }
}

// These three messages never bring a descriptor, so their receivers have no reason to make room
// for one.
void TestReaderChannel::noDescriptorIsInstalledWhereNoneIsExpected_data()
{
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<int>("socketType");
    QTest::newRow("a reader's record with its file") << QByteArray("reader") << int(SOCK_STREAM);
    QTest::newRow("the opener's reply with the file")
        << QByteArray("opener") << int(SOCK_SEQPACKET);
    QTest::newRow("the host's word of an end with a file")
        << QByteArray("host") << int(SOCK_STREAM);
}

// A close of any descriptor of a file gives up the process's record locks on
// it: the lock this side holds is still there only if the file sent back was
// never installed here and closed (where a file system's flush could wait for
// ever). This side's own descriptor of it is closed once that is known.
void TestReaderChannel::noDescriptorIsInstalledWhereNoneIsExpected()
{
    QFETCH(QByteArray, sender);
    QFETCH(int, socketType);
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(file.write("media bytes") == 11);
    QVERIFY(file.flush());
    // With start and length left at zero, the lock covers the whole file.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(file.handle(), F_SETLK, &lock), 0);
    // Opened separately and kept open until the end: closing it before the check would itself give
    // up the lock and fail the test.
    const int sentBack = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    QVERIFY(sentBack >= 0);

    int ends[2];
    QCOMPARE(::socketpair(AF_UNIX, socketType | SOCK_CLOEXEC, 0, ends), 0);
    QByteArray bytes;
    if (sender == "reader") {
        ReaderRecord record;
        record.requestId = 1;
        record.error = "Empty file";
        const std::string body = encodeRecord(record);
        const auto size = static_cast<std::uint32_t>(body.size());
        bytes = QByteArray(reinterpret_cast<const char*>(&size), sizeof size) +
                QByteArray::fromStdString(body);
    } else if (sender == "host") {
        const std::int32_t event[] = {ReaderHostChannel::Event::Ended, 4242, 0};
        bytes = QByteArray(reinterpret_cast<const char*>(event), sizeof event);
    } else {
        Zentiq::MediaProbe::MediaFileOpening opening;
        opening.refusal = Zentiq::MediaProbe::MediaFileOpening::Refusal::None;
        bytes = QByteArray(reinterpret_cast<const char*>(&opening), sizeof opening);
    }
    QCOMPARE(SocketMessage::send(ends[1], bytes.constData(), std::size_t(bytes.size()), &sentBack,
                                 1, MSG_NOSIGNAL),
             ssize_t(bytes.size()));
    ::close(ends[1]);
    if (sender == "reader") {
        ReaderChannel channel(ends[0]);
        ReaderRecord record;
        QCOMPARE(channel.receiveRecord(record, soon()), ReaderChannel::Received::Refused);
    } else if (sender == "host") {
        ReaderHostChannel channel(ends[0]);
        ReaderHostChannel::Event event;
        QCOMPARE(channel.receiveEvent(event, soon()), ReaderHostChannel::Received::Refused);
    } else {
        Zentiq::MediaProbe::MediaFileOpening opening;
        QCOMPARE(OpenerChannel::receiveReply(ends[0], opening), OpenerChannel::Received::Refused);
        ::close(ends[0]);
    }

    // An open file description of its own sees the record lock as another
    // process would.
    const int probe = ::open(QFile::encodeName(file.fileName()).constData(), O_RDWR);
    QVERIFY(probe >= 0);
    // Cleared first, because a query on an open file description requires the pid field to be
    // zero.
    struct flock held = {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    // The query overwrites the type: F_UNLCK if nothing stands in the way, otherwise the type of
    // the lock that does. The probe is closed after it, since that close gives up the lock as
    // well.
    QCOMPARE(::fcntl(probe, F_OFD_GETLK, &held), 0);
    ::close(probe);
    QVERIFY2(held.l_type != F_UNLCK, "the file sent back was installed here and closed");
    ::close(sentBack);
}

void TestReaderChannel::aClosedPeerEndsTheWait()
{
    Pair pair;
    // Destroying the channel closes its socket, so the wait ends with Ended straight away and not
    // with TimedOut after five seconds.
    pair.reader.reset();
    ReaderRecord record;
    QCOMPARE(pair.viewer->receiveRecord(record, soon()), ReaderChannel::Received::Ended);
    // Writing to it fails instead of raising SIGPIPE, which would end the test.
    QTemporaryFile file;
    QVERIFY(file.open());
    QVERIFY(!pair.viewer->sendRequest(1, file.handle(), 1, "x.mp4", soon()));
}

void TestReaderChannel::anAnswerThatDoesNotComeTimesOut()
{
    Pair pair;
    ReaderRecord record;
    // Kept in a variable so that the same moment can be compared afterwards: a wait rounded down
    // to come back early would fail the last check.
    const auto deadline = std::chrono::steady_clock::now() + 50ms;
    QCOMPARE(pair.viewer->receiveRecord(record, deadline), ReaderChannel::Received::TimedOut);
    QVERIFY(std::chrono::steady_clock::now() >= deadline);
}

void TestReaderChannel::hostEventsAreTakenOnlyWhole_data()
{
    QTest::addColumn<quint32>("kind");
    QTest::addColumn<int>("pid");
    QTest::addColumn<bool>("withDescriptor");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a fork told with its pidfd") << quint32(1) << 4242 << true << true;
    QTest::newRow("an end told") << quint32(2) << 4242 << false << true;
    QTest::newRow("a fork told without a pidfd") << quint32(1) << 4242 << false << false;
    QTest::newRow("an end told with a descriptor") << quint32(2) << 4242 << true << false;
    QTest::newRow("a kind no host sends") << quint32(3) << 4242 << false << false;
    // System calls such as kill read zero and negative pids as groups of processes, so just a
    // positive one can name a single process.
    QTest::newRow("no pid") << quint32(2) << 0 << false << false;
    QTest::newRow("a negative pid, a process group") << quint32(1) << -1 << true << false;
}

// The viewer believes the host no more than a reader: an event is its kind,
// a pid and, for a fork, exactly one descriptor.
void TestReaderChannel::hostEventsAreTakenOnlyWhole()
{
    QFETCH(quint32, kind);
    QFETCH(int, pid);
    QFETCH(bool, withDescriptor);
    QFETCH(bool, taken);
    int ends[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ReaderHostChannel viewer(ends[0]);
    // The kind is at byte 0 and the pid at byte 4; the last four bytes stay zero.
    char bytes[12] = {};
    std::memcpy(bytes, &kind, 4);
    std::memcpy(bytes + 4, &pid, 4);
    // Any open descriptor serves. The receiver gets a duplicate, so closing that one leaves
    // standard error open.
    const int fd = STDERR_FILENO;
    QCOMPARE(SocketMessage::send(ends[1], bytes, sizeof bytes, &fd, withDescriptor ? 1 : 0, 0),
             ssize_t(sizeof bytes));
    ReaderHostChannel::Event event;
    const ReaderHostChannel::Received received =
        viewer.receiveEvent(event, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    QCOMPARE(received == ReaderHostChannel::Received::Event, taken);
    // Checked besides the line above so that a timeout or a closed peer does not pass for a
    // refusal.
    QCOMPARE(received == ReaderHostChannel::Received::Refused, !taken);
    if (taken) {
        QCOMPARE(event.kind, kind);
        QCOMPARE(event.pid, pid_t(pid));
        QCOMPARE(event.process >= 0, withDescriptor);
        if (event.process >= 0)
            ::close(event.process);
    }
    ::close(ends[1]);
}

// Asks sent together reach the host together, each reader's socket end
// beside its own pipe end.
void TestReaderChannel::asksTravelWithTheirDescriptors()
{
    int ends[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ReaderHostChannel viewer(ends[0]);
    ReaderHostChannel host(ends[1]);
    constexpr std::size_t count = 3;
    int sockets[count];
    int pipes[count];
    // The ends that are not sent, two per ask: ask 1 has its socket at index 2 and its pipe at 3.
    int others[2 * count];
    for (std::size_t i = 0; i < count; ++i) {
        int pair[2];
        int pipe[2];
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
        sockets[i] = pair[1];
        pipes[i] = pipe[1];
        others[2 * i] = pair[0];
        others[2 * i + 1] = pipe[0];
    }
    // Sending leaves the descriptors with the caller, who compares them below and then closes
    // them.
    QVERIFY(viewer.askForReaders(sockets, pipes, count));
    int gotSockets[ReaderHostChannel::MaxAsks];
    int gotPipes[ReaderHostChannel::MaxAsks];
    std::size_t got = 0;
    QVERIFY(host.receiveAsks(gotSockets, gotPipes, got));
    QCOMPARE(got, count);
    // A received descriptor has a new number, so numbers cannot be compared. Each socket and each
    // pipe has an inode of its own, which its duplicates share; equal inodes therefore show that
    // ask i got its own ends and not another's.
    const auto inode = [](int fd) {
        struct stat info = {};
        return ::fstat(fd, &info) == 0 ? info.st_ino : ino_t(0);
    };
    for (std::size_t i = 0; i < count; ++i) {
        QCOMPARE(inode(gotSockets[i]), inode(sockets[i]));
        QCOMPARE(inode(gotPipes[i]), inode(pipes[i]));
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (int fd : {sockets[i], pipes[i], gotSockets[i], gotPipes[i]})
            ::close(fd);
    }
    for (int fd : others)
        ::close(fd);
}

// Runs the tests with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestReaderChannel)
#include "tst_readerchannel.moc"

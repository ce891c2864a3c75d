// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader reads the one file it is given and nothing else: no other file a
// playlist names, no network, nothing that could block a read, and no more of
// a hostile file than its limits allow.
#include "avsource.h"

#include <zentiq/core/refcountable.h>
#include <zentiq/mediaprobe/mediaprobe.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Zentiq::MediaProbe::AvSource;
using Zentiq::MediaProbe::probeBuffer;
using Zentiq::MediaProbe::probeFile;
using Zentiq::MediaProbe::ProbeResult;

// Bytes this process has read through read(2) and its kin, by the kernel's count.
qint64 bytesReadByProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// H.264 in MPEG-TS with its parameter sets taken out: the frame size can never
// be found, so the stream analysis goes on until one of its limits stops it.
bool makeEndlessAnalysis(const QString& path, int side, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral(ZENTIQ_FFMPEG_PATH),
                 {QStringLiteral("-hide_banner"),
                  QStringLiteral("-loglevel"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("nullsrc=size=%1x%1:rate=25,geq=random(1)*255:128:128").arg(side),
                  QStringLiteral("-t"),
                  QString::number(seconds),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-preset"),
                  QStringLiteral("ultrafast"),
                  QStringLiteral("-qp"),
                  QStringLiteral("0"),
                  QStringLiteral("-bsf:v"),
                  QStringLiteral("filter_units=remove_types=7|8"),
                  QStringLiteral("-f"),
                  QStringLiteral("mpegts"),
                  path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

// A file whose every opening shows: inotify queues the event before the
// open returns, so once a call has returned its opens are all counted. The
// file is the sample, so what opens it finds media there, and no open of it
// can wait as one of a FIFO would.
class WatchedFile
{
public:
    explicit WatchedFile(const QString& path)
    {
        if (!QFile::copy(QStringLiteral(ZENTIQ_SAMPLE), path))
            return;
        notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notify >= 0 &&
            ::inotify_add_watch(notify, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
            ::close(notify);
            notify = -1;
        }
    }
    ~WatchedFile()
    {
        if (notify >= 0)
            ::close(notify);
    }
    WatchedFile(const WatchedFile&) = delete;
    WatchedFile& operator=(const WatchedFile&) = delete;

    bool isValid() const { return notify >= 0; }

    // Whether anything opened the file since the watch began.
    bool opened() const
    {
        alignas(inotify_event) char events[4096];
        return ::read(notify, events, sizeof events) > 0;
    }

private:
    int notify = -1;
};

} // namespace

class TestContainment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void refusesWhatIsNotARegularFile_data();
    void refusesWhatIsNotARegularFile();
    void refusesListsOfOtherResources_data();
    void refusesListsOfOtherResources();
    void takesNoUrlForAPath_data();
    void takesNoUrlForAPath();
    void readsNoMoreThanTheLimitsAllow_data();
    void readsNoMoreThanTheLimitsAllow();
    void readsNoMoreThanItsLimitInAll();
    void readsStopAtTheDeadline();
    void readsStopAtTheReadLimit();
    void refusesSeeksThatWrap();

private:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QByteArray readSample() const;

    QTemporaryDir dir;
    // Listens on the loopback interface for whatever the reader might try to reach.
    QTcpServer server;
    QString url;
};

QByteArray TestContainment::readSample() const
{
    QFile sample(QStringLiteral(ZENTIQ_SAMPLE));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

void TestContainment::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(QStringLiteral(ZENTIQ_SAMPLE), path("sample.mp4")));
    QVERIFY(probeFile(local(path("sample.mp4"))).ok());
    QVERIFY(server.listen(QHostAddress::LocalHost));
    url = QStringLiteral("http://127.0.0.1:%1/sample.mp4").arg(server.serverPort());
    Zentiq::MediaProbe::setFFmpegLogging(false);
}

void TestContainment::cleanup()
{
    // A connection made by anything the reader was handed is in the backlog by now.
    QVERIFY2(!server.waitForNewConnection(0), "the reader reached out to the network");
    QCOMPARE(Zentiq::IRefCountable::LiveInstances(), 0L);
}

void TestContainment::refusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("fifo") << path("fifo") << "Not a regular file";
    // A writer keeps the fifo open, so a read would wait for data forever.
    QTest::newRow("fifo with a silent writer") << path("held fifo") << "Not a regular file";
    QTest::newRow("symbolic link to a fifo") << path("link to fifo") << "Not a regular file";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "Not a regular file";
    QTest::newRow("empty device") << "/dev/null"
                                  << "Not a regular file";
    QTest::newRow("symbolic link to a device") << path("link to zero") << "Not a regular file";
    QTest::newRow("directory") << dir.path() << "Is a directory";
    QTest::newRow("empty file") << path("empty.mp4") << "Empty file";
    QTest::newRow("missing file") << path("missing.mp4") << "No such file";
}

void TestContainment::refusesWhatIsNotARegularFile()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    // A refused fifo makes no test wait; one that is read blocks it until the
    // test's time runs out.
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(path("held fifo")).constData(), 0600), 0);
    const int writer = ::open(QFile::encodeName(path("held fifo")).constData(), O_RDWR);
    QVERIFY(writer >= 0);
    QVERIFY(QFile::link(path("fifo"), path("link to fifo")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("link to zero")));
    QFile empty(path("empty.mp4"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    const ProbeResult result = probeFile(local(target));
    ::close(writer);
    for (const char* name : {"fifo", "held fifo", "link to fifo", "link to zero", "empty.mp4"})
        QFile::remove(path(name));

    QVERIFY(!result.ok());
    QCOMPARE(QString::fromStdString(result.error), reason);
}

void TestContainment::refusesListsOfOtherResources_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    const QByteArray remote = url.toUtf8();
    // The file a list names is watched for opens (see refusesListsOfOtherResources).
    const QByteArray listed = "listed.mp4";
    const QByteArray hls = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n";
    QTest::newRow("hls naming a file beside it")
        << "list.m3u8" << hls + listed + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("hls naming a file by absolute path")
        << "list.m3u8" << hls + QFile::encodeName(path("listed.mp4")) + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("hls naming a url") << "list.m3u8" << hls + remote + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("hls master naming a url")
        << "master.m3u8"
        << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1000\n" + remote + "\n";
    QTest::newRow("hls under another extension")
        << "list.mp4" << hls + listed + "\n#EXT-X-ENDLIST\n";
    QTest::newRow("ffconcat naming a file beside it")
        << "list.ffconcat"
        << "ffconcat version 1.0\nfile '" + listed + "'\n";
    QTest::newRow("ffconcat naming a url") << "list.ffconcat"
                                           << "ffconcat version 1.0\nfile '" + remote + "'\n";
    QTest::newRow("ffconcat under another extension")
        << "list.mp4"
        << "ffconcat version 1.0\nfile '" + listed + "'\n";
    QTest::newRow("session description naming a stream")
        << "session.sdp"
        << QByteArray("v=0\no=- 0 0 IN IP4 127.0.0.1\ns=x\nc=IN IP4 127.0.0.1\nt=0 0\n"
                      "m=video 5004 RTP/AVP 96\na=rtpmap:96 H264/90000\n");
}

void TestContainment::refusesListsOfOtherResources()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    QFile list(path(name.toUtf8().constData()));
    QVERIFY(list.open(QIODevice::WriteOnly));
    QCOMPARE(list.write(content), qint64(content.size()));
    list.close();
    WatchedFile listed(path("listed.mp4"));
    QVERIFY(listed.isValid());

    // The file and the same bytes in memory, under the file's name, so that
    // a name relative to the list means the same file, go the same way.
    const ProbeResult fromFile = probeFile(local(list.fileName()));
    const ProbeResult fromMemory =
        probeBuffer(reinterpret_cast<const unsigned char*>(content.constData()),
                    static_cast<std::size_t>(content.size()), local(list.fileName()));
    list.remove();
    const bool opened = listed.opened();
    QFile::remove(path("listed.mp4"));

    QVERIFY2(!opened, "the file the list names was opened");
    for (const ProbeResult* result : {&fromFile, &fromMemory}) {
        QVERIFY(!result->ok());
        QCOMPARE(QString::fromStdString(result->error),
                 QStringLiteral("A playlist or list of other files, which is not read"));
    }
}

void TestContainment::takesNoUrlForAPath_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("http url") << url;
    QTest::newRow("file url") << "file:" + path("sample.mp4");
    QTest::newRow("concat protocol") << "concat:" + path("sample.mp4") + "|" + path("sample.mp4");
    QTest::newRow("subfile protocol") << "subfile,,start,0,end,0,,:" + path("sample.mp4");
    QTest::newRow("tcp url") << QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort());
}

void TestContainment::takesNoUrlForAPath()
{
    QFETCH(QString, target);

    // A path is a path: anything else names no file here.
    const ProbeResult result = probeFile(local(target));
    QVERIFY(!result.ok());
    QCOMPARE(QString::fromStdString(result.error), QStringLiteral("No such file"));
}

void TestContainment::readsNoMoreThanTheLimitsAllow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<double>("secondsAllowed");
    QTest::addColumn<qint64>("bytesAllowed");

    // The end of a transport stream is read once for its duration: about 250 kB.
    constexpr qint64 tail = 256 * 1024;
    constexpr qint64 buffers = 2 * 64 * 1024;
    // A small picture: 60 s of it fit into 5 MB, so the 5 s of analysis stop
    // the reading, with a frame or two of slack.
    QTest::newRow("5 s of analysis") << "analysis.ts" << 64 << 60 << 6.0 << tail + buffers;
    // A large one: 5 MB of stream are less than 5 s of it, so the probe size
    // stops the reading. The 5 MB count packets; the container adds its
    // headers, 4 bytes in 188.
    QTest::newRow("5 MB of probing")
        << "probing.ts" << 256 << 12 << 0.0 << qint64(5000000 * 1.05) + tail + buffers;
}

void TestContainment::readsNoMoreThanTheLimitsAllow()
{
    QFETCH(QString, name);
    QFETCH(int, side);
    QFETCH(int, seconds);
    QFETCH(double, secondsAllowed);
    QFETCH(qint64, bytesAllowed);

    const QString file = path(name.toUtf8().constData());
    QVERIFY2(makeEndlessAnalysis(file, side, seconds), "ffmpeg could not make the test file");
    const qint64 size = QFileInfo(file).size();
    const qint64 allowed = bytesAllowed + static_cast<qint64>(secondsAllowed * size / seconds);
    QVERIFY2(allowed < size / 2, "the test file is too small to show a limit");

    const qint64 before = bytesReadByProcess();
    QVERIFY(before >= 0);
    const ProbeResult result = probeFile(local(file));
    const qint64 read = bytesReadByProcess() - before;
    QFile::remove(file);

    // The stream is there, only its frame size is not.
    QVERIFY(result.ok());
    QVERIFY2(
        read <= allowed,
        qPrintable(
            QStringLiteral("read %1 bytes of %2, allowed %3").arg(read).arg(size).arg(allowed)));
}

void TestContainment::readsNoMoreThanItsLimitInAll()
{
    // The tables of a real stream, then nothing but padding packets: the
    // demuxer looks for the stream's first packet to the end of the file, and
    // then, finding no timestamps there, again and again from the end.
    const QString stream = path("stream.ts");
    QVERIFY2(makeEndlessAnalysis(stream, 16, 1), "ffmpeg could not make the test file");
    QFile tables(stream);
    QVERIFY(tables.open(QIODevice::ReadOnly));
    const QByteArray head = tables.read(4 * 188);
    tables.close();
    QCOMPARE(head.size(), 4 * 188);

    QByteArray padding;
    for (int packet = 0; packet < 5577; ++packet) // about 1 MiB
        padding += QByteArray("\x47\x1f\xff\x10", 4) + QByteArray(184, '\xff');
    const QString file = path("padding.ts");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(head), qint64(head.size()));
    for (int mebibyte = 0; mebibyte < 80; ++mebibyte)
        QCOMPARE(out.write(padding), qint64(padding.size()));
    out.close();
    QFile::remove(stream);

    const qint64 before = bytesReadByProcess();
    QVERIFY(before >= 0);
    const ProbeResult result = probeFile(local(file));
    const qint64 read = bytesReadByProcess() - before;
    QFile::remove(file);

    // Whether anything is described is FFmpeg's; that the reading stops is ours.
    QVERIFY(result.ok() || !result.error.empty());
    // The count includes its own reading of /proc/self/io, a few hundred bytes.
    constexpr qint64 limit = (qint64(64) << 20) + 4096;
    QVERIFY2(read <= limit, qPrintable(QStringLiteral("read %1 bytes").arg(read)));
}

void TestContainment::readsStopAtTheDeadline()
{
    const QByteArray bytes = readSample();
    QVERIFY(!bytes.isEmpty());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::uint8_t buffer[256];

    AvSource open(data, static_cast<std::size_t>(bytes.size()));
    QVERIFY(open.context() != nullptr);
    QCOMPARE(AvSource::interrupted(&open), 0);
    QCOMPARE(avio_read(open.context(), buffer, sizeof buffer), int(sizeof buffer));

    // Past the deadline, the source says so to FFmpeg's interrupt checks and
    // fails every read, whatever is left of the input.
    AvSource late(data, static_cast<std::size_t>(bytes.size()));
    QVERIFY(late.context() != nullptr);
    late.setDeadline(std::chrono::steady_clock::now() - std::chrono::seconds(1));
    QVERIFY(late.expired());
    QCOMPARE(AvSource::interrupted(&late), 1);
    QCOMPARE(avio_read(late.context(), buffer, sizeof buffer), AVERROR_EXIT);
}

void TestContainment::readsStopAtTheReadLimit()
{
    const QByteArray bytes = readSample();
    QVERIFY(bytes.size() > 1000);
    AvSource source(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()));
    AVIOContext* io = source.context();
    QVERIFY(io != nullptr);
    source.setReadLimit(1000);
    std::uint8_t buffer[600];

    QCOMPARE(io->read_packet(io->opaque, buffer, sizeof buffer), 600);
    QCOMPARE(io->read_packet(io->opaque, buffer, sizeof buffer), 400);
    QCOMPARE(io->read_packet(io->opaque, buffer, sizeof buffer), AVERROR_EOF);
    // Going back to the start gives no new allowance.
    QCOMPARE(io->seek(io->opaque, 0, SEEK_SET), std::int64_t(0));
    QCOMPARE(io->read_packet(io->opaque, buffer, sizeof buffer), AVERROR_EOF);
}

void TestContainment::refusesSeeksThatWrap()
{
    const QByteArray bytes = readSample();
    AvSource source(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size()));
    AVIOContext* io = source.context();
    QVERIFY(io != nullptr);

    // Offsets come from the file: a sum beyond 64 bits or before the start is no position.
    QCOMPARE(io->seek(io->opaque, INT64_MAX, SEEK_SET), INT64_MAX);
    QCOMPARE(io->seek(io->opaque, 1, SEEK_CUR), std::int64_t(AVERROR(EINVAL)));
    QCOMPARE(io->seek(io->opaque, INT64_MAX, SEEK_END), std::int64_t(AVERROR(EINVAL)));
    QCOMPARE(io->seek(io->opaque, -1, SEEK_SET), std::int64_t(AVERROR(EINVAL)));
    QCOMPARE(io->seek(io->opaque, 0, AVSEEK_SIZE), std::int64_t(bytes.size()));
    // Past the end is allowed: reads there see the end.
    QCOMPARE(io->seek(io->opaque, 10, SEEK_END), std::int64_t(bytes.size()) + 10);
}

QTEST_GUILESS_MAIN(TestContainment)
#include "tst_containment.moc"

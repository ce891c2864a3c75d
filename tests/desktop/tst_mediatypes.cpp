// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The media types the desktop entry claims are the ones the viewer reads:
// for each, FFmpeg's tool makes a small file of that type, the MIME database
// names the file by it, and the viewer reads the file.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both paths are macros that must expand to string literals, as QStringLiteral accepts nothing
// else.
const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Ffmpeg = QStringLiteral(ZENTIQ_FFMPEG_PATH);
// Limits each wait separately: one for every FFmpeg run, and one for the single viewer run over
// all the files.
constexpr int HangLimitMs = 60000;

// Decides the inputs given to FFmpeg: a tone is always there, and VideoAndAudio puts a test
// picture before it.
enum class Streams
{
    Audio,
    VideoAndAudio
};

// The tag names the test row and the type is the one expected in the desktop entry. File names
// must be unique, since all samples share one folder and are later found by name. The extension
// also selects FFmpeg's container format, unless the options give one with -f.
struct Sample
{
    const char* tag;
    const char* type;
    const char* file;
    Streams streams;
    // FFmpeg's output options for the file, besides its name.
    QStringList options;
};

// Splits at spaces only, with no quoting: "-c:v mpeg4 -c:a aac" gives four arguments, and an
// argument that itself holds a space cannot be written this way.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One file per type; a type is claimed only when a file of it is read.
const QList<Sample>& samples()
{
    // Built once, at the first call. Some rows need more than codecs: H.263 takes only certain
    // picture sizes, 176x144 among them, DV needs its full 720x576 frame, and "-strict -2" admits
    // an encoder FFmpeg calls experimental. The files named .ogg differ in content alone, so their
    // types cannot be told by name.
    static const QList<Sample> all{
        {"MP4 video", "video/mp4", "video.mp4", Streams::VideoAndAudio,
         words("-c:v mpeg4 -c:a aac")},
        {"QuickTime", "video/quicktime", "video.mov", Streams::VideoAndAudio,
         words("-c:v mpeg4 -c:a aac")},
        {"Matroska video", "video/x-matroska", "video.mkv", Streams::VideoAndAudio,
         words("-c:v mpeg4 -c:a flac")},
        {"WebM video", "video/webm", "video.webm", Streams::VideoAndAudio,
         words("-c:v libvpx -deadline realtime -c:a libopus")},
        {"AVI", "video/x-msvideo", "video.avi", Streams::VideoAndAudio,
         words("-c:v mpeg4 -c:a pcm_s16le")},
        {"MPEG transport stream", "video/mp2t", "video.ts", Streams::VideoAndAudio,
         words("-c:v mpeg2video -c:a mp2")},
        {"MPEG program stream", "video/mpeg", "video.mpg", Streams::VideoAndAudio,
         words("-c:v mpeg1video -c:a mp2")},
        {"Ogg video named .ogv", "video/ogg", "video.ogv", Streams::VideoAndAudio,
         words("-c:v libtheora -c:a libvorbis")},
        {"Ogg Theora named .ogg", "video/x-theora+ogg", "theora.ogg", Streams::VideoAndAudio,
         words("-c:v libtheora -c:a libvorbis")},
        {"Flash video", "video/x-flv", "video.flv", Streams::VideoAndAudio,
         words("-c:v flv1 -c:a aac")},
        {"3GPP", "video/3gpp", "video.3gp", Streams::VideoAndAudio,
         words("-s 176x144 -c:v h263 -c:a aac")},
        {"3GPP2", "video/3gpp2", "video.3g2", Streams::VideoAndAudio,
         words("-s 176x144 -c:v mpeg4 -c:a aac")},
        {"Windows Media video", "video/x-ms-wmv", "video.wmv", Streams::VideoAndAudio,
         words("-c:v wmv2 -c:a wmav2")},
        {"DV", "video/dv", "video.dv", Streams::VideoAndAudio,
         words("-s 720x576 -c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le -ac 2")},
        {"MP3", "audio/mpeg", "audio.mp3", Streams::Audio, words("-c:a libmp3lame")},
        {"MPEG-4 audio", "audio/mp4", "audio.m4a", Streams::Audio, words("-c:a aac")},
        {"MPEG-4 audio book", "audio/x-m4b", "audio.m4b", Streams::Audio,
         words("-c:a aac -f ipod")},
        {"FLAC", "audio/flac", "audio.flac", Streams::Audio, words("-c:a flac")},
        {"WAVE", "audio/x-wav", "audio.wav", Streams::Audio, words("-c:a pcm_s16le")},
        {"Ogg audio named .oga", "audio/ogg", "audio.oga", Streams::Audio, words("-c:a libvorbis")},
        {"Ogg Vorbis", "audio/x-vorbis+ogg", "vorbis.ogg", Streams::Audio, words("-c:a libvorbis")},
        {"Ogg Opus", "audio/x-opus+ogg", "audio.opus", Streams::Audio, words("-c:a libopus")},
        {"FLAC in Ogg", "audio/x-flac+ogg", "flac.ogg", Streams::Audio, words("-c:a flac")},
        {"Speex in Ogg", "audio/x-speex+ogg", "audio.spx", Streams::Audio, words("-c:a libspeex")},
        {"Matroska audio", "audio/x-matroska", "audio.mka", Streams::Audio, words("-c:a flac")},
        {"AAC (ADTS)", "audio/aac", "audio.aac", Streams::Audio, words("-c:a aac")},
        {"AC-3", "audio/ac3", "audio.ac3", Streams::Audio, words("-c:a ac3")},
        {"AIFF", "audio/x-aiff", "audio.aiff", Streams::Audio, words("-c:a pcm_s16be")},
        {"Sun AU", "audio/basic", "audio.au", Streams::Audio, words("-c:a pcm_mulaw")},
        {"WavPack", "audio/x-wavpack", "audio.wv", Streams::Audio, words("-c:a wavpack")},
        {"Windows Media audio", "audio/x-ms-wma", "audio.wma", Streams::Audio, words("-c:a wmav2")},
        {"True Audio", "audio/x-tta", "audio.tta", Streams::Audio, words("-c:a tta")},
        {"MPEG audio layer II", "audio/mp2", "audio.mp2", Streams::Audio, words("-c:a mp2")},
        {"Creative Voice", "audio/x-voc", "audio.voc", Streams::Audio, words("-c:a pcm_u8")},
        {"DTS", "audio/vnd.dts", "audio.dts", Streams::Audio, words("-ac 2 -strict -2 -c:a dca")},
    };
    return all;
}

// Takes the first MimeType line of the entry. "MimeType=video/mp4;audio/flac;" loses its first
// nine characters and gives two types, the closing semicolon adding no empty one. An unreadable
// file and a missing line both give an empty list, which everyListedTypeHasASample() rejects.
QStringList listedTypes()
{
    QFile entry(QStringLiteral(ZENTIQ_DESKTOP_ENTRY));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

} // namespace

// All the programs run once, in initTestCase(); the tests after it only look at the files left in
// the folder and at the titles gathered. If that setup fails, Qt Test runs none of them.
class TestMediaTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyListedTypeHasASample();
    void sampleHasItsType_data();
    void sampleHasItsType();
    void viewerReadsSample_data();
    void viewerReadsSample();

private:
    // Kept out of the private slots, because Qt Test would run a slot without arguments as a test
    // of its own.
    void addSampleRows();

    // A member, so that the sample files last until the MIME database has looked at them in the
    // later tests.
    QTemporaryDir folder;
    // The first line of the viewer's output for each file it read.
    QSet<QString> titles;
    // One text for the whole run, shown when a row fails; it can therefore mention other files
    // than the one of that row.
    QString viewerErrors;
};

void TestMediaTypes::initTestCase()
{
    QVERIFY(folder.isValid());
    QStringList files;
    for (const Sample& sample : samples()) {
        // FFmpeg must neither read standard input nor ask before overwriting, as nobody is there
        // to answer. At this log level its error output holds only what explains a failure.
        QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                              QStringLiteral("-loglevel"), QStringLiteral("error"),
                              QStringLiteral("-y")};
        // At 25 frames a second, 0.4 seconds make ten frames. With one picture input and one sound
        // input, FFmpeg puts a stream of each into the output by default.
        if (sample.streams == Streams::VideoAndAudio)
            arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                      << QStringLiteral("testsrc=size=64x48:rate=25:duration=0.4");
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=sample_rate=48000:duration=0.4");
        const QString path = folder.filePath(QLatin1String(sample.file));
        // The order matters: FFmpeg applies options to the next file named, so these must come
        // after the inputs and before the output path.
        arguments << sample.options << path;
        QProcess ffmpeg;
        ffmpeg.start(Ffmpeg, arguments);
        // waitForFinished() is also false when the program could not be started. The first sample
        // that cannot be made ends the setup, so the FFmpeg used needs every encoder in the table.
        QVERIFY2(ffmpeg.waitForFinished(HangLimitMs) && ffmpeg.exitCode() == 0,
                 qPrintable(QLatin1String(sample.file) + QLatin1String(": ") +
                            QString::fromLocal8Bit(ffmpeg.readAllStandardError())));
        files.append(path);
    }

    QProcess viewer;
    // The titles are compared in English.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, but a LANGUAGE list could still choose
    // another language, so it is taken out. C.UTF-8 gives English and keeps the output in UTF-8.
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    viewer.setProcessEnvironment(environment);
    viewer.start(Viewer, QStringList{QStringLiteral("--print")} + files);
    // Only an end within the limit is required, not an exit status of 0. A file that was not read
    // leaves no title and fails its own row in viewerReadsSample().
    QVERIFY(viewer.waitForFinished(HangLimitMs));
    viewerErrors = QString::fromUtf8(viewer.readAllStandardError());
    // Blocks are parted by a blank line, and the first line of each is kept: "video.mp4 - File
    // information" for the first sample. Should a block not begin with a title, its first line is
    // just one more entry that no row looks up.
    QStringList blocks = QString::fromUtf8(viewer.readAllStandardOutput())
                             .split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (const QString& block : blocks)
        titles.insert(block.section(QLatin1Char('\n'), 0, 0));
}

void TestMediaTypes::everyListedTypeHasASample()
{
    const QStringList listed = listedTypes();
    // Without this, an entry that could not be read would be reported as many samples that are not
    // claimed.
    QVERIFY(!listed.isEmpty());
    QSet<QString> sampled;
    for (const Sample& sample : samples())
        sampled.insert(QLatin1String(sample.type));
    const QSet<QString> claimed(listed.begin(), listed.end());
    // A type listed twice makes the set smaller than the list.
    QCOMPARE(claimed.size(), listed.size());
    // Claimed without a file to show it is read, and read but not claimed.
    QCOMPARE(QStringList(QSet<QString>(claimed).subtract(sampled).values()), QStringList());
    // The two subtractions together demand equal sets: with A and B claimed but B and C sampled,
    // the first leaves A and this one C. subtract() changes the set it is called on, hence the
    // copies.
    QCOMPARE(QStringList(QSet<QString>(sampled).subtract(claimed).values()), QStringList());
}

// Shared by both data functions, so each sample gets a row of the same name in either test.
void TestMediaTypes::addSampleRows()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file");
    for (const Sample& sample : samples())
        QTest::newRow(sample.tag) << QString::fromLatin1(sample.type)
                                  << QString::fromLatin1(sample.file);
}

void TestMediaTypes::sampleHasItsType_data()
{
    addSampleRows();
}

void TestMediaTypes::sampleHasItsType()
{
    QFETCH(QString, type);
    QFETCH(QString, file);
    // As a file manager decides what to offer: by name and content together,
    // or by name alone, where a type by content is more particular (Vorbis
    // in Ogg is a kind of Ogg audio) or only knows the container (WebM).
    const QMimeDatabase database;
    const QString path = folder.filePath(file);
    const QMimeType byContent = database.mimeTypeForFile(path);
    const QMimeType byName = database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // inherits() accepts the type itself or one derived from it, while the name alone must give
    // exactly this type. A failure prints the type by content first, then the one by name.
    QVERIFY2(byContent.inherits(type) || byName.name() == type,
             qPrintable(byContent.name() + QLatin1Char(' ') + byName.name()));
}

void TestMediaTypes::viewerReadsSample_data()
{
    addSampleRows();
}

void TestMediaTypes::viewerReadsSample()
{
    QFETCH(QString, file);
    // The whole title must match, file name and English caption, which is why the viewer's
    // language was fixed in initTestCase().
    QVERIFY2(titles.contains(file + QStringLiteral(" - File information")),
             qPrintable(viewerErrors));
}

QTEST_MAIN(TestMediaTypes)
#include "tst_mediatypes.moc"

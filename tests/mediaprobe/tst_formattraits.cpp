// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The reader's table of what it knows of each demuxer: every name in it is a
// demuxer FFmpeg has (or one the reader's FFmpeg leaves out on purpose), and
// each has the traits and the container layout its rules rely on. A name spelt
// wrong would silently turn a rule off for every file of that format.
#include "containers/avi.h"
#include "containers/flac.h"
#include "containers/ivf.h"
#include "containers/matroska.h"
#include "containers/mp4.h"
#include "containers/mpegts.h"
#include "containers/musepack.h"
#include "containers/ogg.h"
#include "containers/realmedia.h"
#include "formattraits.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QSet>
#include <QTest>

using namespace Zentiq::MediaProbe;

Q_DECLARE_METATYPE(const ContainerLayout*)

namespace {

// Demuxers the minimal FFmpeg leaves out because they open other files: the
// table still names them for the system FFmpeg, which has them.
bool leftOutOnPurpose(const FormatTraits& traits)
{
    return traits.has(NamesOtherFiles) || traits.has(PictureByName);
}

// Demuxers of FFmpeg releases after Debian 12's (raw H.266 came with 7.0),
// named for when the reader links one.
bool ofALaterFFmpeg(const QByteArray& name)
{
    return name == "vvc" && LIBAVFORMAT_VERSION_MAJOR < 61;
}

// A demuxer FFmpeg has by that name, or for "*suffix" one whose name ends so.
bool ffmpegHas(const QByteArray& name)
{
    if (!name.startsWith('*'))
        return av_find_input_format(name.constData()) != nullptr;
    void* opaque = nullptr;
    while (const AVInputFormat* format = av_demuxer_iterate(&opaque)) {
        if (QByteArray(format->name).endsWith(name.mid(1)))
            return true;
    }
    return false;
}

} // namespace

class TestFormatTraits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void traits_data();
    void traits();
    void everyEntryHasARow();
    void unnamedDemuxers_data();
    void unnamedDemuxers();

private:
    QSet<QByteArray> rowsSeen;
};

void TestFormatTraits::traits_data()
{
    QTest::addColumn<QByteArray>("demuxer");
    QTest::addColumn<QByteArray>("lookedUpAs");
    QTest::addColumn<unsigned>("traits");
    QTest::addColumn<const ContainerLayout*>("layout");
    const auto row = [](const char* demuxer, unsigned traits, const char* lookedUpAs = nullptr,
                        const ContainerLayout* layout = nullptr) {
        QTest::newRow(demuxer) << QByteArray(demuxer)
                               << QByteArray(lookedUpAs != nullptr ? lookedUpAs : demuxer) << traits
                               << layout;
    };
    const unsigned rawVideo = BareStream | DefaultRate;
    for (const char* name : {"h261", "h263", "h264", "hevc", "vvc", "mjpeg", "cavsvideo", "avs2",
                             "avs3", "vc1", "dirac"})
        row(name, rawVideo);
    // AV1, as OBUs with their sizes and in Annex B.
    row("obu", rawVideo);
    row("av1", rawVideo);
    // Their sequence headers carry the rate.
    row("m4v", BareStream);
    row("mpegvideo", BareStream);
    // Has a signature of its own, and no rate.
    row("mjpeg_2000", DefaultRate);
    for (const char* name : {"loas", "aac", "ac3", "eac3", "dts", "truehd", "mlp", "g729", "gsm"})
        row(name, BareStream);
    row("*_pipe", Pictures | DefaultRate, "png_pipe");
    row("image2", PictureByName);
    for (const char* name : {"hls", "applehttp", "concat", "ffconcat", "dash", "imf", "sdp", "rtsp",
                             "rtp", "sap", "avisynth", "vapoursynth", "webm_dash_manifest"})
        row(name, NamesOtherFiles);
    row("mpegts", RateFromSampledStretches | RateFromOwnShare | NullPadding | MpegRateIsCeiling,
        nullptr, &mpegTsLayout);
    row("mpeg", RateFromSampledStretches | MpegRateIsCeiling);
    row("asf", RateFromSampledStretches | SeeksByTime);
    row("flv", RateFromSampledStretches | RateFromOwnShare | SampledWhole);
    row("avi", RateFromIndex, nullptr, &aviLayout);
    row("ogg", RateFromSampledStretches | RateFromFileRest | NominalVorbisRate, nullptr,
        &oggLayout);
    row("mxf", RateFromFileRest | MpegRateIsCeiling);
    row("matroska,webm", RateFromFileRest, nullptr, &matroskaLayout);
    row("flac", RateFromFileRest, nullptr, &flacLayout);
    row("ivf", RateFromFileRest, nullptr, &ivfLayout);
    for (const char* name : {"wv", "mpc", "gif", "yuv4mpegpipe", "tta", "caf"})
        row(name, RateFromFileRest);
    row("mpc8", RateFromFileRest, nullptr, &musepackLayout);
    row("rm", 0, nullptr, &realMediaLayout);
    row("mov,mp4,m4a,3gp,3g2,mj2", 0, nullptr, &mp4Layout);
    row("mp3", MpegAudioLayers);
}

void TestFormatTraits::traits()
{
    QFETCH(QByteArray, demuxer);
    QFETCH(QByteArray, lookedUpAs);
    QFETCH(unsigned, traits);
    QFETCH(const ContainerLayout*, layout);
    rowsSeen.insert(demuxer);

    const FormatTraits& found = traitsOf(lookedUpAs.toStdString());
    QCOMPARE(QByteArray(found.demuxer), demuxer);
    QCOMPARE(found.traits, traits);
    QCOMPARE(found.layout, layout);
    if (!leftOutOnPurpose(found) && !ofALaterFFmpeg(demuxer))
        QVERIFY2(ffmpegHas(demuxer), "no such demuxer in this FFmpeg");
}

void TestFormatTraits::everyEntryHasARow()
{
    QVERIFY(!rowsSeen.isEmpty());
    for (const FormatTraits* entry = formatTraitsBegin(); entry != formatTraitsEnd(); ++entry) {
        QVERIFY2(rowsSeen.contains(entry->demuxer), entry->demuxer);
        // One entry a name: a second would never be reached.
        QCOMPARE(&traitsOf(entry->demuxer[0] == '*' ? std::string("x") + (entry->demuxer + 1)
                                                    : std::string(entry->demuxer)),
                 entry);
    }
}

// Names the table does not hold, or holds only as part of another, have no
// traits and no layout.
void TestFormatTraits::unnamedDemuxers_data()
{
    QTest::addColumn<QByteArray>("demuxer");
    QTest::newRow("a container of its own") << QByteArray("wav");
    QTest::newRow("the suffix alone") << QByteArray("_pipe");
    QTest::newRow("the suffix inside a name") << QByteArray("png_pipe2");
    QTest::newRow("one of a demuxer's names") << QByteArray("mp4");
    QTest::newRow("a name's prefix") << QByteArray("mpeg2");
    QTest::newRow("empty") << QByteArray();
}

void TestFormatTraits::unnamedDemuxers()
{
    QFETCH(QByteArray, demuxer);
    QCOMPARE(traitsOf(demuxer.toStdString()).traits, 0u);
    QVERIFY(traitsOf(demuxer.toStdString()).layout == nullptr);
}

QTEST_APPLESS_MAIN(TestFormatTraits)
#include "tst_formattraits.moc"

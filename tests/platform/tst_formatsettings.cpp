// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/conf/formatcodecvideo.h>
#include <zentiq/conf/layoutrecord.h>
#include <zentiq/core/property.h>

#include <QTest>

#include <climits>
#include <limits>
#include <set>

using Zentiq::Conf::ChannelLayout;
using Zentiq::Conf::IFormatCodecVideo;
using Zentiq::Conf::LayoutRecord;
using Zentiq::Core::Property;

namespace {

// Tests how a video frame's aspect is worked out from stream properties, and how channel layouts
// are found by name and by value. The aspect tests build a Property by hand, load it into a
// settings object and compare the two terms that come out. The layout tests find a record by name,
// then look it up again by the record's own value and expect the same pointer, so both lookups
// have to agree. The last test scans a range of layout values for that agreement.
struct Ratio
{
    qint64 numerator = 0;
    qint64 denominator = 0; // 0 with numerator 0: the key is absent
};

} // namespace

// QTest columns hold their values in QVariant, so Ratio has to be a metatype. The macro
// specialises a Qt template and must stay at global scope.
Q_DECLARE_METATYPE(Ratio)

class TestFormatSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameAspect_data();
    void frameAspect();
    void approximatesTermsBeyondInt();
    void namedLayouts_data();
    void namedLayouts();
    void unorderedLayouts_data();
    void unorderedLayouts();
    void tableIsUnambiguous();
};

// An expected 0 for x and y marks a row whose load must fail; frameAspect() takes the expected
// return value from x.
void TestFormatSettings::frameAspect_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<Ratio>("pixelAspect");
    QTest::addColumn<Ratio>("displayAspect");
    QTest::addColumn<uint>("x");
    QTest::addColumn<uint>("y");

    const Ratio none;
    const qint64 big = std::numeric_limits<qint64>::max();
    QTest::newRow("square pixels") << qint64(1920) << qint64(1080) << none << none << 16u << 9u;
    // 720*64 over 576*45 is 46080/25920, which reduces to 16/9.
    QTest::newRow("anamorphic PAL")
        << qint64(720) << qint64(576) << Ratio{64, 45} << none << 16u << 9u;
    QTest::newRow("PAL 4:3") << qint64(720) << qint64(576) << Ratio{16, 15} << none << 4u << 3u;
    QTest::newRow("HDV") << qint64(1440) << qint64(1080) << Ratio{4, 3} << none << 16u << 9u;
    // The pixel aspect is unusable here, so the frame size alone counts: 1440/1080 is 4/3.
    QTest::newRow("pixel aspect 0/1 is square")
        << qint64(1440) << qint64(1080) << Ratio{0, 1} << none << 4u << 3u;
    QTest::newRow("pixel aspect 1/0 is square")
        << qint64(1440) << qint64(1080) << Ratio{1, 0} << none << 4u << 3u;
    QTest::newRow("negative pixel aspect is square")
        << qint64(1440) << qint64(1080) << Ratio{-4, 3} << none << 4u << 3u;
    // Square pixels would give 4:3, so 16:9 can only come from the display aspect.
    QTest::newRow("display aspect wins")
        << qint64(1440) << qint64(1080) << Ratio{1, 1} << Ratio{16, 9} << 16u << 9u;
    // A display aspect is enough by itself, even with no usable frame size.
    QTest::newRow("display aspect is reduced")
        << qint64(0) << qint64(0) << none << Ratio{32, 18} << 16u << 9u;
    // 0/1 is stored as a key but holds no aspect, so the result must come from size and pixel
    // aspect.
    QTest::newRow("zero display aspect falls back")
        << qint64(720) << qint64(576) << Ratio{64, 45} << Ratio{0, 1} << 16u << 9u;
    QTest::newRow("no width") << qint64(0) << qint64(1080) << none << none << 0u << 0u;
    QTest::newRow("negative height") << qint64(1920) << qint64(-1080) << none << none << 0u << 0u;
    // The ratio itself, not just its terms, is larger than an int, so no approximation could hold
    // it.
    QTest::newRow("ratio beyond int is unknown")
        << qint64(INT_MAX) << qint64(1) << Ratio{big, 1} << none << 0u << 0u;
    // 2147483646 is 3*715827882, so the factor 3 cancels and x lands exactly on INT_MAX, the
    // largest term allowed.
    QTest::newRow("large terms stay exact") << qint64(2147483647) << qint64(2147483646)
                                            << Ratio{3, 1} << none << 2147483647u << 715827882u;
    // Multiplying before reducing would overflow 64 bits; the pixel aspect has to be cut to 1/1
    // first.
    QTest::newRow("huge but reducible")
        << qint64(INT_MAX) << qint64(INT_MAX) << Ratio{big, big} << none << 1u << 1u;
    // 2147483648/1080 would reduce to 268435456/135, which fits, so it is the width itself that is
    // refused. The cast comes before the addition because INT_MAX + 1 would overflow as an int.
    QTest::newRow("width beyond int")
        << qint64(INT_MAX) + 1 << qint64(1080) << none << none << 0u << 0u;
}

void TestFormatSettings::frameAspect()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(Ratio, pixelAspect);
    QFETCH(Ratio, displayAspect);
    QFETCH(uint, x);
    QFETCH(uint, y);

    Property stream(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    stream.Set({IFormatCodecVideo::TAG_WIDTH, width});
    stream.Set({IFormatCodecVideo::TAG_HEIGHT, height});
    // A Ratio of 0/0 leaves the key out altogether, while 0/1 and 1/0 are stored, so the loader
    // meets both an absent aspect and an unusable one.
    if (pixelAspect.numerator || pixelAspect.denominator)
        stream.Set(
            {IFormatCodecVideo::TAG_SAMPLE_ASPECT, pixelAspect.numerator, pixelAspect.denominator});
    if (displayAspect.numerator || displayAspect.denominator)
        stream.Set({IFormatCodecVideo::TAG_DISPLAY_ASPECT, displayAspect.numerator,
                    displayAspect.denominator});

    const auto settings = IFormatCodecVideo::Create();
    // After a failed load the getters are still read below and must give 0, not a partial result.
    QCOMPARE(settings->LoadFromProperty(stream), x != 0);
    QCOMPARE(settings->GetFrameAspectX(), x);
    QCOMPARE(settings->GetFrameAspectY(), y);
    // The getters return unsigned values, but the terms must also fit a signed int.
    QVERIFY(settings->GetFrameAspectX() <= uint(INT_MAX));
    QVERIFY(settings->GetFrameAspectY() <= uint(INT_MAX));
}

// Unlike the row whose ratio is beyond int, the ratio here is about 1.5 and only its terms are too
// large: 6442450941 over 4294967258. Such a load must succeed with smaller terms close to the
// exact value.
void TestFormatSettings::approximatesTermsBeyondInt()
{
    // Coprime terms of about 2^32 each cannot be reduced into an int.
    Property stream(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    stream.Set({IFormatCodecVideo::TAG_WIDTH, qint64(2147483647)});
    stream.Set({IFormatCodecVideo::TAG_HEIGHT, qint64(2147483629)});
    stream.Set({IFormatCodecVideo::TAG_SAMPLE_ASPECT, 3, 2});

    const auto settings = IFormatCodecVideo::Create();
    QVERIFY(settings->LoadFromProperty(stream));
    const double x = settings->GetFrameAspectX();
    const double y = settings->GetFrameAspectY();
    QVERIFY(x > 0 && x <= INT_MAX);
    QVERIFY(y > 0 && y <= INT_MAX);
    const double exact = (3.0 * 2147483647) / (2.0 * 2147483629);
    // Only the quotient is bounded, not the terms chosen: 3/2, about 1.3e-8 away, would do.
    QVERIFY(qAbs(x / y - exact) < 1e-6);
}

void TestFormatSettings::namedLayouts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channels");

    QTest::newRow("mono") << "mono" << 1;
    QTest::newRow("stereo") << "stereo" << 2;
    // 2.1 and 3.0 have the same channel count, as do 5.1 and 5.1(side), so the count cannot
    // identify a layout; the name and value must.
    QTest::newRow("2.1") << "2.1" << 3;
    QTest::newRow("3.0") << "3.0" << 3;
    QTest::newRow("quad") << "quad" << 4;
    QTest::newRow("5.0") << "5.0" << 5;
    QTest::newRow("5.1") << "5.1" << 6;
    QTest::newRow("5.1(side)") << "5.1(side)" << 6;
    QTest::newRow("6.1") << "6.1" << 7;
    QTest::newRow("7.1") << "7.1" << 8;
    QTest::newRow("7.1.4") << "7.1.4" << 12;
}

void TestFormatSettings::namedLayouts()
{
    QFETCH(QString, name);
    QFETCH(int, channels);

    const LayoutRecord* byName = LayoutRecord::Find(name.toStdString());
    QVERIFY(byName);
    QCOMPARE(byName->channels, channels);
    QCOMPARE(QString::fromLatin1(byName->name), name);
    // Compares addresses: both lookups must hand out the same record, not equal copies.
    QCOMPARE(LayoutRecord::Find(byName->layout), byName);
}

// The accepted form is a decimal count from 1 to 65535 with no sign or leading zero, then "
// channels", which stays plural even for 1.
void TestFormatSettings::unorderedLayouts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channels"); // 0: no record

    QTest::newRow("three channels") << "3 channels" << 3;
    QTest::newRow("one") << "1 channels" << 1;
    QTest::newRow("most in the compiled table") << "64 channels" << 64;
    QTest::newRow("beyond the compiled table") << "65 channels" << 65;
    QTest::newRow("Vorbis and Opus at most") << "255 channels" << 255;
    QTest::newRow("most") << "65535 channels" << 65535;
    QTest::newRow("too many") << "65536 channels" << 0;
    QTest::newRow("leading zero, many") << "065 channels" << 0;
    QTest::newRow("zero") << "0 channels" << 0;
    QTest::newRow("leading zero") << "03 channels" << 0;
    QTest::newRow("no count") << " channels" << 0;
    QTest::newRow("trailing text") << "3 channels!" << 0;
    QTest::newRow("sign") << "+3 channels" << 0;
    QTest::newRow("unknown name") << "surround-ish" << 0;
    QTest::newRow("case differs") << "Stereo" << 0;
    QTest::newRow("empty") << "" << 0;
    // The explicit length of 8 keeps the zero byte and the x after it. A lookup that stopped at
    // the zero would wrongly find "stereo".
    QTest::newRow("embedded zero") << QString::fromLatin1("stereo\0x", 8) << 0;
}

void TestFormatSettings::unorderedLayouts()
{
    QFETCH(QString, name);
    QFETCH(int, channels);

    const LayoutRecord* record = LayoutRecord::Find(name.toStdString());
    if (channels == 0) {
        QVERIFY(!record);
        return;
    }
    QVERIFY(record);
    QCOMPARE(record->channels, channels);
    // This holds for counts beyond the compiled table too, so their records must keep one address
    // from one lookup to the next.
    QCOMPARE(LayoutRecord::Find(record->layout), record);
    QCOMPARE(std::string(record->name), name.toStdString());
}

void TestFormatSettings::tableIsUnambiguous()
{
    // Every value the table could hand out leads back to one record, and values
    // outside it find none.
    std::set<ChannelLayout> seen;
    // Covers each combination of the low 18 bits except 0, which is checked separately below.
    for (ChannelLayout bits = 1; bits < (1u << 18); ++bits) {
        if (const LayoutRecord* record = LayoutRecord::Find(bits)) {
            QCOMPARE(record->layout, bits);
            // If two records shared a name, the lookup by name could return only one of them and
            // the other would fail here.
            QCOMPARE(LayoutRecord::Find(std::string(record->name)), record);
            QVERIFY(seen.insert(bits).second);
        }
    }
    // The loop checks nothing for values without a record, so an empty table would pass it
    // unnoticed; this demands a minimum of finds.
    QVERIFY(seen.size() > 25);
    QVERIFY(!LayoutRecord::Find(ChannelLayout(0)));
    // The unordered marker without a count is no layout, and neither is one with 65536, one past
    // the largest count.
    QVERIFY(!LayoutRecord::Find(Zentiq::Conf::UnorderedChannels));
    QVERIFY(!LayoutRecord::Find(Zentiq::Conf::UnorderedChannels | 65536u));
    QVERIFY(!LayoutRecord::Find(~ChannelLayout(0)));
}

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_formatsettings.moc"

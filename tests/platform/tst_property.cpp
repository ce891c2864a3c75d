// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/core/property.h>
#include <zentiq/core/refcountable.h>

#include <QTest>

#include <boost/intrusive_ptr.hpp>

#include <limits>

using Zentiq::Core::Property;

namespace {

// Tests the Property tree that carries stream data, and the counting of references in
// IRefCountable. Reads from a Property do not fail: a missing key or a getter of the wrong type
// gives an empty string, 0 or 0/1. A ratio can be read as it was stored or in normal form, and the
// two limits here probe where normalising would overflow.
constexpr qint64 minInt64 = std::numeric_limits<qint64>::min();
constexpr qint64 maxInt64 = std::numeric_limits<qint64>::max();

// Adds nothing of its own, so the counts in referenceCounting() come from the base class alone.
class Counted : public virtual Zentiq::IRefCountable
{};

} // namespace

class TestProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingKeyReadsEmpty();
    void gettersOfTheWrongType();
    void setReplacesChildOfTheSameName();
    void ratio_data();
    void ratio();
    void rawRatioKeepsWhatWasStored();
    void referenceCounting();
};

void TestProperty::missingKeyReadsEmpty()
{
    Property stream("video");
    stream.Set({"width", qint64(1920)});

    const Property& missing = stream["height"];
    QCOMPARE(missing.GetType(), Property::Type::Empty);
    QCOMPARE(missing.GetString(), std::string());
    QCOMPARE(missing.GetInt64(), qint64(0));
    QCOMPARE(missing.GetRatio(), boost::rational<qint64>(0, 1));
    // Lookups chain through missing nodes.
    QCOMPARE(stream["a"]["b"]["c"].GetInt64(), qint64(0));
    // The lookups above must not have added the key they asked for.
    QVERIFY(!stream.Has("height"));
    QVERIFY(stream.Has("width"));
}

// No getter converts: 1920 is not read as "1920", nor 25/1 as 25.
void TestProperty::gettersOfTheWrongType()
{
    const Property text("codec_id", "h264");
    const Property number("width", qint64(1920));
    const Property ratio("fps", 25, 1);

    QCOMPARE(text.GetInt64(), qint64(0));
    QCOMPARE(text.GetRatio(), boost::rational<qint64>(0, 1));
    QCOMPARE(number.GetString(), std::string());
    QCOMPARE(number.GetRatio(), boost::rational<qint64>(0, 1));
    QCOMPARE(ratio.GetString(), std::string());
    QCOMPARE(ratio.GetInt64(), qint64(0));
}

void TestProperty::setReplacesChildOfTheSameName()
{
    Property stream("audio");
    stream.Set({"sample_rate", qint64(44100)});
    stream.Set({"sample_rate", qint64(48000)});
    // A second Set must replace the child, not add another beside it that a lookup might miss.
    QCOMPARE(stream.Children().size(), std::size_t(1));
    QCOMPARE(stream["sample_rate"].GetInt64(), qint64(48000));
}

// The expected values are in lowest terms with a positive denominator. A ratio that cannot be
// normalised is expected as 0/1.
void TestProperty::ratio_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("expectedNumerator");
    QTest::addColumn<qint64>("expectedDenominator");

    QTest::newRow("whole") << qint64(25) << qint64(1) << qint64(25) << qint64(1);
    QTest::newRow("NTSC") << qint64(30000) << qint64(1001) << qint64(30000) << qint64(1001);
    QTest::newRow("reduced") << qint64(50) << qint64(2) << qint64(25) << qint64(1);
    QTest::newRow("zero over zero") << qint64(0) << qint64(0) << qint64(0) << qint64(1);
    // boost::rational throws on a zero denominator, so GetRatio() has to catch this case before
    // building one.
    QTest::newRow("zero denominator") << qint64(25) << qint64(0) << qint64(0) << qint64(1);
    QTest::newRow("negative denominator") << qint64(25) << qint64(-1) << qint64(-25) << qint64(1);
    // The signs cancel and the common factor 2 goes: -30/-4 becomes 15/2.
    QTest::newRow("both negative") << qint64(-30) << qint64(-4) << qint64(15) << qint64(2);
    // Negating the minimum would give 2^63, one more than qint64 holds. The minimum reads as 0/1
    // in either place, even over 1, where no sign has to move.
    QTest::newRow("min over minus one") << minInt64 << qint64(-1) << qint64(0) << qint64(1);
    QTest::newRow("min over one") << minInt64 << qint64(1) << qint64(0) << qint64(1);
    QTest::newRow("one over min") << qint64(1) << minInt64 << qint64(0) << qint64(1);
    QTest::newRow("max over max") << maxInt64 << maxInt64 << qint64(1) << qint64(1);
    // Unlike the minimum, -maxInt64 can be negated, so this ratio is kept.
    QTest::newRow("max over minus max") << maxInt64 << -maxInt64 << qint64(-1) << qint64(1);
}

void TestProperty::ratio()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, expectedNumerator);
    QFETCH(qint64, expectedDenominator);

    const auto ratio = Property("fps", numerator, denominator).GetRatio();
    QCOMPARE(ratio.numerator(), expectedNumerator);
    QCOMPARE(ratio.denominator(), expectedDenominator);
}

void TestProperty::rawRatioKeepsWhatWasStored()
{
    const Property zero("fps", 25, 0);
    // GetRatio() would turn 25/0 into 0/1; the raw getter lets a caller still see the stored
    // terms.
    QCOMPARE(zero.GetRawRatio(), std::make_pair(qint64(25), qint64(0)));
}

void TestProperty::referenceCounting()
{
    // The live count covers the whole process, so the test compares against a starting value
    // instead of assuming 0.
    const long before = Zentiq::IRefCountable::LiveInstances();
    {
        // The pointer adds a reference when it takes the object, so the count must start at 0 to
        // read 1 here.
        boost::intrusive_ptr<Counted> first(new Counted);
        QCOMPARE(first->RefCount(), 1L);
        QCOMPARE(Zentiq::IRefCountable::LiveInstances(), before + 1);
        {
            // Counting must also work through a pointer to const.
            boost::intrusive_ptr<const Counted> second = first;
            QCOMPARE(first->RefCount(), 2L);
        }
        QCOMPARE(first->RefCount(), 1L);
    }
    // Dropping the last reference must have destroyed the object.
    QCOMPARE(Zentiq::IRefCountable::LiveInstances(), before);
}

QTEST_GUILESS_MAIN(TestProperty)
#include "tst_property.moc"

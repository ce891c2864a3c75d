// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Show against hand-built descriptions: which streams it takes, what each
// value becomes on screen, that it reads every stream once, and that it gives
// back every reference it took however the dialog is closed.
#include <descriptions.h>
#include <dialogwidgets.h>
#include <modalcloser.h>

#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <map>
#include <vector>

using namespace ZentiqTest::Descriptions;
using Zentiq::IRefCountable;
using Zentiq::Gui::FileInfoDialog;

using Streams = std::vector<Property>;
using Texts = QMap<QString, QString>;
// Test columns carry their values as QVariant, so both types must be known to Qt's meta-type
// system. The macro specialises a Qt template and has to stay at global scope, outside the unnamed
// namespaces below.
Q_DECLARE_METATYPE(Streams)
Q_DECLARE_METATYPE(Property)

namespace {

// Integer literals would also match the C-string constructor.
Property number(const std::string& key, qint64 value)
{
    // Taking qint64 fixes the overload: a literal 0, as in duration(0) or a zero height, arrives
    // here as a 64-bit integer and cannot be taken for a null C string.
    return Property(key, value);
}

Property codec(const char* id)
{
    return Property(IFormatCodec::TAG_CODEC_ID, id);
}

// Durations are given in microseconds: 10'000'000 here is read back from the dialog as "10 sec".
Property duration(qint64 microseconds)
{
    return number(MediaSourceInfo::DURATION, microseconds);
}

// A description that counts how Show reads it.
class CountingSource : public MediaSourceInfo
{
public:
    // The constructor and destructor are private, so instances live on the heap and end with their
    // last reference. Converting the raw pointer to the return type takes the first one.
    static boost::intrusive_ptr<CountingSource> Create(Streams streams)
    {
        return new CountingSource(std::move(streams));
    }

    std::string GetFormatId() const override
    {
        ++formatIdReads;
        return MediaSourceInfo::GetFormatId();
    }
    unsigned int GetStreamCount() const override
    {
        ++countReads;
        return MediaSourceInfo::GetStreamCount();
    }
    const Property& GetStreamCodecInfo(unsigned int index) const override
    {
        // Indexing the map creates a missing entry at zero before adding one, so a stream never
        // asked for has no entry, and an index past the end would leave an extra one.
        ++visits[index];
        return MediaSourceInfo::GetStreamCodecInfo(index);
    }

    // The overrides are const, as in the base class, so the counters they raise must be mutable.
    mutable int formatIdReads = 0;
    mutable int countReads = 0;
    mutable std::map<unsigned int, int> visits;

private:
    explicit CountingSource(Streams streams) : MediaSourceInfo("mp4", std::move(streams)) {}
    ~CountingSource() override = default;
};

// The ways a user can end the dialog; runShow turns each into the matching action while the modal
// loop runs.
enum class Exit
{
    OkButton,
    EscapeKey,
    CloseButton
};

} // namespace

// Exit is also a column type. The unnamed namespace is closed before this line and opened again
// after it because the macro cannot be used inside one.
Q_DECLARE_METATYPE(Exit)

namespace {

// What the dialog showed when it first came up.
struct Shown
{
    // Set from the closer after Show has returned. While it is false the other members hold just
    // their defaults, so tests check it before trusting them.
    bool came = false;
    QString title;
    // Kept for comparing addresses; the parent belongs to the calling test.
    QWidget* parent = nullptr;
    Texts texts;
    bool video = false;
    bool audio = false;
    // The description's reference count while the dialog was up, or 0 when no description was
    // passed.
    long sourceRefs = 0;
};

// Runs Show once and returns what was on screen. Show blocks until the dialog closes, so the
// closer is armed first; its callback then runs inside the modal loop, copies everything the tests
// need, and closes the dialog. Nothing can be read from the dialog afterwards, as Show has
// destroyed it.
Shown runShow(const QString& fileName, const boost::intrusive_ptr<const MediaSourceInfo>& source,
              QWidget* parent = nullptr, Exit exit = Exit::OkButton)
{
    Shown shown;
    ZentiqTest::ModalCloser closer;
    closer.start<FileInfoDialog>([&](QWidget& dialog) {
        shown.title = dialog.windowTitle();
        shown.parent = dialog.parentWidget();
        // Texts are stored under the label's object name, which is how the expected tables name
        // them. Labels in a hidden section are copied too, so tests can check what those hold.
        for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets) {
            if (widget.isValue())
                shown.texts.insert(QLatin1String(widget.name),
                                   dialog.findChild<QLabel*>(widget.name)->text());
        }
        // isVisible is true just while the label and its ancestors are shown, so a section's state
        // must be read before the dialog is closed.
        shown.video = dialog.findChild<QLabel*>("videoTitleLabel")->isVisible();
        shown.audio = dialog.findChild<QLabel*>("audioTitleLabel")->isVisible();
        shown.sourceRefs = source ? source->RefCount() : 0;
        switch (exit) {
        case Exit::OkButton:
            // A real click on the standard button, so the button box's own connection to the
            // dialog is exercised as well.
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            break;
        case Exit::EscapeKey:
            // QDialog answers Escape by rejecting itself.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        case Exit::CloseButton:
            // Closing the widget sends the same close event a window's close button leads to.
            dialog.close();
            break;
        }
    });
    FileInfoDialog::Show(fileName, source, parent);
    // Stays false when Show returned without putting up a dialog, as it does for a null
    // description.
    shown.came = closer.done();
    return shown;
}

} // namespace

class TestShow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, so a leftover widget or
    // description is reported against the row that left it.
    void cleanup();
    void nullDescriptionShowsNothing();
    void titleAndParent();
    void sections_data();
    void sections();
    void videoValues_data();
    void videoValues();
    void audioValues_data();
    void audioValues();
    void readsEveryStreamOnce();
    void referencesGivenBack_data();
    void referencesGivenBack();
};

void TestShow::cleanup()
{
    // The test function's locals are already destroyed here, even if a failed check made it return
    // early, so whatever is still alive was leaked.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
}

void TestShow::nullDescriptionShowsNothing()
{
    // Show must return by itself here: no dialog comes up, so the callback that would close one
    // never runs.
    const Shown shown = runShow(QStringLiteral("clip.mp4"), nullptr);
    QVERIFY(!shown.came);
}

void TestShow::titleAndParent()
{
    // Declared before the call so that it outlives the dialog; its address is still valid for the
    // comparison at the end.
    QWidget parent;
    // An empty stream list is still a description: the dialog comes up, and its title depends on
    // the file name alone. The name has non-ASCII letters to show that they survive.
    const Shown shown =
        runShow(QStringLiteral("Größe.mkv"), MediaSourceInfo::Create("matroska", {}), &parent);
    QVERIFY(shown.came);
    QCOMPARE(shown.title, QStringLiteral("Größe.mkv - File information"));
    QCOMPARE(shown.parent, &parent);
}

void TestShow::sections_data()
{
    // Each row below streams its values in the order of these columns, with matching types. A
    // plain "h264" is stored as a QString.
    QTest::addColumn<Streams>("streams");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");

    const Property subtitles = stream("subtitle", {codec("srt")});
    // What a codec label shows when no stream of its kind was found; compare the last row, where a
    // stream without a codec id gives an empty text instead.
    const QString unknown = QStringLiteral("Unknown");

    QTest::newRow("no streams") << Streams{} << false << false << unknown << unknown;
    QTest::newRow("only other kinds") << Streams{subtitles, stream("data", {codec("bin")})} << false
                                      << false << unknown << unknown;
    QTest::newRow("video only") << Streams{video({codec("h264")})} << true << false << "h264"
                                << unknown;
    QTest::newRow("audio only") << Streams{audio({codec("aac")})} << false << true << unknown
                                << "aac";
    // The subtitle stream at index 0 takes no section, and the later vp9 and opus streams must not
    // replace h264 and aac.
    QTest::newRow("first of each kind wins")
        << Streams{subtitles, video({codec("h264")}), audio({codec("aac")}), video({codec("vp9")}),
                   audio({codec("opus")})}
        << true << true << "h264"
        << "aac";
    QTest::newRow("audio before video")
        << Streams{audio({codec("flac")}), video({codec("av1")})} << true << true << "av1"
        << "flac";

    // Kind names match byte for byte: no case folding, no trimming.
    QString upper = QString::fromStdString(IFormatCodecVideo::TAG_FORMAT_CODEC_VIDEO);
    // One changed letter is enough to make the kind unrecognised, so neither section appears.
    upper[0] = upper[0].toUpper();
    QTest::newRow("kind name in other case")
        << Streams{stream(upper.toStdString(), {codec("h264")})} << false << false << unknown
        << unknown;
    QTest::newRow("kind name with a trailing space")
        << Streams{stream(IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO + " ", {codec("aac")})} << false
        << false << unknown << unknown;
    QTest::newRow("empty codec id still a stream")
        << Streams{video({}), audio({})} << true << true << ""
        << "";
}

void TestShow::sections()
{
    QFETCH(Streams, streams);
    // From here on, video and audio are the expected flags and hide the stream builders of the
    // same names.
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);

    const Shown shown = runShow(QStringLiteral("clip"), MediaSourceInfo::Create("mp4", streams));
    QVERIFY(shown.came);
    // The format name comes from the description itself, so it is shown even in the rows without a
    // usable stream.
    QCOMPARE(shown.texts.value("fileFormatValue"), QStringLiteral("mp4"));
    QCOMPARE(shown.video, video);
    QCOMPARE(shown.audio, audio);
    // Checked for hidden sections too: their codec label must still read "Unknown".
    QCOMPARE(shown.texts.value("videoCodecValue"), videoCodec);
    QCOMPARE(shown.texts.value("audioCodecValue"), audioCodec);
}

void TestShow::videoValues_data()
{
    QTest::addColumn<Property>("stream");
    // Lists just the labels a row is about; the others are not compared.
    QTest::addColumn<Texts>("expected");

    const auto size = [](qint64 width, qint64 height) {
        return video({number(IFormatCodecVideo::TAG_WIDTH, width),
                      number(IFormatCodecVideo::TAG_HEIGHT, height)});
    };
    // The tree is taken by value, so each row extends its own copy.
    const auto with = [](Property tree, std::initializer_list<Property> more) {
        for (const Property& value : more)
            tree.Set(value);
        return tree;
    };
    // A frame rate is a fraction, numerator first: 30000 and 1001 stand for 30000/1001.
    const auto fps = [](qint64 num, qint64 den) {
        return Property(IFormatCodecVideo::TAG_FPS, num, den);
    };

    // 1920 and 1080 share the factor 120, which leaves 16 : 9.
    QTest::newRow("everything known")
        << with(size(1920, 1080), {codec("h264"), fps(25, 1), duration(10'000'000),
                                   number(IFormatCodec::TAG_BITRATE, 4'500'000)})
        << Texts{{"videoCodecValue", "h264"},      {"frameSizeValue", "1920 x 1080"},
                 {"aspectRatioValue", "16 : 9"},   {"frameRateValue", "25.000"},
                 {"videoDurationValue", "10 sec"}, {"videoBitRateValue", "4.5 Mbps"}};
    QTest::newRow("nothing known") << video({codec("h264")})
                                   << Texts{{"frameSizeValue", "Unknown"},
                                            {"aspectRatioValue", "Unknown"},
                                            {"frameRateValue", "Unknown"},
                                            {"videoDurationValue", "Unknown"},
                                            {"videoBitRateValue", "Unknown"}};

    // The settings object's display aspect overrides the frame's own 4 : 3.
    QTest::newRow("display aspect given")
        << with(size(1440, 1080), {Property(IFormatCodecVideo::TAG_DISPLAY_ASPECT, 16, 9)})
        << Texts{{"frameSizeValue", "1440 x 1080"}, {"aspectRatioValue", "16 : 9"}};
    // The pixel shape scales the frame: 1440 x 4 to 1080 x 3 is 5760 to 3240, which reduces to 16
    // : 9.
    QTest::newRow("4:3 pixels") << with(size(1440, 1080),
                                        {Property(IFormatCodecVideo::TAG_SAMPLE_ASPECT, 4, 3)})
                                << Texts{{"aspectRatioValue", "16 : 9"}};
    // 720 x 64 to 576 x 45 is 46080 to 25920, again 16 : 9.
    QTest::newRow("anamorphic PAL")
        << with(size(720, 576), {Property(IFormatCodecVideo::TAG_SAMPLE_ASPECT, 64, 45)})
        << Texts{{"frameSizeValue", "720 x 576"}, {"aspectRatioValue", "16 : 9"}};
    // The cast comes before the addition, which would overflow in int. A width QSize cannot hold
    // makes the whole size unknown, and the ratio with it.
    QTest::newRow("width beyond int")
        << size(qint64(INT_MAX) + 1, 1080)
        << Texts{{"frameSizeValue", "Unknown"}, {"aspectRatioValue", "Unknown"}};
    QTest::newRow("zero height") << size(1920, 0)
                                 << Texts{{"frameSizeValue", "Unknown"},
                                          {"aspectRatioValue", "Unknown"}};

    // 30000/1001 is 29.97002..., shown with three decimals. In the next row 1/512 is 0.00195...,
    // which rounds up to 0.002.
    QTest::newRow("NTSC rate") << video({fps(30000, 1001)}) << Texts{{"frameRateValue", "29.970"}};
    QTest::newRow("slow rate") << video({fps(1, 512)}) << Texts{{"frameRateValue", "0.002"}};
    QTest::newRow("rate with zero denominator")
        << video({fps(25, 0)}) << Texts{{"frameRateValue", "Unknown"}};
    QTest::newRow("rate 0/0") << video({fps(0, 0)}) << Texts{{"frameRateValue", "Unknown"}};
    QTest::newRow("negative rate") << video({fps(-25, 1)}) << Texts{{"frameRateValue", "Unknown"}};

    // Microseconds are truncated to whole seconds before the time is built.
    QTest::newRow("90 minutes") << video({duration(90LL * 60 * 1'000'000)})
                                << Texts{{"videoDurationValue", "5400 sec"}};
    QTest::newRow("just under a second")
        << video({duration(999'999)}) << Texts{{"videoDurationValue", "0 sec"}};
    // Zero is a known duration, unlike a missing one, which reads "Unknown".
    QTest::newRow("zero duration")
        << video({duration(0)}) << Texts{{"videoDurationValue", "0 sec"}};
    // 86399 seconds is 23:59:59, the last whole second a QTime can hold. One microsecond more
    // gives 86400 seconds, which has no QTime and is unknown.
    QTest::newRow("just under a day")
        << video({duration(86'399'999'999)}) << Texts{{"videoDurationValue", "86399 sec"}};
    QTest::newRow("a whole day") << video({duration(86'400'000'000)})
                                 << Texts{{"videoDurationValue", "Unknown"}};
    QTest::newRow("minus one second")
        << video({duration(-1'000'000)}) << Texts{{"videoDurationValue", "Unknown"}};
    // Negative is unknown however small: truncated, it would show as 0 sec.
    QTest::newRow("minus one microsecond")
        << video({duration(-1)}) << Texts{{"videoDurationValue", "Unknown"}};
    QTest::newRow("just above minus one second")
        << video({duration(-999'999)}) << Texts{{"videoDurationValue", "Unknown"}};
    QTest::newRow("most negative duration")
        << video({duration(LLONG_MIN)}) << Texts{{"videoDurationValue", "Unknown"}};
    // A value of the wrong type counts as missing; the text is not parsed.
    QTest::newRow("duration as text") << video({Property(MediaSourceInfo::DURATION, "00:00:10")})
                                      << Texts{{"videoDurationValue", "Unknown"}};
}

void TestShow::videoValues()
{
    QFETCH(Property, stream);
    QFETCH(Texts, expected);

    const Shown shown = runShow(QStringLiteral("clip"), MediaSourceInfo::Create("mp4", {stream}));
    QVERIFY(shown.came);
    // The section appears because the stream exists, even in rows where its values are all
    // unknown.
    QVERIFY(shown.video);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(shown.texts.value(it.key()), it.value());
}

void TestShow::audioValues_data()
{
    QTest::addColumn<Property>("stream");
    QTest::addColumn<Texts>("expected");

    const auto layout = [](const char* name) {
        return Property(IFormatCodecAudio::TAG_LAYOUT, name);
    };

    // 2'500'000 microseconds show as 2 sec: the fraction is dropped, not rounded.
    QTest::newRow("everything known") << audio({codec("aac"), layout("stereo"), duration(2'500'000),
                                                number(IFormatCodecAudio::TAG_SAMPLE_RATE, 44100),
                                                number(IFormatCodec::TAG_BITRATE, 128'000)})
                                      << Texts{{"audioCodecValue", "aac"},
                                               {"audioChannelsValue", "2"},
                                               {"audioDurationValue", "2 sec"},
                                               {"sampleRateValue", "44.1 kHz"},
                                               {"audioBitRateValue", "128 kbps"}};
    QTest::newRow("nothing known") << audio({codec("aac")})
                                   << Texts{{"audioChannelsValue", "Unknown"},
                                            {"audioDurationValue", "Unknown"},
                                            {"sampleRateValue", "Unknown"},
                                            {"audioBitRateValue", "Unknown"}};

    // The label shows a channel count rather than the layout's name: 5.1 is five channels and one
    // more, 6 in all.
    QTest::newRow("5.1") << audio({layout("5.1")}) << Texts{{"audioChannelsValue", "6"}};
    QTest::newRow("7.1") << audio({layout("7.1")}) << Texts{{"audioChannelsValue", "8"}};
    QTest::newRow("unnamed three channels")
        << audio({layout("3 channels")}) << Texts{{"audioChannelsValue", "3"}};
    QTest::newRow("layout the table does not know")
        << audio({layout("surround-ish")}) << Texts{{"audioChannelsValue", "Unknown"}};
    QTest::newRow("empty layout name")
        << audio({layout("")}) << Texts{{"audioChannelsValue", "Unknown"}};

    QTest::newRow("90 minutes") << audio({duration(90LL * 60 * 1'000'000)})
                                << Texts{{"audioDurationValue", "5400 sec"}};
    QTest::newRow("a whole day") << audio({duration(86'400'000'000)})
                                 << Texts{{"audioDurationValue", "Unknown"}};
    QTest::newRow("minus one second")
        << audio({duration(-1'000'000)}) << Texts{{"audioDurationValue", "Unknown"}};
    QTest::newRow("minus one microsecond")
        << audio({duration(-1)}) << Texts{{"audioDurationValue", "Unknown"}};
    QTest::newRow("just above minus one second")
        << audio({duration(-999'999)}) << Texts{{"audioDurationValue", "Unknown"}};
    // About 9.2 million million seconds, too many for an int as well, so the range has to be
    // checked before the value is narrowed.
    QTest::newRow("largest duration")
        << audio({duration(LLONG_MAX)}) << Texts{{"audioDurationValue", "Unknown"}};

    // Below 1000 the rate stays in Hz; 44100 in the first row becomes 44.1 kHz.
    QTest::newRow("low sample rate") << audio({number(IFormatCodecAudio::TAG_SAMPLE_RATE, 800)})
                                     << Texts{{"sampleRateValue", "800 Hz"}};
    QTest::newRow("negative sample rate")
        << audio({number(IFormatCodecAudio::TAG_SAMPLE_RATE, -48000)})
        << Texts{{"sampleRateValue", "Unknown"}};
}

void TestShow::audioValues()
{
    QFETCH(Property, stream);
    QFETCH(Texts, expected);

    const Shown shown = runShow(QStringLiteral("clip"), MediaSourceInfo::Create("wav", {stream}));
    QVERIFY(shown.came);
    QVERIFY(shown.audio);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(shown.texts.value(it.key()), it.value());
}

void TestShow::readsEveryStreamOnce()
{
    // Both kinds are found at the first two indices; the rest is still visited.
    const auto source = CountingSource::Create({video({codec("h264")}), audio({codec("aac")}),
                                                stream("subtitle", {}), video({codec("vp9")}),
                                                audio({codec("opus")}), stream("data", {})});
    const Shown shown = runShow(QStringLiteral("clip"), source);
    QVERIFY(shown.came);

    QCOMPARE(source->formatIdReads, 1);
    // The stream count is read once up front, not again on each turn of the loop.
    QCOMPARE(source->countReads, 1);
    // Comparing whole maps catches a skipped stream, a repeated read and an index beyond the six
    // streams alike.
    const std::map<unsigned int, int> once{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    QCOMPARE(source->visits, once);
}

void TestShow::referencesGivenBack_data()
{
    QTest::addColumn<Exit>("exit");
    QTest::newRow("OK button") << Exit::OkButton;
    QTest::newRow("Escape key") << Exit::EscapeKey;
    QTest::newRow("close button") << Exit::CloseButton;
}

void TestShow::referencesGivenBack()
{
    QFETCH(Exit, exit);
    {
        // Declared with the exact type runShow takes by reference. A pointer to CountingSource
        // would be converted through a temporary, whose extra reference would upset the count read
        // while the dialog is up.
        const boost::intrusive_ptr<const MediaSourceInfo> source =
            CountingSource::Create({video({codec("h264"), number(IFormatCodecVideo::TAG_WIDTH, 640),
                                           number(IFormatCodecVideo::TAG_HEIGHT, 480)}),
                                    audio({codec("aac")})});
        QCOMPARE(source->RefCount(), 1L);

        const Shown shown = runShow(QStringLiteral("clip"), source, nullptr, exit);
        QVERIFY(shown.came);
        // Show holds one reference of its own while the dialog is up...
        QCOMPARE(shown.sourceRefs, 2L);
        // ...and gives it back, with the video settings object's, on the way out.
        QCOMPARE(source->RefCount(), 1L);
        // The one instance left is the description held here, so any settings object made for the
        // dialog is gone.
        QCOMPARE(IRefCountable::LiveInstances(), 1L);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
    // The block above has released the last reference, so the description itself must be gone too.
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
}

QTEST_MAIN(TestShow)

#include "tst_show.moc"

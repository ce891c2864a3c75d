// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog's texts made without a widget against the dialog itself: after
// the same setter calls, or Show's reading of the same description, every
// label, the title the window shows, the sections and the rows in grid order
// must be the same, untranslated and translated alike.
#include "maptranslator.h"

#include <descriptions.h>
#include <modalcloser.h>

#include <text/dialogcontent.h>
#include <text/dialogtexts.h>

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

using namespace ZentiqTest::Descriptions;
using Zentiq::Gui::DialogContent;
using Zentiq::Gui::DialogLabel;
using Zentiq::Gui::DialogLabelCount;
using Zentiq::Gui::FileInfoDialog;
using Zentiq::Gui::infoOf;

namespace {

// The twelve setters, whichever side they write to.
class Setters
{
public:
    // A test case is written once against this interface and replayed on the dialog and on the
    // content. Both sides then get the same values in the same order, and the order matters where
    // a later call overrides an earlier one.
    virtual ~Setters() = default;
    virtual void setFileFormatName(const QString& name) = 0;
    virtual void setVideoCodecName(const QString& name) = 0;
    virtual void setVideoGeometry(QSize size) = 0;
    virtual void setVideoAspectRatio(QSize ratio) = 0;
    virtual void setVideoDuration(QTime duration) = 0;
    virtual void setVideoBitRate(qint64 bitsPerSecond) = 0;
    virtual void setVideoFrameRate(double framesPerSecond) = 0;
    virtual void setAudioCodecName(const QString& name) = 0;
    virtual void setAudioChannelCount(int channels) = 0;
    virtual void setAudioBitRate(qint64 bitsPerSecond) = 0;
    virtual void setAudioDuration(QTime duration) = 0;
    virtual void setAudioSampleRate(qint64 hertz) = 0;
};

// Forwards each call to the setter of the same name on the target, so the two targets need no
// common base class. A setter added to the interface needs its forwarder here and a matching
// method on both targets.
template <typename Target>
class SettersOf : public Setters
{
public:
    explicit SettersOf(Target& target) : target(target) {}
    void setFileFormatName(const QString& name) override { target.setFileFormatName(name); }
    void setVideoCodecName(const QString& name) override { target.setVideoCodecName(name); }
    void setVideoGeometry(QSize size) override { target.setVideoGeometry(size); }
    void setVideoAspectRatio(QSize ratio) override { target.setVideoAspectRatio(ratio); }
    void setVideoDuration(QTime duration) override { target.setVideoDuration(duration); }
    void setVideoBitRate(qint64 bitsPerSecond) override { target.setVideoBitRate(bitsPerSecond); }
    void setVideoFrameRate(double framesPerSecond) override
    {
        target.setVideoFrameRate(framesPerSecond);
    }
    void setAudioCodecName(const QString& name) override { target.setAudioCodecName(name); }
    void setAudioChannelCount(int channels) override { target.setAudioChannelCount(channels); }
    void setAudioBitRate(qint64 bitsPerSecond) override { target.setAudioBitRate(bitsPerSecond); }
    void setAudioDuration(QTime duration) override { target.setAudioDuration(duration); }
    void setAudioSampleRate(qint64 hertz) override { target.setAudioSampleRate(hertz); }

private:
    // Not owned: the target must outlive the adapter.
    Target& target;
};

using Calls = std::function<void(Setters&)>;

// What a shown dialog shows, read from its widgets.
struct Seen
{
    QString title;
    // One entry per DialogLabel, in enum order, whether the label is visible or not.
    QStringList labels;
    // The texts of visible labels only, one list per grid row that has any.
    QList<QStringList> rows;
};

// Walks a layout item depth first, so labels come out in layout order. A label is taken, another
// widget is entered through its layout, a nested layout is entered directly, and spacers or
// widgets without a layout add nothing. Hidden labels are collected too; the caller filters them.
void collectLabels(QLayoutItem* item, QList<QLabel*>& labels)
{
    if (QWidget* widget = item->widget()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            labels.append(label);
        else if (widget->layout() != nullptr)
            collectLabels(widget->layout(), labels);
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            collectLabels(layout->itemAt(i), labels);
    }
}

// The dialog must have been shown, since windowHandle() is null until the native window exists.
// Every DialogLabel must name a QLabel in it, and "contentFrame" must carry a grid layout, because
// the lookups are used without a check.
Seen seenOn(const QDialog& dialog)
{
    Seen seen;
    // Read from the window rather than from windowTitle(), because Qt resolves "[*]" marks on the
    // way. In an unmodified window the last mark of an odd run is dropped and each remaining pair
    // becomes one literal mark: "draft[*] [*][*]x[*]" is shown as "draft [*]x".
    seen.title = dialog.windowHandle()->title();
    for (std::size_t index = 0; index < DialogLabelCount; ++index) {
        const char* name = infoOf(static_cast<DialogLabel>(index)).objectName;
        seen.labels.append(dialog.findChild<QLabel*>(QLatin1String(name))->text());
    }
    auto* grid = qobject_cast<QGridLayout*>(
        dialog.findChild<QWidget*>(QStringLiteral("contentFrame"))->layout());
    for (int row = 0; row < grid->rowCount(); ++row) {
        QList<QLabel*> labels;
        QLayoutItem* previous = nullptr;
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            // The grid returns the same item for every cell it spans. Without the comparison a
            // label two columns wide would appear twice in its row.
            if (item != nullptr && item != previous)
                collectLabels(item, labels);
            previous = item;
        }
        QStringList texts;
        for (const QLabel* label : qAsConst(labels)) {
            // Asks whether the label or a parent below the dialog was hidden, independent of
            // whether the dialog itself is on screen. This is how the labels of a hidden section
            // drop out.
            if (label->isVisibleTo(&dialog))
                texts.append(label->text());
        }
        // Grid rows that are empty or entirely hidden leave no entry, so the row lists hold only
        // what a user would see.
        if (!texts.isEmpty())
            seen.rows.append(texts);
    }
    return seen;
}

// The counterpart of seenOn(): it fills the same structure from the content, with labels in the
// same enum order, so the two can be compared field by field.
Seen seenIn(const DialogContent& content)
{
    Seen seen;
    seen.title = content.title();
    for (std::size_t index = 0; index < DialogLabelCount; ++index)
        seen.labels.append(content.text(static_cast<DialogLabel>(index)));
    seen.rows = content.rows();
    return seen;
}

// Labels are compared one at a time so that a failure names the label and quotes both texts. A
// failed check returns from this function only, which is why the tests call it as their last step.
void compare(const Seen& content, const Seen& dialog)
{
    QCOMPARE(content.title, dialog.title);
    for (std::size_t index = 0; index < DialogLabelCount; ++index) {
        const int at = static_cast<int>(index);
        QVERIFY2(
            content.labels.at(at) == dialog.labels.at(at),
            qPrintable(QStringLiteral("%1: \"%2\" where the dialog shows \"%3\"")
                           .arg(QLatin1String(infoOf(static_cast<DialogLabel>(index)).objectName),
                                content.labels.at(at), dialog.labels.at(at))));
    }
    QCOMPARE(content.rows, dialog.rows);
}

// The values index languageTags, so the two must keep the same order.
enum class Language
{
    Untranslated,
    Translated
};

// Every text the dialog looks up, translated into something no other
// lookup gives: a lookup in the wrong context would show.
std::unique_ptr<MapTranslator> translatorFor(Language language)
{
    // Left empty for the untranslated run: every lookup then gives a null string, and Qt falls
    // back to the source text.
    auto translator = std::make_unique<MapTranslator>();
    if (language == Language::Untranslated)
        return translator;
    for (std::size_t index = 0; index < DialogLabelCount; ++index) {
        const char* text = infoOf(static_cast<DialogLabel>(index)).fixedText;
        // The source text stays readable inside the marks: "Codec:" becomes "«Codec:»", so a
        // failure shows at once which text was looked up.
        translator->add("FileInfoDialog", text, QStringLiteral("«%1»").arg(QLatin1String(text)));
    }
    // Qt would take an odd "[*]" for its mark of unsaved changes.
    translator->add("FileInfoDialog", "File information", QStringLiteral("Datei [*]info"));
    // The translation keeps "%1" for the number to be filled in. This text and the next are
    // registered under contexts of their own, so a lookup under "FileInfoDialog" would not find
    // them.
    translator->add("Zentiq::Gui::FileInfoDialog", "%1 sec", QStringLiteral("%1 Sek."));
    translator->add("Zentiq::Util", "Unknown", QStringLiteral("unbekannt"));
    return translator;
}

const char* const languageTags[] = {"untranslated", "translated"};

// Takes the value as qint64, so an int literal such as 1920 is widened here before a Property
// constructor is chosen.
Property number(const std::string& key, qint64 value)
{
    return Property(key, value);
}

using Streams = std::vector<Property>;

} // namespace

// Lets QTest store these types in data columns and QFETCH read them back. The macro has to stand
// at global scope, after the namespace that defines the types.
Q_DECLARE_METATYPE(Calls)
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(Streams)

class TestDialogContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void afterSetters_data();
    void afterSetters();
    void afterShow_data();
    void afterShow();
    void durationContextIsTheDialogs();

private:
    // Kept in the fixture rather than in the test function: when a check fails and the test
    // returns early, cleanup() can still remove the translator.
    std::unique_ptr<MapTranslator> translator;
};

void TestDialogContent::init()
{
    using Zentiq::Core::LocalizationCatalogue::Insert;
    // Filled again before every row because cleanup() clears the domain. The keys are the codec
    // and format names the cases pass in, so "h264" has a display text while
    // "unknown-to-the-catalogue" has none.
    const std::string domain = Zentiq::Core::CoreDomain;
    Insert(domain, "h264", "H.264 / AVC");
    Insert(domain, "aac", "AAC");
    Insert(domain, "mp4", "MPEG-4 Part 14");
    // The catalogue's text ends at its first zero byte.
    Insert(domain, "cut", std::string("before\0after", 12));
}

void TestDialogContent::cleanup()
{
    Zentiq::Core::LocalizationCatalogue::Clear(Zentiq::Core::CoreDomain);
    // Null in a test that installs no translator. Otherwise it is removed from the application
    // before it is destroyed.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
    // Checks that no test leaves a dialog behind, including the one FileInfoDialog::Show() makes
    // for itself.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Each case is a file name and a function that makes the setter calls. No expected texts are
// listed, because the dialog itself is the reference.
void TestDialogContent::afterSetters_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Calls>("calls");
    QTest::addColumn<Language>("language");

    struct Case
    {
        const char* tag;
        QString fileName;
        Calls calls;
    };
    const Case cases[] = {
        {"nothing set", QStringLiteral("clip.mp4"), [](Setters&) {}},
        {"every setter", QStringLiteral("clip.mp4"),
         [](Setters& s) {
             s.setFileFormatName(QStringLiteral("mp4"));
             s.setVideoCodecName(QStringLiteral("h264"));
             // 1440 by 1080 reduces to 4:3, while the next call says 16:9. The "shape after ratio
             // wins" case makes the same two calls the other way round, so a side that ignored
             // their order would differ in one of the cases.
             s.setVideoGeometry(QSize(1440, 1080));
             s.setVideoAspectRatio(QSize(16, 9));
             s.setVideoDuration(QTime(1, 30, 0));
             s.setVideoBitRate(4500000);
             // About 29.97, a rate that is no whole number, so both sides must also round and
             // format it alike.
             s.setVideoFrameRate(30000.0 / 1001.0);
             s.setAudioCodecName(QStringLiteral("aac"));
             s.setAudioChannelCount(6);
             s.setAudioBitRate(128000);
             // One millisecond short of a minute: rounding would give 60 seconds where cutting off
             // gives 59.
             s.setAudioDuration(QTime(0, 0, 59, 999));
             s.setAudioSampleRate(44100);
         }},
        {"audio codec alone reveals audio", QStringLiteral("a.mka"),
         [](Setters& s) {
             // Only the audio codec is named. The frame size set next belongs to the video
             // section, whose codec is never set here.
             s.setAudioCodecName(QStringLiteral("aac"));
             s.setVideoGeometry(QSize(640, 480));
         }},
        {"video values without codec stay hidden", QStringLiteral("v.mp4"),
         [](Setters& s) {
             s.setVideoGeometry(QSize(640, 480));
             s.setVideoFrameRate(25.0);
         }},
        {"shape after ratio wins", QStringLiteral("v.mp4"),
         [](Setters& s) {
             s.setVideoCodecName(QStringLiteral("h264"));
             s.setVideoAspectRatio(QSize(16, 9));
             s.setVideoGeometry(QSize(1440, 1080));
         }},
        {"frame with no area keeps the ratio", QStringLiteral("v.mp4"),
         [](Setters& s) {
             // The setter is called, but with a null name, which is a different case from never
             // calling it.
             s.setVideoCodecName(QString());
             s.setVideoAspectRatio(QSize(4, 3));
             // A width of zero gives no ratio to derive from the frame, while 4:3 has already been
             // set.
             s.setVideoGeometry(QSize(0, 1080));
         }},
        {"out-of-range numbers", QStringLiteral("v.mp4"),
         [](Setters& s) {
             s.setVideoCodecName(QStringLiteral("unknown-to-the-catalogue"));
             // Values that describe nothing: a negative frame, a default-constructed QSize and
             // QTime, which are both invalid, and rates that are zero or negative. Both sides must
             // fall back to the same texts.
             s.setVideoGeometry(QSize(-1, -1));
             s.setVideoAspectRatio(QSize());
             s.setVideoDuration(QTime());
             s.setVideoBitRate(-5);
             s.setVideoFrameRate(0.0);
             // The catalogue text for this name holds a zero byte after "before", so a side that
             // used the whole string would differ.
             s.setAudioCodecName(QStringLiteral("cut"));
             s.setAudioChannelCount(-1);
             s.setAudioBitRate(0);
             s.setAudioSampleRate(-44100);
         }},
        {"last call wins", QStringLiteral("v.mp4"),
         [](Setters& s) {
             // The second value of each pair differs from the first, so a side that kept the first
             // one would be noticed.
             s.setAudioCodecName(QStringLiteral("aac"));
             s.setAudioCodecName(QStringLiteral("h264"));
             s.setAudioChannelCount(2);
             s.setAudioChannelCount(1);
         }},
        {"empty file name", QString(), [](Setters&) {}},
        {"unsaved-changes marks in the file name", QStringLiteral("draft[*] [*][*]x[*]"),
         [](Setters&) {}},
        {"markup and line breaks stay text", QStringLiteral("<b>bold</b>\tand\nmore.mp4"),
         [](Setters& s) { s.setFileFormatName(QStringLiteral("<i>rich</i>")); }},
    };
    for (const Case& c : cases) {
        // Every case runs in both languages, under tags such as "every setter, translated".
        for (const Language language : {Language::Untranslated, Language::Translated}) {
            QTest::addRow("%s, %s", c.tag, languageTags[static_cast<int>(language)])
                << c.fileName << c.calls << language;
        }
    }
}

void TestDialogContent::afterSetters()
{
    QFETCH(QString, fileName);
    QFETCH(Calls, calls);
    QFETCH(Language, language);
    // Installed before either side is built, so texts looked up during construction are translated
    // as well.
    translator = translatorFor(language);
    QCoreApplication::installTranslator(translator.get());

    FileInfoDialog dialog(fileName, nullptr);
    SettersOf<FileInfoDialog> onDialog(dialog);
    calls(onDialog);
    dialog.show();
    // seenOn() needs the native window, and its title is read as the shown window has it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Made from the same file name and given the same calls as the dialog, under the same
    // translator.
    DialogContent content(fileName);
    SettersOf<DialogContent> onContent(content);
    calls(onContent);

    compare(seenIn(content), seenOn(dialog));
}

void TestDialogContent::afterShow_data()
{
    QTest::addColumn<Streams>("streams");
    QTest::addColumn<Language>("language");

    // Durations are in microseconds, so this one is exactly 6 seconds. The audio stream below is
    // one microsecond shorter, and a side that rounded instead of cutting off would show 6 rather
    // than 5.
    const Property h264 = video(
        {Property(IFormatCodec::TAG_CODEC_ID, "h264"), number(IFormatCodecVideo::TAG_WIDTH, 1920),
         number(IFormatCodecVideo::TAG_HEIGHT, 1080), Property(IFormatCodecVideo::TAG_FPS, 25, 1),
         number(IFormatCodec::TAG_BITRATE, 8000000), number(MediaSourceInfo::DURATION, 6000000)});
    const Property aac = audio({Property(IFormatCodec::TAG_CODEC_ID, "aac"),
                                Property(IFormatCodecAudio::TAG_LAYOUT, "5.1"),
                                number(IFormatCodecAudio::TAG_SAMPLE_RATE, 48000),
                                number(IFormatCodec::TAG_BITRATE, 128000),
                                number(MediaSourceInfo::DURATION, 5999999)});
    // Everything a hostile file can make up: no size, a rate of 0/0, a
    // negative duration and one beyond a day, a layout no table has.
    const Property madeUp =
        video({Property(IFormatCodec::TAG_CODEC_ID, "cut"), number(IFormatCodecVideo::TAG_WIDTH, 0),
               number(IFormatCodecVideo::TAG_HEIGHT, -3),
               Property(IFormatCodecVideo::TAG_FPS, 0, 0), number(MediaSourceInfo::DURATION, -1)});
    // 86400 seconds of 1000000 microseconds are exactly one day, just past 23:59:59.999, the
    // latest time a QTime can hold. This stream has no codec property either.
    const Property madeUpAudio = audio({Property(IFormatCodecAudio::TAG_LAYOUT, "no such layout"),
                                        number(MediaSourceInfo::DURATION, 86400LL * 1000000)});
    // A stream that is neither video nor audio, for the cases where such streams have to be passed
    // over.
    const Property subtitles(std::string("subtitle"));

    struct Case
    {
        const char* tag;
        Streams streams;
    };
    // In the row with two of each kind, the first audio stream is the ordinary one but the first
    // video stream is the made-up one. Picking the last stream instead of the first would change
    // both sections, so the two sides must agree on which stream they use.
    const Case cases[] = {
        {"video and audio", {h264, aac}},
        {"audio before video, two of each", {aac, madeUpAudio, madeUp, h264}},
        {"no streams", {}},
        {"neither kind", {subtitles}},
        {"made-up values", {subtitles, madeUp, madeUpAudio}},
    };
    for (const Case& c : cases) {
        for (const Language language : {Language::Untranslated, Language::Translated}) {
            QTest::addRow("%s, %s", c.tag, languageTags[static_cast<int>(language)])
                << c.streams << language;
        }
    }
}

void TestDialogContent::afterShow()
{
    QFETCH(Streams, streams);
    QFETCH(Language, language);
    translator = translatorFor(language);
    QCoreApplication::installTranslator(translator.get());

    // The mark makes the title take part in the comparison: the window shows this name as
    // "clip.mp4".
    const QString fileName = QStringLiteral("clip[*].mp4");
    const auto source = MediaSourceInfo::Create("mp4", streams);
    Seen onDialog;
    ZentiqTest::ModalCloser closer;
    // Show() builds its own dialog and returns only once that is finished, so the widgets have to
    // be read from inside the callback. Seen holds copies of the texts and stays valid after the
    // dialog is gone.
    closer.start<FileInfoDialog>([&](QWidget& dialog) {
        onDialog = seenOn(static_cast<QDialog&>(dialog));
        // Ends the dialog so that Show() can return.
        static_cast<QDialog&>(dialog).accept();
    });
    FileInfoDialog::Show(fileName, source, nullptr);
    // Checked before comparing: had the callback not run, onDialog would have no labels and
    // compare() would index an empty list.
    QVERIFY(closer.done());

    compare(seenIn(DialogContent::of(fileName, *source)), onDialog);
}

// The content looks up "%1 sec" under DialogContext and the dialog under its class name. If the
// class were renamed or moved to another namespace without changing the constant, the two would
// ask for different translations. QLatin1String makes this a comparison of the characters, not of
// two pointers.
void TestDialogContent::durationContextIsTheDialogs()
{
    // The dialog's tr() looks up in its class name; the texts do not use tr().
    QCOMPARE(QLatin1String(FileInfoDialog::staticMetaObject.className()),
             QLatin1String(Zentiq::Gui::DialogTexts::DialogContext));
}

QTEST_MAIN(TestDialogContent)
#include "tst_dialogcontent.moc"

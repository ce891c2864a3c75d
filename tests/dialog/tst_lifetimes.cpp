// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What the dialog takes it gives back: references to the description on every
// way out of Show, exceptions included, and everything a dialog builds once it
// is gone, a thousand times over.
#include <descriptions.h>
#include <dialogvalues.h>
#include <modalcloser.h>

#include <zentiq/gui/FileInfoDialog.h>

#include <zentiq/core/refcountable.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QSize>
#include <QTest>
#include <QTime>

#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZENTIQ_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTIQ_LEAK_CHECKS 1
#endif
#endif
#ifdef ZENTIQ_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

using namespace ZentiqTest::Descriptions;
using Zentiq::IRefCountable;
using Zentiq::Gui::FileInfoDialog;

namespace {

std::vector<Property> videoAndAudio()
{
    return {video({{IFormatCodec::TAG_CODEC_ID, "h264"},
                   {IFormatCodec::TAG_BITRATE, qint64(64000)},
                   {MediaSourceInfo::DURATION, qint64(2000000)},
                   {IFormatCodecVideo::TAG_WIDTH, qint64(320)},
                   {IFormatCodecVideo::TAG_HEIGHT, qint64(240)},
                   {IFormatCodecVideo::TAG_FPS, qint64(25), qint64(1)}}),
            audio({{IFormatCodec::TAG_CODEC_ID, "aac"},
                   {IFormatCodec::TAG_BITRATE, qint64(64000)},
                   {MediaSourceInfo::DURATION, qint64(2000000)},
                   {IFormatCodecAudio::TAG_LAYOUT, "stereo"},
                   {IFormatCodecAudio::TAG_SAMPLE_RATE, qint64(48000)}})};
}

enum class Failing
{
    FormatId,
    StreamCount,
    FirstStream,
    SecondStream
};

// A description whose reads fail the way a companion library's may: by throwing.
class ThrowingSource : public MediaSourceInfo
{
public:
    static boost::intrusive_ptr<ThrowingSource> Create(Failing failing)
    {
        return new ThrowingSource(failing);
    }

    std::string GetFormatId() const override
    {
        fail(Failing::FormatId);
        return MediaSourceInfo::GetFormatId();
    }
    unsigned int GetStreamCount() const override
    {
        fail(Failing::StreamCount);
        return MediaSourceInfo::GetStreamCount();
    }
    const Property& GetStreamCodecInfo(unsigned int index) const override
    {
        fail(index == 0 ? Failing::FirstStream : Failing::SecondStream);
        return MediaSourceInfo::GetStreamCodecInfo(index);
    }

private:
    explicit ThrowingSource(Failing failing)
        : MediaSourceInfo("mp4", videoAndAudio()),
          failing(failing)
    {}
    ~ThrowingSource() override = default;

    void fail(Failing call) const
    {
        if (call == failing)
            throw std::runtime_error("description unreadable");
    }

    Failing failing;
};

// Rejects every dialog once its modal loop runs, so Show returns by itself.
class Dismisser : public QObject
{
public:
    int dismissed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow()) {
            ++dismissed;
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

void fillEverything(FileInfoDialog& dialog, int round)
{
    ZentiqTest::fillDialog(dialog, {QStringLiteral("mp4"),
                                    {QStringLiteral("h264"), QSize(320 + round, 240), QSize(4, 3),
                                     QTime(0, 0, round % 60), 61000 + round, 25.0},
                                    {QStringLiteral("aac"), 2, 64000, QTime(0, 0, 2), 48000}});
}

} // namespace

Q_DECLARE_METATYPE(Failing)

// Who takes the running dialog away from Show while its modal loop runs.
enum class Taker
{
    ParentDeleted,
    ParentDeletedLater,
    DialogDeleted,
    DialogDeletedLater
};

Q_DECLARE_METATYPE(Taker)

class TestLifetimes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void exceptionFromTheDescription_data();
    void exceptionFromTheDescription();
    void ownerGoesFirst_data();
    void ownerGoesFirst();
    void thousandDialogs();
    void thousandShows();
};

void TestLifetimes::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
}

void TestLifetimes::exceptionFromTheDescription_data()
{
    QTest::addColumn<Failing>("failing");

    QTest::newRow("format id") << Failing::FormatId;
    QTest::newRow("stream count") << Failing::StreamCount;
    QTest::newRow("first stream") << Failing::FirstStream;
    // By then the video section is filled.
    QTest::newRow("second stream") << Failing::SecondStream;
}

void TestLifetimes::exceptionFromTheDescription()
{
    QFETCH(Failing, failing);

    QWidget parent;
    boost::intrusive_ptr<const MediaSourceInfo> info = ThrowingSource::Create(failing);
    const long references = info->RefCount();

    // The exception reaches the caller, and the dialog built so far is gone.
    QVERIFY_EXCEPTION_THROWN(FileInfoDialog::Show(QStringLiteral("clip.mp4"), info, &parent),
                             std::runtime_error);
    QCOMPARE(info->RefCount(), references);
    QVERIFY(parent.findChildren<QDialog*>().isEmpty());
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&parent});
    info.reset();
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
}

void TestLifetimes::ownerGoesFirst_data()
{
    QTest::addColumn<Taker>("taker");

    QTest::newRow("parent deleted") << Taker::ParentDeleted;
    QTest::newRow("parent's deleteLater") << Taker::ParentDeletedLater;
    QTest::newRow("dialog deleted") << Taker::DialogDeleted;
    QTest::newRow("dialog's deleteLater") << Taker::DialogDeletedLater;
}

// A host may delete the dialog's parent, or the dialog, while Show's modal
// loop runs. Show returns, and nothing is deleted twice: under the sanitizers
// a second deletion is reported, in a release build it aborts.
void TestLifetimes::ownerGoesFirst()
{
    QFETCH(Taker, taker);

    QPointer<QWidget> parent = new QWidget;
    boost::intrusive_ptr<const MediaSourceInfo> info =
        MediaSourceInfo::Create("mp4", videoAndAudio());
    const long references = info->RefCount();
    ZentiqTest::ModalCloser closer;
    closer.start<FileInfoDialog>([&](QWidget& shown) {
        switch (taker) {
        case Taker::ParentDeleted:
            delete parent.data();
            break;
        case Taker::ParentDeletedLater:
            parent->deleteLater();
            break;
        case Taker::DialogDeleted:
            delete &shown;
            break;
        case Taker::DialogDeletedLater:
            shown.deleteLater();
            break;
        }
    });
    FileInfoDialog::Show(QStringLiteral("clip.mp4"), info, parent);

    QVERIFY(closer.done());
    QVERIFY(!closer.window());
    QCOMPARE(info->RefCount(), references);
    // The parent goes only when it was meant to.
    const bool parentTaken = taker == Taker::ParentDeleted || taker == Taker::ParentDeletedLater;
    QCOMPARE(parent.isNull(), parentTaken);
    if (!parentTaken) {
        QVERIFY(parent->findChildren<QDialog*>().isEmpty());
        delete parent.data();
    }
    info.reset();
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
}

void TestLifetimes::thousandDialogs()
{
    QWidget parent;
    std::vector<QPointer<QObject>> built;
    for (int round = 0; round < 1000; ++round) {
        auto* dialog = new FileInfoDialog(QStringLiteral("clip-%1.mp4").arg(round),
                                          round % 2 ? &parent : nullptr);
        fillEverything(*dialog, round);
        dialog->show();
        // Every object of the first and the last dialog is watched going away.
        if (round == 0 || round == 999) {
            for (QObject* object : dialog->findChildren<QObject*>())
                built.emplace_back(object);
        }
        delete dialog;
    }
    QVERIFY(built.size() > 30);
    for (const QPointer<QObject>& object : built)
        QVERIFY(object.isNull());
    QVERIFY(parent.children().isEmpty());
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{&parent});
#ifdef ZENTIQ_LEAK_CHECKS
    // Memory nothing points to any more, found now rather than at exit, so it
    // is this test that fails.
    QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
}

void TestLifetimes::thousandShows()
{
    Dismisser dismisser;
    qApp->installEventFilter(&dismisser);
    boost::intrusive_ptr<const MediaSourceInfo> info =
        MediaSourceInfo::Create("mp4", videoAndAudio());
    const long references = info->RefCount();
    for (int round = 0; round < 1000; ++round)
        FileInfoDialog::Show(QStringLiteral("clip.mp4"), info, nullptr);
    qApp->removeEventFilter(&dismisser);

    QCOMPARE(dismisser.dismissed, 1000);
    QCOMPARE(info->RefCount(), references);
    info.reset();
    QCOMPARE(IRefCountable::LiveInstances(), 0L);
#ifdef ZENTIQ_LEAK_CHECKS
    QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
}

QTEST_MAIN(TestLifetimes)
#include "tst_lifetimes.moc"

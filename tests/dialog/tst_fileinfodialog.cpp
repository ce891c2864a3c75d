// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog as a window: title, fixed texts and their translation, which
// sections show, its size and flags, how it closes, and what moc makes of it.
#include "maptranslator.h"

#include <dialogwidgets.h>
#include <modalcloser.h>

#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using Zentiq::Gui::FileInfoDialog;

namespace {

// Finds the label by object name at any depth below the dialog. The result of findChild() is used
// without a null check, so name has to belong to an existing QLabel.
QString text(const QWidget& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(name)->text();
}

// Runs exec() with action applied to the dialog as soon as it is up.
int execWith(QDialog& dialog, const std::function<void(QWidget&)>& action)
{
    // exec() does not return until the dialog is closed, so the action has to be handed over
    // before the call. Each action passed in below ends in a close: a click on OK, a key or
    // close().
    ZentiqTest::ModalCloser closer;
    closer.start<FileInfoDialog>(action);
    const int result = dialog.exec();
    // QVERIFY leaves the enclosing function with a plain return, which an int function cannot
    // have. The lambda gives it a void function to leave: a failure is recorded and result is
    // still returned.
    [&] { QVERIFY(closer.done()); }();
    return result;
}

// Counts the calls that reach the virtual accept(), which the dialog's result code alone cannot
// show. It has no Q_OBJECT, so its metaobject is still that of FileInfoDialog, and a search by
// that class finds it.
class AcceptCountingDialog : public FileInfoDialog
{
public:
    using FileInfoDialog::FileInfoDialog;
    void accept() override
    {
        // The base call below has to stay: it is what ends exec() with Accepted. Counting alone
        // would leave the dialog open.
        ++accepted;
        FileInfoDialog::accept();
    }
    int accepted = 0;
};

} // namespace

class TestFileInfoDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void title_data();
    void title();
    void fixedTexts_data();
    void fixedTexts();
    void translationContexts();
    void sections_data();
    void sections();
    void flagRaisedWhileShownTakesEffectAtNextShow();
    void fixedSizeFitsVisibleRows();
    void windowFlags();
    void placedOverParent();
    void okAcceptsThroughVirtualAccept();
    void keysAndCloseButton_data();
    void keysAndCloseButton();
    void classNameCastAndTrContext();
};

void TestFileInfoDialog::cleanup()
{
    // Qt Test calls this after every test function and every data row. The dialogs are locals and
    // are gone by then, so a widget still listed here has outlived its test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFileInfoDialog::title_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "clip.mp4"
                           << "clip.mp4 - File information";
    // An empty name is not special: the separator stays, with nothing before it.
    QTest::newRow("empty") << ""
                           << " - File information";
    // The name is not trimmed. Its two trailing spaces and the one that opens " - " make three in
    // a row in the expected title.
    QTest::newRow("spaces kept") << "  a b  "
                                 << "  a b   - File information";
    QTest::newRow("markup kept") << "<b>x</b>.mkv"
                                 << "<b>x</b>.mkv - File information";
    QTest::newRow("non-ASCII") << "Größe 日本.webm"
                               << "Größe 日本.webm - File information";
}

void TestFileInfoDialog::title()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    FileInfoDialog dialog(fileName, nullptr);
    QCOMPARE(dialog.windowTitle(), expected);
}

void TestFileInfoDialog::fixedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const char* const captions[][2] = {
        {"fileFormatLabel", "File Format:"},   {"videoTitleLabel", "Video stream"},
        {"videoCodecLabel", "Codec:"},         {"frameSizeLabel", "Width x Height:"},
        {"aspectRatioLabel", "Aspect Ratio:"}, {"videoDurationLabel", "Duration:"},
        {"videoBitRateLabel", "Bitrate:"},     {"frameRateLabel", "Frame Rate:"},
        {"audioTitleLabel", "Audio stream"},   {"audioCodecLabel", "Codec:"},
        {"audioChannelsLabel", "Channels:"},   {"audioBitRateLabel", "Bitrate:"},
        {"audioDurationLabel", "Duration:"},   {"sampleRateLabel", "Sample Rate:"},
    };
    // The object name serves as row name and as data, so a failing row says which label is wrong.
    for (const auto& caption : captions)
        QTest::newRow(caption[0]) << caption[0] << caption[1];
    // The value labels come from the shared widget table. No setter is called in this test, so
    // each has to show the placeholder from construction.
    for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets) {
        if (widget.isValue())
            QTest::newRow(widget.name) << widget.name << "Unknown";
    }
}

void TestFileInfoDialog::fixedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    // toLatin1() makes a temporary that lives until the end of the full expression, long enough
    // for the lookup by const char*.
    QCOMPARE(text(dialog, name.toLatin1()), expected);
}

void TestFileInfoDialog::translationContexts()
{
    MapTranslator translator;
    // Two contexts are in play: the fixed texts are looked up under the bare class name, the "%1
    // sec" of the durations under the qualified one. Existing translations depend on this split.
    translator.add("FileInfoDialog", "File information", "Informations sur le fichier");
    translator.add("FileInfoDialog", "Codec:", "Codec :");
    translator.add("FileInfoDialog", "Unknown", "Inconnu");
    // Filed under the other context: must not be used.
    translator.add("Zentiq::Gui::FileInfoDialog", "Bitrate:", "WRONG CONTEXT");
    // The same source text is filed under both contexts, so a lookup in the wrong one shows up as
    // "WRONG CONTEXT 90" instead of "90 s".
    translator.add("FileInfoDialog", "%1 sec", "WRONG CONTEXT %1");
    translator.add("Zentiq::Gui::FileInfoDialog", "%1 sec", "%1 s");
    QVERIFY(QCoreApplication::installTranslator(&translator));

    // Construction and both duration setters have to run while the translator is installed,
    // because that is when the texts are looked up. The labels keep them after it is removed.
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.setVideoDuration(QTime(0, 1, 30));
    dialog.setAudioDuration(QTime(1, 0));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("clip.mp4 - Informations sur le fichier"));
    QCOMPARE(text(dialog, "videoCodecLabel"), QStringLiteral("Codec :"));
    QCOMPARE(text(dialog, "audioCodecLabel"), QStringLiteral("Codec :"));
    QCOMPARE(text(dialog, "sampleRateValue"), QStringLiteral("Inconnu"));
    // The only entry for this caption is in the other context. The translator then returns a null
    // string, for which Qt falls back to the source text.
    QCOMPARE(text(dialog, "videoBitRateLabel"), QStringLiteral("Bitrate:"));
    // 1 min 30 s is 90 seconds, and the full hour below is 3600.
    QCOMPARE(text(dialog, "videoDurationValue"), QStringLiteral("90 s"));
    QCOMPARE(text(dialog, "audioDurationValue"), QStringLiteral("3600 s"));
}

void TestFileInfoDialog::sections_data()
{
    QTest::addColumn<bool>("videoCodec");
    QTest::addColumn<bool>("audioCodec");
    QTest::addColumn<bool>("otherSetters");

    // The columns vary apart from each other to show that a codec name alone brings up its
    // section. The last two rows set the other values without the matching codec, and the section
    // has to stay hidden.
    QTest::newRow("nothing set") << false << false << false;
    QTest::newRow("video codec") << true << false << false;
    QTest::newRow("audio codec") << false << true << false;
    QTest::newRow("both codecs") << true << true << true;
    QTest::newRow("values without codecs") << false << false << true;
    QTest::newRow("audio codec, video values") << false << true << true;
}

void TestFileInfoDialog::sections()
{
    QFETCH(bool, videoCodec);
    QFETCH(bool, audioCodec);
    QFETCH(bool, otherSetters);

    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    if (videoCodec)
        dialog.setVideoCodecName(QStringLiteral("h264"));
    if (audioCodec)
        dialog.setAudioCodecName(QStringLiteral("aac"));
    if (otherSetters) {
        dialog.setVideoGeometry(QSize(1920, 1080));
        dialog.setVideoFrameRate(25);
        dialog.setVideoDuration(QTime(0, 1));
        dialog.setVideoBitRate(4000000);
        dialog.setAudioChannelCount(2);
        dialog.setAudioSampleRate(48000);
    }
    // isVisible() is false for any child of a window that is not shown, so the dialog has to be up
    // before the rows are checked.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets) {
        // Widgets of neither stream group, such as the file format row, have to show in every
        // case.
        const bool shown = widget.group == ZentiqTest::Group::Video   ? videoCodec
                           : widget.group == ZentiqTest::Group::Audio ? audioCodec
                                                                      : true;
        QVERIFY2(dialog.findChild<QWidget*>(widget.name)->isVisible() == shown, widget.name);
    }
}

// A setter writes its text at once, but the section's visibility is settled when the dialog is
// shown. A caller therefore sets the codec names before show() or exec().
void TestFileInfoDialog::flagRaisedWhileShownTakesEffectAtNextShow()
{
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    dialog.show();
    dialog.setVideoCodecName(QStringLiteral("h264"));
    QCOMPARE(text(dialog, "videoCodecValue"), QStringLiteral("h264"));
    // isHidden() asks about the widget's own state, so it would hold even if the parent were
    // hidden too.
    QVERIFY(dialog.findChild<QWidget*>("videoCodecValue")->isHidden());
    // show() on a visible window does nothing, so the dialog has to be hidden first for the second
    // show() to count.
    dialog.hide();
    dialog.show();
    QVERIFY(dialog.findChild<QWidget*>("videoCodecValue")->isVisible());
}

void TestFileInfoDialog::fixedSizeFitsVisibleRows()
{
    // Each combination gets a new dialog, so no size is carried over from the one before.
    const auto shownSize = [](bool video, bool audio) {
        FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
        if (video)
            dialog.setVideoCodecName(QStringLiteral("h264"));
        if (audio)
            dialog.setAudioCodecName(QStringLiteral("aac"));
        dialog.show();
        // The inner lambda returns void, as QCOMPARE needs, while the outer one returns a QSize.
        // Equal minimum, maximum and current size mean that the user cannot resize the window.
        [&] {
            QCOMPARE(dialog.minimumSize(), dialog.size());
            QCOMPARE(dialog.maximumSize(), dialog.size());
            // adjustSize() gives a window with stretch at least 200 x 100.
            QCOMPARE(dialog.size(), dialog.sizeHint().expandedTo(QSize(200, 100)));
        }();
        return dialog.size();
    };
    const QSize none = shownSize(false, false);
    const QSize video = shownSize(true, false);
    const QSize audio = shownSize(false, true);
    const QSize both = shownSize(true, true);
    QVERIFY(none.height() < audio.height());
    QVERIFY(audio.height() < video.height()); // five rows against six
    QVERIFY(video.height() < both.height());
}

void TestFileInfoDialog::windowFlags()
{
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    // The dialogs here live on the stack and are read after exec(), so closing one must not delete
    // it.
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));
    // Modality is left to the caller: exec() makes the dialog modal, a plain show() does not.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

void TestFileInfoDialog::placedOverParent()
{
    QWidget parent;
    parent.setGeometry(200, 150, 900, 700);
    parent.show();
    FileInfoDialog dialog(QStringLiteral("clip.mp4"), &parent);
    dialog.show();
    const QPoint offset = dialog.frameGeometry().center() - parent.frameGeometry().center();
    // The sum of both distances may be 4 pixels, which leaves room for rounding of the centres: an
    // offset of 2,2 passes, 3,2 does not.
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
}

void TestFileInfoDialog::okAcceptsThroughVirtualAccept()
{
    AcceptCountingDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    const int result = execWith(dialog, [](QWidget& modal) {
        modal.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Exactly one call: zero would mean that OK bypasses the virtual function, two that the button
    // is connected twice.
    QCOMPARE(dialog.accepted, 1);
}

void TestFileInfoDialog::keysAndCloseButton_data()
{
    QTest::addColumn<int>("key"); // 0: the window's close button
    QTest::addColumn<int>("expected");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("close button") << 0 << int(QDialog::Rejected);
}

void TestFileInfoDialog::keysAndCloseButton()
{
    QFETCH(int, key);
    QFETCH(int, expected);

    AcceptCountingDialog dialog(QStringLiteral("clip.mp4"), nullptr);
    // Key 0 stands for no key and takes the close() path. The other rows send a real key press to
    // the dialog itself, not to the button.
    const int result = execWith(dialog, [key](QWidget& modal) {
        if (key == 0)
            modal.close();
        else
            QTest::keyClick(&modal, Qt::Key(key));
    });
    QCOMPARE(result, expected);
    // The rejecting rows must not pass through accept() at all, so the count has to be 0 there.
    QCOMPARE(dialog.accepted, expected == QDialog::Accepted ? 1 : 0);
    QVERIFY(!dialog.isVisible());
}

// What moc makes of the class: its qualified name, a cast that finds it, and
// tr() looking texts up under that name.
void TestFileInfoDialog::classNameCastAndTrContext()
{
    QCOMPARE(FileInfoDialog::staticMetaObject.className(), "Zentiq::Gui::FileInfoDialog");
    FileInfoDialog dialog(QString(), nullptr);
    QObject* object = &dialog;
    // qobject_cast goes by the metaobject, so it finds the class only if the class has its own
    // Q_OBJECT. The plain QDialog below shows that it does not match just any dialog.
    QCOMPARE(qobject_cast<FileInfoDialog*>(object), &dialog);
    QDialog plain;
    QCOMPARE(qobject_cast<FileInfoDialog*>(&plain), nullptr);

    MapTranslator translator;
    translator.add("Zentiq::Gui::FileInfoDialog", "%1 sec", "%1 Sek.");
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The -1 means no plural count, so %1 comes back unfilled and the comparison sees the bare
    // translation.
    const QString translated = FileInfoDialog::tr("%1 sec", nullptr, -1);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(translated, QStringLiteral("%1 Sek."));
}

// Creates the QApplication that widgets need before any test runs. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFileInfoDialog)
#include "tst_fileinfodialog.moc"

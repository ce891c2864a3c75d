// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog's widget tree: what exists, where it sits and how it is marked.
#include <dialogwidgets.h>

#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/widgetkit/stylehint.h>
#include <zentiq/widgetkit/zframe.h>
#include <zentiq/widgetkit/zgridlayout.h>
#include <zentiq/widgetkit/zhboxlayout.h>
#include <zentiq/widgetkit/zvboxlayout.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using Zentiq::Gui::FileInfoDialog;

// Checks the structure of a freshly built dialog. No test here shows it or calls a setter, so
// whatever is found comes from the constructor alone.
class TestFileInfoForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void widgets_data();
    void widgets();
    void everyWidgetIsNamed();
    void creationOrder();
    void layouts_data();
    void layouts();
    void dialogBox();
    void fileFormatBox();
    void gridRows_data();
    void gridRows();
    void oneOkButton();
    void styleHints();
    void valuesArePlainText();

private:
    // Owned by the fixture: init() builds it before each test function and data row, cleanup()
    // destroys it after.
    std::unique_ptr<FileInfoDialog> dialog;
};

void TestFileInfoForm::init()
{
    dialog = std::make_unique<FileInfoDialog>(QStringLiteral("clip.mp4"), nullptr);
}

void TestFileInfoForm::cleanup()
{
    // The dialog is itself a top-level widget, so it has to go before the check below, which would
    // otherwise always fail.
    dialog.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFileInfoForm::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName"); // empty: the dialog itself

    // One row for each entry of the shared table, so a widget added to the dialog has to be added
    // there too.
    for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets)
        QTest::newRow(widget.name) << widget.name << widget.className << widget.parentName;
}

void TestFileInfoForm::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);

    const auto found = dialog->findChildren<QWidget*>(name);
    // The search covers all depths, so a size of 1 also proves the name unique, on which the
    // findChild() calls by name rely. On an empty result the test returns here, before first() is
    // reached.
    QCOMPARE(found.size(), 1);
    QWidget* widget = found.first();
    // The class name comes from the metaobject. A subclass without Q_OBJECT would report the name
    // of its base.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QWidget* expectedParent =
        parentName.isEmpty() ? dialog.get() : dialog->findChild<QWidget*>(parentName);
    QCOMPARE(widget->parentWidget(), expectedParent);
}

void TestFileInfoForm::everyWidgetIsNamed()
{
    // 29 named widgets and the button box's own OK button, nothing else.
    int named = 0;
    // The dialog itself is not among its children and is not counted. An unnamed widget other than
    // the OK button fails at once, so a new widget needs a name, a table entry and a new count
    // below.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty())
            QCOMPARE(widget, dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        else
            ++named;
    }
    QCOMPARE(named, 29);
}

void TestFileInfoForm::creationOrder()
{
    // Qt lists children in the order they were given their parent.
    QStringList created;
    // The search goes depth first: a widget, then everything below it, then its next sibling. The
    // table has to be in that order. Calling raise() or lower() on a child would also change the
    // list.
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            created << widget->objectName();
    }
    QStringList expected;
    for (const ZentiqTest::DialogWidget& widget : ZentiqTest::dialogWidgets)
        expected << QLatin1String(widget.name);
    // Comparing whole lists catches a missing or extra widget as well as a swapped pair.
    QCOMPARE(created, expected);
}

void TestFileInfoForm::layouts_data()
{
    QTest::addColumn<QString>("host"); // empty: the dialog
    QTest::addColumn<QString>("className");

    QTest::newRow("dialog") << ""
                            << "ZVBoxLayout";
    QTest::newRow("contentFrame") << "contentFrame"
                                  << "ZGridLayout";
    QTest::newRow("fileFormatFrame") << "fileFormatFrame"
                                     << "ZHBoxLayout";
}

void TestFileInfoForm::layouts()
{
    QFETCH(QString, host);
    QFETCH(QString, className);

    QWidget* widget = host.isEmpty() ? dialog.get() : dialog->findChild<QWidget*>(host);
    QLayout* layout = widget->layout();
    QVERIFY(layout);
    QCOMPARE(QString::fromLatin1(layout->metaObject()->className()), className);
    // Margins and spacing that are not set come from the style and differ between platforms, so
    // zeros here mean that they were set.
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->spacing(), 0);
    // A grid keeps two spacings, and its spacing() gives a single value only when both agree. Each
    // is checked on its own.
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        QCOMPARE(grid->horizontalSpacing(), 0);
        QCOMPARE(grid->verticalSpacing(), 0);
    }
}

void TestFileInfoForm::dialogBox()
{
    QLayout* box = dialog->layout();
    // The count makes sure that nothing, not even a spacer, sits beside the frame and the button
    // box. Item order is top to bottom.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemAt(0)->widget(), dialog->findChild<QWidget*>("contentFrame"));
    QCOMPARE(box->itemAt(1)->widget(), dialog->findChild<QWidget*>("buttonBox"));
}

void TestFileInfoForm::fileFormatBox()
{
    auto* box = qobject_cast<QBoxLayout*>(dialog->findChild<QWidget*>("fileFormatFrame")->layout());
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemAt(0)->widget(), dialog->findChild<QWidget*>("fileFormatLabel"));
    QCOMPARE(box->itemAt(1)->widget(), dialog->findChild<QWidget*>("fileFormatValue"));
    // The third item is a stretch and not a widget. It takes all surplus width, so caption and
    // value stay together at the leading edge.
    QVERIFY(box->itemAt(2)->spacerItem());
    QCOMPARE(box->stretch(2), 1);
}

void TestFileInfoForm::gridRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second"); // empty: the first spans the row

    // The 14 rows are one for the file format, seven for video (a title and six values) and six
    // for audio (a title and five values). Rows 0, 1 and 8 hold a single widget.
    QTest::newRow("file format") << 0 << "fileFormatFrame"
                                 << "";
    QTest::newRow("video title") << 1 << "videoTitleLabel"
                                 << "";
    QTest::newRow("video codec") << 2 << "videoCodecLabel"
                                 << "videoCodecValue";
    QTest::newRow("frame size") << 3 << "frameSizeLabel"
                                << "frameSizeValue";
    QTest::newRow("aspect ratio") << 4 << "aspectRatioLabel"
                                  << "aspectRatioValue";
    QTest::newRow("frame rate under aspect ratio") << 5 << "frameRateLabel"
                                                   << "frameRateValue";
    QTest::newRow("video duration") << 6 << "videoDurationLabel"
                                    << "videoDurationValue";
    QTest::newRow("video bitrate") << 7 << "videoBitRateLabel"
                                   << "videoBitRateValue";
    QTest::newRow("audio title") << 8 << "audioTitleLabel"
                                 << "";
    QTest::newRow("audio codec") << 9 << "audioCodecLabel"
                                 << "audioCodecValue";
    QTest::newRow("channels") << 10 << "audioChannelsLabel"
                              << "audioChannelsValue";
    QTest::newRow("sample rate under channels") << 11 << "sampleRateLabel"
                                                << "sampleRateValue";
    QTest::newRow("audio duration") << 12 << "audioDurationLabel"
                                    << "audioDurationValue";
    QTest::newRow("audio bitrate") << 13 << "audioBitRateLabel"
                                   << "audioBitRateValue";
}

void TestFileInfoForm::gridRows()
{
    QFETCH(int, row);
    QFETCH(QString, first);
    QFETCH(QString, second);

    auto* grid = qobject_cast<ZGridLayout*>(dialog->findChild<QWidget*>("contentFrame")->layout());
    // Checked again in every data row: a row added to the dialog fails here even if no entry above
    // names it.
    QCOMPARE(grid->addedRows(), 14);
    QLayoutItem* firstCell = grid->itemAtPosition(row, 0);
    // An empty cell gives a null item, and a cell with a spacer a null widget. Either ends the
    // test before the pointers are used.
    QVERIFY(firstCell && firstCell->widget());
    QCOMPARE(firstCell->widget()->objectName(), first);
    if (second.isEmpty()) {
        int r, c, rowSpan, columnSpan;
        // itemAtPosition() tells which item covers a cell but not how far it reaches, so the span
        // is asked for by the item's index.
        grid->getItemPosition(grid->indexOf(firstCell->widget()), &r, &c, &rowSpan, &columnSpan);
        // At least 2, not exactly 2, so the widget may also reach over a further column.
        QVERIFY2(columnSpan >= 2, "a single-widget row spans the caption and value columns");
    } else {
        QCOMPARE(grid->itemAtPosition(row, 1)->widget()->objectName(), second);
    }
}

void TestFileInfoForm::oneOkButton()
{
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    // standardButtons() leaves out custom buttons, while buttons() lists them all. Only both
    // checks together prove that OK is alone.
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok);
    QCOMPARE(box->buttons().first(), box->button(QDialogButtonBox::Ok));
}

void TestFileInfoForm::styleHints()
{
    QStringList titles;
    QList<QWidget*> activeButtons;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        const QStringList hints = Util::styleHints(widget);
        if (hints.contains("title"))
            titles << widget->objectName();
        if (hints.contains("activeButton"))
            activeButtons << widget;
        // A widget may carry one hint at most, so no widget is both a title and an active button.
        QVERIFY(hints.size() <= 1);
    }
    // Sorted so that the result does not depend on the order of the children; the expected list is
    // alphabetical for the same reason.
    titles.sort();
    QCOMPARE(titles, (QStringList{"audioTitleLabel", "videoTitleLabel"}));
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // The list has to hold this very button and no other, compared by pointer.
    QCOMPARE(activeButtons, QList<QWidget*>{ok});

    // The hints show: bold titles, captions not; OK is the default button.
    QVERIFY(dialog->findChild<QLabel*>("videoTitleLabel")->font().bold());
    // The counterpart to the bold title: without it, a bold font set on the whole dialog would
    // pass.
    QVERIFY(!dialog->findChild<QLabel*>("videoCodecLabel")->font().bold());
    QVERIFY(qobject_cast<QPushButton*>(ok)->isDefault());
}

void TestFileInfoForm::valuesArePlainText()
{
    // Covers captions and titles as well as values. QLabel's default is to guess the format from
    // the text, and a name with tags in it would then be drawn as markup.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestFileInfoForm)
#include "tst_fileinfoform.moc"

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/layoutcontroller.h>
#include <zentiq/widgetkit/stylehint.h>
#include <zentiq/widgetkit/widgetgroup.h>
#include <zentiq/widgetkit/zframe.h>
#include <zentiq/widgetkit/zgridlayout.h>
#include <zentiq/widgetkit/zhboxlayout.h>
#include <zentiq/widgetkit/zvboxlayout.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Checks the layouts, style hints and widget group of the kit on real widgets that are never
// shown. Each test builds its own small tree under a host on the stack, which deletes its children
// when the test ends. The tests then read the result back through the ordinary Qt calls, such as
// itemAt or isHidden, so they hold the kit to what Qt itself sees.
class TestWidgetKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoFillTakesChildrenInCreationOrder();
    void gridRows();
    void styleHints();
    void widgetGroup();
};

void TestWidgetKit::autoFillTakesChildrenInCreationOrder()
{
    QWidget host;
    auto* first = new QLabel(&host);
    auto* second = new QLabel(&host);
    auto* layout = new ZHBoxLayout(&host);
    QCOMPARE(host.layout(), layout);
    // Both calls hand back the layout, which is what lets them be chained. The two labels and the
    // stretch make the three items counted next.
    QCOMPARE(layout->autoFill()->addStretch(1), layout);
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), first);
    QCOMPARE(layout->itemAt(1)->widget(), second);
    QVERIFY(layout->itemAt(2)->spacerItem());
    QCOMPARE(layout->stretch(2), 1);
    // Widgets already in the box are not taken twice.
    layout->autoFill();
    QCOMPARE(layout->count(), 3);
}

void TestWidgetKit::gridRows()
{
    ZFrame frame(nullptr, {});
    auto* grid = new ZGridLayout(&frame);
    auto* title = new QLabel(&frame);
    auto* caption = new QLabel(&frame);
    auto* value = new QLabel(&frame);
    // The title's row is added while no row shows yet how many columns there are. Its span can be
    // judged only after the second row has brought two, hence the check for at least 2 below.
    grid->addRow({LayoutHelpers::GridItem(title, LayoutHelpers::Alignment::Default),
                  LayoutHelpers::GridItem(LayoutHelpers::CellModifier::SpanRemaining)},
                 0);
    grid->addRow({caption, value}, 0);
    // The stretch goes into row 2, after rows 0 and 1, and must not count as an added row.
    grid->addStretch(Qt::Horizontal | Qt::Vertical);

    QCOMPARE(grid->addedRows(), 2);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(title), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, 0);
    QCOMPARE(column, 0);
    QVERIFY(columnSpan >= 2);
    QCOMPARE(grid->itemAtPosition(1, 0)->widget(), caption);
    QCOMPARE(grid->itemAtPosition(1, 1)->widget(), value);
    // The caption column is kept apart from the values by the kit's gutter.
    QVERIFY(caption->contentsMargins().right() > 0);
    QCOMPARE(value->contentsMargins().right(), 0);
    QCOMPARE(grid->rowStretch(2), 1);
}

void TestWidgetKit::styleHints()
{
    QLabel title;
    QPushButton button;
    QLabel plain;
    Util::applyStyleHint(&title, QStringLiteral("title"));
    // Applied a second time on purpose: the hint must still be listed once.
    Util::applyStyleHint(&title, QStringLiteral("title"));
    Util::applyStyleHint(&button, QStringLiteral("activeButton"));

    QCOMPARE(Util::styleHints(&title), QStringList{"title"});
    QCOMPARE(Util::styleHints(&button), QStringList{"activeButton"});
    QVERIFY(Util::styleHints(&plain).isEmpty());
    // A hint is more than a stored name: it must change the font or the default button, and only
    // on the widget it was given to.
    QVERIFY(title.font().bold());
    QVERIFY(!plain.font().bold());
    QVERIFY(button.isDefault());
}

void TestWidgetKit::widgetGroup()
{
    QWidget host;
    auto* inside = new QLabel(&host);
    auto* outside = new QLabel(&host);
    auto* doomed = new QLabel(&host);
    WidgetGroup group({inside, doomed});
    delete doomed; // a group outliving a member must not touch it

    group.setVisible(false);
    // The host is never shown, so isVisible() would be false for all of them; isHidden() tells
    // whether the widget itself was hidden.
    QVERIFY(inside->isHidden());
    QVERIFY(!outside->isHidden());
    QCOMPARE(group.widgets(), QList<QWidget*>{inside});
    group.setVisible(true);
    QVERIFY(!inside->isHidden());
}

// Widgets need a QApplication, which the guiless variant would not create.
QTEST_MAIN(TestWidgetKit)
#include "tst_widgetkit.moc"

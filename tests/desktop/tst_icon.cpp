// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The viewer's icon is a well-formed SVG drawing that renders at the sizes
// menus, launchers and file managers ask for, filling its square without
// spilling out of it.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

const QString Icon = QStringLiteral(ZENTIQ_ICON);

// The smallest rectangle of pixels that are not fully transparent.
QRect paintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

class TestIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersAt_data();
    void rendersAt();
};

void TestIcon::rendersAt_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 pixels, a menu") << 16;
    QTest::newRow("48 pixels, a launcher") << 48;
    QTest::newRow("256 pixels, a file manager's large view") << 256;
}

void TestIcon::rendersAt()
{
    QFETCH(int, size);
    QSvgRenderer renderer(Icon);
    QVERIFY(renderer.isValid());
    // Square, so the theme scales it without distortion.
    QCOMPARE(renderer.defaultSize().width(), renderer.defaultSize().height());

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Most of the square is used: an icon that shows as a speck is no icon.
    const QRect painted = paintedArea(image);
    QVERIFY(painted.isValid());
    QVERIFY2(painted.width() * 10 >= size * 8 && painted.height() * 10 >= size * 8,
             qPrintable(QStringLiteral("%1x%2").arg(painted.width()).arg(painted.height())));
}

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"

// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The dialog in a right-to-left host (an Arabic or Hebrew desktop) is the
// left-to-right one mirrored as a whole: every caption, value, title and the
// button sit where the left-to-right picture has them, seen in a mirror. The
// texts themselves are not mirrored, so each one's ink is compared by its box.
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTime>

using Zentiq::Gui::FileInfoDialog;

namespace {

void fill(FileInfoDialog& dialog)
{
    dialog.setFileFormatName(QStringLiteral("MPEG-4"));
    dialog.setVideoCodecName(QStringLiteral("H.264 (AVC)"));
    dialog.setVideoGeometry(QSize(1920, 1080));
    dialog.setVideoDuration(QTime(0, 1, 30));
    dialog.setVideoBitRate(4'000'000);
    dialog.setVideoFrameRate(25.0);
    dialog.setAudioCodecName(QStringLiteral("AAC"));
    dialog.setAudioChannelCount(2);
    dialog.setAudioBitRate(128'000);
    dialog.setAudioDuration(QTime(0, 1, 30));
    dialog.setAudioSampleRate(44'100);
}

// The smallest box around what is drawn inside area, in the picture.
QRect inkIn(const QImage& picture, const QRect& area, QRgb background)
{
    QRect ink;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (picture.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

struct Picture
{
    QImage image;
    // Each shown text's ink, by the widget's object name or text.
    QMap<QString, QRect> ink;
};

Picture pictureOf(FileInfoDialog& dialog)
{
    dialog.show();
    Picture picture;
    picture.image = dialog.grab().toImage();
    const QRgb background = picture.image.pixel(0, 0);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible())
            picture.ink.insert(label->objectName(),
                               inkIn(picture.image,
                                     QRect(label->mapTo(&dialog, QPoint(0, 0)), label->size()),
                                     background));
    }
    auto* ok = dialog.findChild<QPushButton*>();
    picture.ink.insert(QStringLiteral("OK button"),
                       QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size()));
    return picture;
}

QRect mirrored(const QRect& box, int width)
{
    return QRect(width - box.left() - box.width(), box.top(), box.width(), box.height());
}

} // namespace

class TestDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mirroredAsAWhole_data();
    void mirroredAsAWhole();
};

void TestDirection::mirroredAsAWhole_data()
{
    QTest::addColumn<bool>("application");
    QTest::newRow("right to left from the application") << true;
    QTest::newRow("right to left set on the dialog after it is built") << false;
}

void TestDirection::mirroredAsAWhole()
{
    QFETCH(bool, application);

    FileInfoDialog leftToRight(QStringLiteral("clip.mp4"), nullptr);
    fill(leftToRight);
    const Picture left = pictureOf(leftToRight);

    if (application)
        QApplication::setLayoutDirection(Qt::RightToLeft);
    FileInfoDialog rightToLeft(QStringLiteral("clip.mp4"), nullptr);
    if (!application)
        rightToLeft.setLayoutDirection(Qt::RightToLeft);
    fill(rightToLeft);
    const Picture right = pictureOf(rightToLeft);
    QApplication::setLayoutDirection(Qt::LeftToRight);

    QCOMPARE(right.image.size(), left.image.size());
    QCOMPARE(right.ink.keys(), left.ink.keys());
    const int width = left.image.width();
    for (auto it = left.ink.cbegin(); it != left.ink.cend(); ++it) {
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
        const QRect expected = mirrored(it.value(), width);
        const QRect got = right.ink.value(it.key());
        // Glyphs are not mirrored: the space before a text's first glyph and
        // after its last differ by a pixel or two. A margin on the wrong side
        // moves it by the column gutter.
        QVERIFY2(qAbs(got.left() - expected.left()) <= 3 &&
                     qAbs(got.right() - expected.right()) <= 3 && got.top() == expected.top() &&
                     got.bottom() == expected.bottom(),
                 qPrintable(QStringLiteral("%1: ink at x %2..%3, the mirror of left to right "
                                           "puts it at %4..%5")
                                .arg(it.key())
                                .arg(got.left())
                                .arg(got.right())
                                .arg(expected.left())
                                .arg(expected.right())));
    }
}

QTEST_MAIN(TestDirection)
#include "tst_direction.moc"

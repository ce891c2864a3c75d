// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Names come from media files, which anyone can write: whatever they hold,
// the dialog shows them as the characters they are, never as markup.
#include <zentiq/core/refcountable.h>
#include <zentiq/gui/FileInfoDialog.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using Zentiq::Gui::FileInfoDialog;

namespace {

using Setter = void (FileInfoDialog::*)(QString);

struct NameSetter
{
    const char* name;
    Setter set;
    const char* label;
};

const NameSetter setters[] = {
    {"setFileFormatName", &FileInfoDialog::setFileFormatName, "fileFormatValue"},
    {"setVideoCodecName", &FileInfoDialog::setVideoCodecName, "videoCodecValue"},
    {"setAudioCodecName", &FileInfoDialog::setAudioCodecName, "audioCodecValue"},
};

// Not a colour text is drawn in: a pixel of it is a pixel of the image.
const QColor imageColour(255, 0, 255);

// What a label laid out as plain text would ask for.
QSize plainSizeHint(const QLabel& label)
{
    QLabel plain;
    plain.setFont(label.font());
    plain.setTextFormat(Qt::PlainText);
    plain.setAlignment(label.alignment());
    plain.setWordWrap(label.wordWrap());
    plain.setMargin(label.margin());
    plain.setIndent(label.indent());
    plain.setContentsMargins(label.contentsMargins());
    plain.setText(label.text());
    return plain.sizeHint();
}

bool drawsColour(QLabel* label, const QColor& colour)
{
    label->resize(label->sizeHint());
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class TestLiteralText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void nameSetters_data();
    void nameSetters();
    void windowTitle_data();
    void windowTitle();
    void noImageIsLoaded();

private:
    void addNames();

    QTemporaryDir dir;
    QString imagePath;
};

void TestLiteralText::initTestCase()
{
    QVERIFY(dir.isValid());
    // Large, so a label that lays it out cannot look like one line of text.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(imageColour);
    imagePath = dir.filePath(QStringLiteral("picture.png"));
    QVERIFY(image.save(imagePath));
}

void TestLiteralText::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(Zentiq::IRefCountable::LiveInstances(), 0L);
}

void TestLiteralText::addNames()
{
    QTest::addColumn<QByteArray>("bytes");

    QByteArray table = "<table>";
    for (int row = 0; row < 5000; ++row)
        table += "<tr><td>" + QByteArray::number(row) + "</td></tr>";
    table += "</table>";

    QTest::newRow("tags") << QByteArray("<b>bold</b> <i>italic</i>");
    QTest::newRow("comparison") << QByteArray("a < b > c");
    QTest::newRow("image of a local file") << "<img src=\"" + QFile::encodeName(imagePath) + "\">";
    QTest::newRow("5000-row table") << table;
    QTest::newRow("html comment") << QByteArray("<!-- hidden -->shown");
    QTest::newRow("tag after a line break") << QByteArray("first line\n<b>second</b>");
    QTest::newRow("entity") << QByteArray("&amp;");
    QTest::newRow("entities and a lone ampersand") << QByteArray("&lt;b&gt; &#65; &nbsp; & x");
    QTest::newRow("html document") << QByteArray("<html><body><h1>big</h1></body></html>");
    QTest::newRow("styled span") << QByteArray("<span style=\"font-size:200px\">big</span>");
    QTest::newRow("link") << QByteArray("<a href=\"http://127.0.0.1/\">link</a>");
    QTest::newRow("1 MiB string") << "<u>" + QByteArray((1 << 20) - 3, 'x');
    QTest::newRow("invalid utf-8") << QByteArray("\xff\xfe<b>x</b>\xc3 \xed\xa0\x80");
    QTest::newRow("embedded zero byte") << QByteArray("before\0<b>after</b>", 19);
    QTest::newRow("only a zero byte") << QByteArray("\0", 1);
    QTest::newRow("placeholders") << QByteArray("%1 sec %2 %L1");
    QTest::newRow("modified-state placeholder") << QByteArray("draft[*].mp4");
    QTest::newRow("escaped modified-state placeholder") << QByteArray("a[*][*]b[*]");
}

void TestLiteralText::nameSetters_data()
{
    addNames();
}

void TestLiteralText::nameSetters()
{
    QFETCH(QByteArray, bytes);
    const QString given = QString::fromUtf8(bytes);
    // Names cross the companion libraries as C strings: the first zero ends them.
    const int zero = bytes.indexOf('\0');
    const QString shown = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));

    for (const NameSetter& setter : setters) {
        FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
        (dialog.*setter.set)(given);

        const auto* value = dialog.findChild<QLabel*>(QLatin1String(setter.label));
        QVERIFY(value);
        QVERIFY2(value->text() == shown,
                 qPrintable(QStringLiteral("%1 shows \"%2\"")
                                .arg(QLatin1String(setter.name), value->text().left(80))));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            const QByteArray where = QByteArray(setter.name) + ": " + label->objectName().toUtf8();
            QVERIFY2(label->textFormat() == Qt::PlainText, where.constData());
            // An empty label has nothing to lay out (and a hint that depends on
            // what it showed before).
            if (!label->text().isEmpty())
                QVERIFY2(label->sizeHint() == plainSizeHint(*label), where.constData());
        }
    }
}

void TestLiteralText::windowTitle_data()
{
    addNames();
}

void TestLiteralText::windowTitle()
{
    QFETCH(QByteArray, bytes);
    // The file name is the caller's own text, not a C string: all of it is kept.
    const QString given = QString::fromUtf8(bytes);
    const QString title = given + QStringLiteral(" - File information");

    // What the window system is given to show.
    FileInfoDialog dialog(given, nullptr);
    dialog.winId();
    QVERIFY(dialog.windowHandle());
    QCOMPARE(dialog.windowHandle()->title(), title);
}

void TestLiteralText::noImageIsLoaded()
{
    const QString name = QStringLiteral("<img src=\"%1\">").arg(imagePath);
    for (const NameSetter& setter : setters) {
        FileInfoDialog dialog(QStringLiteral("clip.mp4"), nullptr);
        (dialog.*setter.set)(name);
        auto* value = dialog.findChild<QLabel*>(QLatin1String(setter.label));
        QVERIFY(value);
        QVERIFY2(!drawsColour(value, imageColour), setter.name);
        QVERIFY2(value->sizeHint().height() < 100, setter.name);
    }
}

QTEST_MAIN(TestLiteralText)
#include "tst_literaltext.moc"

/*
 * Checks ColorHelp's colour parsing and gradient painting with Qt Test. Each *_data function feeds
 * rows to the slot of the same name, which fetches the columns by name and compares the results.
 * Colours are checked channel by channel, with alpha checked apart. The gradient slots paint into
 * ARGB32 images filled with transparency, then read pixels back, so a pixel whose alpha is still 0
 * shows where nothing was drawn.
 */
#include "support/TestMain.h"
#include "ui/ColorHelp.h"

#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

// Each private slot is one test; QTest runs foo_data first and then foo once for every row it
// added.
class TestColorHelp : public QObject
{
    Q_OBJECT
private slots:
    void getColor_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("expected");

        // The rows expect the text to be read as three two-character pieces at offsets 0, 2 and 4,
        // each parsed as hex in either case.
        QTest::newRow("orange lower") << u"ff8500"_s << QColor(0xff, 0x85, 0x00);
        QTest::newRow("orange upper") << u"FF8500"_s << QColor(0xff, 0x85, 0x00);
        QTest::newRow("mixed case") << u"fF85aA"_s << QColor(0xff, 0x85, 0xaa);
        QTest::newRow("background") << u"f5f5f9"_s << QColor(0xf5, 0xf5, 0xf9);
        QTest::newRow("black") << u"000000"_s << QColor(0, 0, 0);
        QTest::newRow("white") << u"ffffff"_s << QColor(255, 255, 255);
        // Digits after the sixth are not alpha: they are ignored.
        QTest::newRow("eight digits") << u"ff850080"_s << QColor(0xff, 0x85, 0x00);
        // The seventh digit, 1, lies outside the three pieces and is dropped.
        QTest::newRow("seven digits") << u"3c44551"_s << QColor(0x3c, 0x44, 0x55);
        // Short and malformed texts give a defined colour: missing or broken pieces read 0.
        QTest::newRow("empty") << QString() << QColor(0, 0, 0);
        // Worked: fff splits into ff, f and an empty piece. A one-character piece reads 0, not
        // 0x0f, so only red is set.
        QTest::newRow("three digits") << u"fff"_s << QColor(0xff, 0, 0);
        QTest::newRow("five digits") << u"ff850"_s << QColor(0xff, 0x85, 0);
        // The hash shifts every piece by one. #f reads 0, f8 gives green 0xf8 and 50 gives blue
        // 0x50.
        QTest::newRow("hash sign") << u"#ff8500"_s << QColor(0, 0xf8, 0x50);
        // 0x is not taken as a prefix: the piece 0x reads 0, and ff and 85 become green and blue.
        QTest::newRow("0x prefix") << u"0xff85"_s << QColor(0, 0xff, 0x85);
        QTest::newRow("not hex") << u"zz85gg"_s << QColor(0, 0x85, 0);
        QTest::newRow("half hex piece") << u"f-8500"_s << QColor(0, 0x85, 0);
        // A sign is not accepted in a piece: +f reads 0, just as f- does in the row above.
        QTest::newRow("sign inside") << u"+f8500"_s << QColor(0, 0x85, 0);
        // The pieces " f" and "f " both read 0, so only the last piece, 85, survives as blue.
        QTest::newRow("spaces") << u" ff 85"_s << QColor(0, 0, 0x85);
        // Full-width letters are not hex digits, so the red piece reads 0.
        QTest::newRow("non-latin") << u"ｆｆ8500"_s << QColor(0, 0x85, 0);
    }

    void getColor()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, expected);
        const QColor colour = ColorHelp::getColor(hex);
        // Every row, broken text included, must still give a valid colour with full alpha.
        QVERIFY(colour.isValid());
        QCOMPARE(colour.red(), expected.red());
        QCOMPARE(colour.green(), expected.green());
        QCOMPARE(colour.blue(), expected.blue());
        QCOMPARE(colour.alpha(), 255);
    }

    void alpha_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<int>("expected");
        // 0.5 of 255 is 127.5, so either 127 or 128 passes the tolerance of 1 used below.
        QTest::newRow("half") << 0.5 << 128;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one") << 1.0 << 255;
        // Alphas outside 0 to 1 are expected to clamp to the nearer end of the range.
        QTest::newRow("above one") << 3.0 << 255;
        QTest::newRow("below zero") << -1.0 << 0;
    }

    void alpha()
    {
        QFETCH(double, alpha);
        QFETCH(int, expected);
        const QColor colour = ColorHelp::getColor(u"ff8500"_s, alpha);
        // Masking with 0xffffff drops the alpha byte of the QRgb, so only red, green and blue are
        // compared.
        QCOMPARE(colour.rgb() & 0xffffff, QColor(0xff, 0x85, 0x00).rgb() & 0xffffff);
        QVERIFY(qAbs(colour.alpha() - expected) <= 1);
    }

    void gradient_data()
    {
        // A 20 x 100 picture, red to blue from y 25 to y 75 down the middle.
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("paintedAbove"); // y 10, before the start
        QTest::addColumn<bool>("paintedBelow"); // y 90, after the end
        QTest::newRow("band only") << 0 << false << false;
        QTest::newRow("before start") << int(ColorHelp::DrawsBeforeStartLocation) << true << false;
        QTest::newRow("after end") << int(ColorHelp::DrawsAfterEndLocation) << false << true;
        QTest::newRow("both") << int(ColorHelp::DrawsBeforeStartLocation | ColorHelp::DrawsAfterEndLocation) << true
                              << true;
    }

    void gradient()
    {
        QFETCH(int, options);
        QFETCH(bool, paintedAbove);
        QFETCH(bool, paintedBelow);
        // Starting transparent lets a pixel's alpha tell whether the gradient reached it.
        QImage image(20, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The rect is not used: the whole picture is the area.
        ColorHelp::drawGradientColor(&painter, QRectF(0, 0, 1, 1), QPointF(10, 25), QPointF(10, 75),
                                     ColorHelp::GradientDrawingOptions(options), ColorHelp::getColor(u"ff0000"_s),
                                     ColorHelp::getColor(u"0000ff"_s));
        painter.end();
        // y 26 is one pixel past the start at 25, so it is almost pure red. y 50 is halfway, about
        // 128 each of red and blue. y 74 is one pixel before the end.
        const QColor start = image.pixelColor(2, 26);
        const QColor middle = image.pixelColor(17, 50);
        const QColor end = image.pixelColor(10, 74);
        QVERIFY(start.red() > 240 && start.blue() < 15);
        QVERIFY(qAbs(middle.red() - 128) < 8 && qAbs(middle.blue() - 128) < 8);
        QVERIFY(end.blue() > 240 && end.red() < 15);
        // Across the direction every column is the same.
        QCOMPARE(image.pixelColor(0, 40), image.pixelColor(19, 40));
        const QColor above = image.pixelColor(10, 10);
        const QColor below = image.pixelColor(10, 90);
        // Outside the band, a pixel is opaque only when the matching option extends that end
        // colour there.
        QCOMPARE(above.alpha(), paintedAbove ? 255 : 0);
        QCOMPARE(below.alpha(), paintedBelow ? 255 : 0);
        // An extended area takes the nearest end colour unchanged.
        if (paintedAbove)
            QCOMPARE(above, ColorHelp::getColor(u"ff0000"_s));
        if (paintedBelow)
            QCOMPARE(below, ColorHelp::getColor(u"0000ff"_s));
    }

    void gradientDirectionAndClip()
    {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The clip keeps rows 0 to 59 only, although both end options ask for painting beyond the
        // band.
        painter.setClipRect(QRect(0, 0, 100, 60));
        ColorHelp::drawGradientColor(&painter, QRectF(), QPointF(0, 0), QPointF(100, 100),
                                     ColorHelp::DrawsBeforeStartLocation | ColorHelp::DrawsAfterEndLocation,
                                     ColorHelp::getColor(u"000000"_s), ColorHelp::getColor(u"ffffff"_s));
        painter.end();
        // Diagonal: lighter towards the bottom right, equal along the other diagonal.
        QVERIFY(image.pixelColor(10, 10).red() < image.pixelColor(50, 50).red());
        QVERIFY(image.pixelColor(50, 50).red() < image.pixelColor(90, 50).red());
        // (55, 5) and (5, 55) both have x + y = 60, so they lie on one line across the direction
        // and should match.
        QVERIFY(qAbs(image.pixelColor(55, 5).red() - image.pixelColor(5, 55).red()) <= 2);
        // (60, 40) and (50, 50) share x + y = 100 in the same way.
        QVERIFY(qAbs(image.pixelColor(60, 40).red() - image.pixelColor(50, 50).red()) <= 2);
        // Nothing outside the painter's clip.
        QCOMPARE(image.pixelColor(50, 70).alpha(), 0);
        QCOMPARE(image.pixelColor(50, 59).alpha(), 255);
    }

    void gradientOfNoLength()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ColorHelp::drawGradientColor(&painter, QRectF(image.rect()), QPointF(5, 5), QPointF(5, 5),
                                     ColorHelp::DrawsBeforeStartLocation | ColorHelp::DrawsAfterEndLocation, Qt::red,
                                     Qt::blue);
        painter.end();
        // With start and end at the same point there is no direction, so nothing is painted even
        // with both options set.
        QCOMPARE(image.pixelColor(5, 5).alpha(), 0);
        // A null painter is ignored rather than crashing.
        ColorHelp::drawGradientColor(nullptr, QRectF(), QPointF(), QPointF(1, 1), {}, Qt::red, Qt::blue);
    }
};

APP_TEST_MAIN(TestColorHelp)
#include "tst_colorhelp.moc"

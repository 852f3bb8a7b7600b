#include "support/TestMain.h"
#include "ui/ColorHelp.h"

#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

class TestColorHelp : public QObject
{
    Q_OBJECT
private slots:
    void getColor_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("orange lower") << u"ff8500"_s << QColor(0xff, 0x85, 0x00);
        QTest::newRow("orange upper") << u"FF8500"_s << QColor(0xff, 0x85, 0x00);
        QTest::newRow("mixed case") << u"fF85aA"_s << QColor(0xff, 0x85, 0xaa);
        QTest::newRow("background") << u"f5f5f9"_s << QColor(0xf5, 0xf5, 0xf9);
        QTest::newRow("black") << u"000000"_s << QColor(0, 0, 0);
        QTest::newRow("white") << u"ffffff"_s << QColor(255, 255, 255);
        // Digits after the sixth are not alpha: they are ignored.
        QTest::newRow("eight digits") << u"ff850080"_s << QColor(0xff, 0x85, 0x00);
        QTest::newRow("seven digits") << u"3c44551"_s << QColor(0x3c, 0x44, 0x55);
        // Short and malformed texts give a defined colour: missing or broken pieces read 0.
        QTest::newRow("empty") << QString() << QColor(0, 0, 0);
        QTest::newRow("three digits") << u"fff"_s << QColor(0xff, 0, 0);
        QTest::newRow("five digits") << u"ff850"_s << QColor(0xff, 0x85, 0);
        QTest::newRow("hash sign") << u"#ff8500"_s << QColor(0, 0xf8, 0x50);
        QTest::newRow("0x prefix") << u"0xff85"_s << QColor(0, 0xff, 0x85);
        QTest::newRow("not hex") << u"zz85gg"_s << QColor(0, 0x85, 0);
        QTest::newRow("half hex piece") << u"f-8500"_s << QColor(0, 0x85, 0);
        QTest::newRow("sign inside") << u"+f8500"_s << QColor(0, 0x85, 0);
        QTest::newRow("spaces") << u" ff 85"_s << QColor(0, 0, 0x85);
        QTest::newRow("non-latin") << u"ｆｆ8500"_s << QColor(0, 0x85, 0);
    }

    void getColor()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, expected);
        const QColor colour = ColorHelp::getColor(hex);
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
        QTest::newRow("half") << 0.5 << 128;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one") << 1.0 << 255;
        QTest::newRow("above one") << 3.0 << 255;
        QTest::newRow("below zero") << -1.0 << 0;
    }

    void alpha()
    {
        QFETCH(double, alpha);
        QFETCH(int, expected);
        const QColor colour = ColorHelp::getColor(u"ff8500"_s, alpha);
        QCOMPARE(colour.rgb() & 0xffffff, QColor(0xff, 0x85, 0x00).rgb() & 0xffffff);
        QVERIFY(qAbs(colour.alpha() - expected) <= 1);
    }

    void gradientRunsFromStartToEnd()
    {
        QImage image(10, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ColorHelp::drawGradientColor(&painter, QRectF(image.rect()), QPointF(5, 0), QPointF(5, 100),
                                     ColorHelp::getColor(u"ff0000"_s), ColorHelp::getColor(u"0000ff"_s));
        painter.end();
        const QColor top = image.pixelColor(5, 0);
        const QColor bottom = image.pixelColor(5, 99);
        QVERIFY(top.red() > 240 && top.blue() < 15);
        QVERIFY(bottom.blue() > 240 && bottom.red() < 15);
        // A null painter is ignored rather than crashing.
        ColorHelp::drawGradientColor(nullptr, QRectF(), QPointF(), QPointF(), Qt::red, Qt::blue);
    }
};

APP_TEST_MAIN(TestColorHelp)
#include "tst_colorhelp.moc"

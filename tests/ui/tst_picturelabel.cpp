#include "support/TestMain.h"
#include "ui/PictureLabel.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kGround(0x80, 0x80, 0x80);

// A 200 x 100 picture in three upright bands: red, green (the middle half),
// blue. Stretched into a square it shows all three bands; covering the square
// it shows only the green one; fitted in, all three in a band of half height.
QPixmap bands()
{
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 50, 100, kRed);
    p.fillRect(50, 0, 100, 100, kGreen);
    p.fillRect(150, 0, 50, 100, kBlue);
    p.end();
    return QPixmap::fromImage(image);
}

QImage shown(PictureLabel &label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(kGround);
    label.render(&image);
    return image;
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

} // namespace

// The picture label keeps a picture's aspect ratio: aspect fill covers the
// label and crops, aspect fit shows it whole; never stretched.
class TestPictureLabel : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("label");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("wide into a square, fill") << QSizeF(200, 100) << QSizeF(100, 100) << true << QRectF(-50, 0, 200, 100);
        QTest::newRow("wide into a square, fit") << QSizeF(200, 100) << QSizeF(100, 100) << false << QRectF(0, 25, 100, 50);
        QTest::newRow("tall into a wide row, fill") << QSizeF(240, 200) << QSizeF(375, 190) << true
                                                    << QRectF(0, (190 - 312.5) / 2, 375, 312.5);
        QTest::newRow("same shape") << QSizeF(375, 200) << QSizeF(750, 400) << true << QRectF(0, 0, 750, 400);
        QTest::newRow("no picture") << QSizeF() << QSizeF(100, 100) << true << QRectF();
        QTest::newRow("no room") << QSizeF(10, 10) << QSizeF(0, 100) << false << QRectF();
    }

    void placement()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, label);
        QFETCH(bool, fill);
        QFETCH(QRectF, expected);
        const QRectF rect = PictureLabel::pictureRect(
            picture, label, fill ? PictureLabel::ContentMode::AspectFill : PictureLabel::ContentMode::AspectFit);
        QCOMPARE(rect, expected);
        if (!rect.isEmpty())
            QCOMPARE(rect.width() / rect.height(), picture.width() / picture.height());
    }

    void drawsCoveringAndCropping()
    {
        PictureLabel label;
        label.resize(100, 100);
        label.setPixmap(bands());
        const QImage image = shown(label);
        // Only the green middle shows, edge to edge.
        for (const QPoint &at : {QPoint(1, 1), QPoint(98, 1), QPoint(50, 50), QPoint(1, 98), QPoint(98, 98)})
            QVERIFY2(near(image.pixelColor(at), kGreen), qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
        QCOMPARE(label.shownPictureRect(), QRectF(-50, 0, 200, 100));
    }

    void drawsFittingWhole()
    {
        PictureLabel label(nullptr, PictureLabel::ContentMode::AspectFit);
        label.resize(100, 100);
        label.setPixmap(bands());
        const QImage image = shown(label);
        QVERIFY(near(image.pixelColor(10, 50), kRed));
        QVERIFY(near(image.pixelColor(50, 50), kGreen));
        QVERIFY(near(image.pixelColor(90, 50), kBlue));
        // Above and below the picture the label's ground shows.
        QVERIFY(!near(image.pixelColor(50, 10), kGreen));
        QVERIFY(!near(image.pixelColor(50, 90), kGreen));
        label.setContentMode(PictureLabel::ContentMode::AspectFill);
        QVERIFY(near(shown(label).pixelColor(10, 50), kGreen));
    }

    // A large picture is drawn scaled to the label once and kept so: a new
    // picture of the same size, or a new size, is drawn afresh.
    void aNewPictureOrSizeIsDrawnAfresh()
    {
        const auto plain = [](const QColor &colour) {
            QImage image(1080, 1920, QImage::Format_RGB32);
            image.fill(colour);
            return QPixmap::fromImage(image);
        };
        PictureLabel label;
        label.resize(60, 60);
        label.setPixmap(plain(kRed));
        QVERIFY(near(shown(label).pixelColor(30, 30), kRed));
        label.setPixmap(plain(kBlue));
        QVERIFY(near(shown(label).pixelColor(30, 30), kBlue));
        label.resize(120, 90);
        const QImage image = shown(label);
        for (const QPoint &at : {QPoint(0, 0), QPoint(119, 0), QPoint(60, 45), QPoint(0, 89), QPoint(119, 89)})
            QVERIFY2(near(image.pixelColor(at), kBlue), qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
    }

    // Without a picture it is a plain label (a text, the placeholder's room).
    void withoutAPictureItIsALabel()
    {
        PictureLabel label;
        label.resize(100, 40);
        label.setText(u"图"_s);
        QVERIFY(label.shownPictureRect().isEmpty());
        QCOMPARE(label.alignment(), Qt::AlignCenter);
    }
};

APP_TEST_MAIN(TestPictureLabel)
#include "tst_picturelabel.moc"

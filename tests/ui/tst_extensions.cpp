/*
 * Covers the app's view, image, string, data, animation and record helpers with Qt Test, mostly
 * one slot per helper group. Pictures are read back and compared within a tolerance through near.
 * photo makes the same noisy picture on every call, so two encodings of it can be compared byte
 * for byte in size. Slots that need focus, timers or a key window show real widgets. The URL
 * loading slot serves canned responses from a SandboxFixture through UrlImageLoader's shared
 * instance, and it clears that cache before relying on what is fetched.
 */
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "net/MerchantModel.h"
#include "util/EntityHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageViewExtension.h"
#include "ui/LabelExtension.h"
#include "ui/TextFieldExtension.h"
#include "ui/UrlImageLoader.h"
#include "ui/Window.h"
#include "util/ArrayExtension.h"
#include "ui/ColorHelp.h"
#include "util/DataExtension.h"
#include "ui/ImageExtension.h"
#include "ui/LayerAnimation.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "util/StringExtension.h"
#include "ui/TextViewPlaceHolder.h"
#include "ui/ViewController.h"
#include "ui/ViewExtension.h"

#include <QAbstractAnimation>
#include <QBuffer>
#include <QGraphicsOpacityEffect>
#include <QImageWriter>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
// Compares red, green and blue within the tolerance and ignores alpha.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

QImage photo(int w, int h)
{
    // Noise, so the JPEG is long enough for many lines.
    QImage image(w, h, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every call. base64Lines relies on this when it
    // builds photo(120, 90) twice and compares JPEG sizes.
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}
} // namespace

class TestExtensions : public QObject
{
    Q_OBJECT
private slots:
    void frameAccessors()
    {
        QWidget parent;
        QWidget view(&parent);
        view.setGeometry(10, 20, 30, 40);
        // The readers return the frame parts in the parent's coordinates.
        QCOMPARE(ViewExtension::x_(&view), 10);
        QCOMPARE(ViewExtension::y_(&view), 20);
        QCOMPARE(ViewExtension::width_(&view), 30);
        QCOMPARE(ViewExtension::height_(&view), 40);
        // Centres are x + width / 2 and y + height / 2: 10 + 15 = 25 and 20 + 20 = 40.
        QCOMPARE(ViewExtension::centerX_(&view), 25.0);
        QCOMPARE(ViewExtension::centerY_(&view), 40.0);
        QCOMPARE(ViewExtension::size_(&view), QSize(30, 40));

        ViewExtension::setWidth_(&view, 100);
        QCOMPARE(view.geometry(), QRect(10, 20, 100, 40));
        ViewExtension::setHeight_(&view, 50);
        QCOMPARE(view.geometry(), QRect(10, 20, 100, 50));
        ViewExtension::setX_(&view, 5);
        QCOMPARE(view.geometry(), QRect(5, 20, 100, 50));
        ViewExtension::setY_(&view, 7);
        QCOMPARE(view.geometry(), QRect(5, 7, 100, 50));
        ViewExtension::setCenterX_(&view, 200);
        // Moving the centre keeps the width: 200 - 100 / 2 = 150.
        QCOMPARE(view.geometry(), QRect(150, 7, 100, 50));
        QCOMPARE(ViewExtension::centerY_(&view), 32.0); // the other centre coordinate stays
        ViewExtension::setCenterY_(&view, 100);
        // 75 = 100 - 50 / 2, with the height of 50 kept.
        QCOMPARE(view.geometry(), QRect(150, 75, 100, 50));
        ViewExtension::setSize_(&view, QSize(8, 9));
        QCOMPARE(view.geometry(), QRect(150, 75, 8, 9));
        // A missing view is answered with zeros, never a crash.
        QCOMPARE(ViewExtension::width_(nullptr), 0);
        // Setters on a null view are expected to do nothing.
        ViewExtension::setX_(nullptr, 3);
    }

    void owningViewController()
    {
        ViewController outer;
        ViewController inner(&outer);
        QWidget child(&inner);
        QWidget grandChild(&child);
        // The owner is the nearest ViewController among the ancestors, however deep the view sits.
        QCOMPARE(ViewExtension::viewController(&child), &inner);
        QCOMPARE(ViewExtension::viewController(&grandChild), &inner);
        // A screen asked about itself answers the screen around it, or nothing.
        QCOMPARE(ViewExtension::viewController(&inner), &outer);
        // The outermost controller has no owner, so nullptr comes back.
        QCOMPARE(ViewExtension::viewController(&outer), nullptr);
        QWidget loose;
        QCOMPARE(ViewExtension::viewController(&loose), nullptr);
    }

    void base64Lines()
    {
        // getBase64 encodes the picture as JPEG, then as Base64 broken into lines.
        const QString text = ImageExtension::getBase64(photo(120, 90));
        // More than 256 characters guarantees at least five lines to check.
        QVERIFY(text.size() > 64 * 4);
        QVERIFY(!text.endsWith(u"\r\n"_s));
        // Lines are split on CRLF, and every line but the last must hold exactly 64 characters.
        const QStringList lines = text.split(u"\r\n"_s);
        for (int i = 0; i + 1 < lines.size(); ++i)
            QCOMPARE(lines.at(i).size(), 64);
        QVERIFY(lines.last().size() >= 1 && lines.last().size() <= 64);
        // No bare CR or LF anywhere else.
        QCOMPARE(text.count(u'\r'), lines.size() - 1);
        QCOMPARE(text.count(u'\n'), lines.size() - 1);

        // It is a real JPEG of the same picture, at the lowest quality.
        const QByteArray jpeg = QByteArray::fromBase64(lines.join(QString()).toLatin1());
        // FF D8 is the JPEG start-of-image marker.
        QCOMPARE(jpeg.left(2), QByteArray("\xff\xd8", 2));
        // getLength must report the byte size of the same JPEG. The sizes match only because photo
        // always makes the same pixels.
        QCOMPARE(jpeg.size(), ImageExtension::getLength(photo(120, 90)));
        QBuffer buffer;
        buffer.setData(jpeg);
        QImageReader reader(&buffer, "jpeg");
        QCOMPARE(reader.read().size(), QSize(120, 90));
        QBuffer best;
        best.open(QIODevice::WriteOnly);
        photo(120, 90).save(&best, "JPEG", 90);
        // Being less than half the size of a quality-90 save stands for the lowest quality.
        QVERIFY(jpeg.size() < best.data().size() / 2);

        // A null image gives a null string.
        QCOMPARE(ImageExtension::getBase64(QImage()), QString());
    }

    void qrScalingIsSharp()
    {
        // A 23 x 23 code, one pixel per module.
        QImage modules(23, 23, QImage::Format_Grayscale8);
        // Modules are black where (7x + 3y) mod 5 is below 2, which mixes both colours in every
        // row and column.
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 23; ++x)
                modules.setPixel(x, y, ((x * 7 + y * 3) % 5 < 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        // 230 / 23 = 10, so each module becomes a 10 x 10 block.
        const QImage big = ImageExtension::createNonInterpolatedUIImageFormCIImage(modules, 230);
        // The result is square only because the input is. For a 23 x 10 input, the scales 10 and
        // 23 are found and the smaller, 10, is taken, giving 230 x 100.
        QCOMPARE(big.size(), QSize(230, 230));
        QVERIFY(!big.hasAlphaChannel());
        // Only pure black and white: no smoothed grey between modules, and
        // every 10 x 10 block repeats its module.
        for (int y = 0; y < 230; ++y) {
            for (int x = 0; x < 230; ++x) {
                const int grey = qGray(big.pixel(x, y));
                QVERIFY(grey == 0 || grey == 255);
                // x / 10 and y / 10 pick the module that each output pixel must copy.
                QCOMPARE(grey, qGray(modules.pixel(x / 10, y / 10)));
            }
        }
        // Not square: the smaller scale wins, keeping the shape.
        QCOMPARE(ImageExtension::createNonInterpolatedUIImageFormCIImage(modules.copy(0, 0, 23, 10), 230).size(),
                 QSize(230, 100));
        // A null image gives a null result.
        QVERIFY(ImageExtension::createNonInterpolatedUIImageFormCIImage(QImage(), 230).isNull());
    }

    void loadPlaceholder()
    {
        // The placeholder is drawn at the size of the given rect.
        const QImage image = ImageExtension::getLoadImageWithRect(QRectF(0, 0, 100, 100)).toImage();
        QCOMPARE(image.size(), QSize(100, 100));
        const QColor pale = ColorHelp::getColor(u"f5f5f9"_s);
        QVERIFY(near(image.pixelColor(0, 0), pale));
        QVERIFY(near(image.pixelColor(99, 99), pale));
        QVERIFY(near(image.pixelColor(50, 20), pale));
        // The "load.." mark sits in the 52 x 15 box in the middle, and nowhere else.
        const QRect mark((100 - 52) / 2, (100 - 15) / 2, 52, 15);
        int marked = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Every pixel that differs from the pale fill by more than 4 must lie in the box.
                // More than 20 such pixels show the mark was drawn.
                if (!near(image.pixelColor(x, y), pale, 4)) {
                    QVERIFY2(mark.contains(x, y), "mark outside its box");
                    ++marked;
                }
            }
        }
        QVERIFY(marked > 20);
    }

    void circleAvatar()
    {
        QPixmap square(40, 40);
        square.fill(Qt::blue);
        const QImage ring = ImageExtension::imageCircleWithImage(square, 3, Qt::red).toImage();
        // The ring adds its width on each side: 40 + 2 * 3 = 46.
        QCOMPARE(ring.size(), QSize(46, 46));
        QCOMPARE(qAlpha(ring.pixel(0, 0)), 0);     // outside the circle: clear
        // (23, 1) lies within the 3-pixel ring at the top. (23, 5) below is already past it, on
        // the picture.
        QVERIFY(near(ring.pixelColor(23, 1), Qt::red)); // the ring
        QVERIFY(near(ring.pixelColor(23, 23), Qt::blue)); // the picture
        QVERIFY(near(ring.pixelColor(23, 5), Qt::blue));
        // By name, with the registered picture.
        QCOMPARE(ImageExtension::imageCircleWithNamed(u"face100"_s, 2, Qt::white).size(), QSize(104, 104));
        QVERIFY(ImageExtension::imageCircleWithNamed(u"no such picture"_s, 2, Qt::white).isNull());

        // imageStyle rounds the picture without a ring, leaving the corner clear and the middle
        // blue.
        const QImage oval = ImageExtension::imageStyle(square).toImage();
        QCOMPARE(qAlpha(oval.pixel(0, 0)), 0);
        QVERIFY(near(oval.pixelColor(20, 20), Qt::blue));
    }

    void namedImages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // All eight tab icons share one 25 x 25 size.
        for (const char *tab : {"shouye1", "shouye2", "renzheng1", "renzheng2", "xiaoxi1", "xiaoxi2", "wo1", "wo2"})
            QTest::newRow(tab) << QString::fromLatin1(tab) << QSize(25, 25);
        QTest::newRow("back") << u"arrow_back22"_s << QSize(22, 22);
        QTest::newRow("open") << u"open22"_s << QSize(22, 22);
        QTest::newRow("fail") << u"fail22"_s << QSize(22, 22);
        QTest::newRow("face") << u"face100"_s << QSize(100, 100);
        QTest::newRow("marker") << u"tabBar_blue"_s << QSize(94, 3);
        QTest::newRow("load") << u"load.."_s << QSize(52, 15);
        QTest::newRow("success") << u"success.png"_s << QSize(37, 37);
        QTest::newRow("error") << u"error.png"_s << QSize(37, 37);
        for (const char *guide : {"guide1.png", "guide2.png", "guide3.png"})
            QTest::newRow(guide) << QString::fromLatin1(guide) << QSize(375, 667);
    }

    void namedImages()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY(ImageExtension::hasImage(name));
        // Every registered name must yield a picture through the original-rendering lookup.
        const QImage image = ImageExtension::imageRenderingModeAlwaysOriginalNamed(name).toImage();
        // deviceIndependentSize divides out the pixmap's device pixel ratio, so high-resolution
        // pictures still compare at their logical size.
        QCOMPARE(image.deviceIndependentSize().toSize(), size);
        // Never an empty box: something is drawn, in more than one spot.
        QSet<QRgb> colours;
        // Takes about 40 samples across and down. The step is at least 1 for thin pictures such as
        // the 94 x 3 marker.
        for (int y = 0; y < image.height(); y += qMax(1, image.height() / 40))
            for (int x = 0; x < image.width(); x += qMax(1, image.width() / 40))
                colours.insert(image.pixel(x, y));
        // A picture passes with more than one sampled colour, or with one opaque colour.
        QVERIFY2(colours.size() > 1 || qAlpha(*colours.begin()) == 255, "picture is blank");
    }

    void guidePagesDiffer()
    {
        const QImage one = ImageExtension::imageNamed(u"guide1.png"_s).toImage();
        const QImage two = ImageExtension::imageNamed(u"guide2.png"_s).toImage();
        const QImage three = ImageExtension::imageNamed(u"guide3.png"_s).toImage();
        // The three guide pages must be distinct pictures.
        QVERIFY(one != two && two != three && one != three);
        QCOMPARE(qAlpha(one.pixel(0, 0)), 255); // full-screen, nothing see-through
    }

    void urlEscaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // Letters, digits and - . _ ~ pass through, and every other byte is percent-encoded with
        // upper-case hex.
        QTest::newRow("plain") << u"abcXYZ019-._~"_s << u"abcXYZ019-._~"_s;
        QTest::newRow("reserved") << u"!*'();:@&=+$,/?%#[]"_s
                                  << u"%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"_s;
        QTest::newRow("space") << u"a b"_s << u"a%20b"_s;
        // Each of the two Chinese characters becomes three UTF-8 bytes, hence six escapes.
        QTest::newRow("chinese") << u"澄禾"_s << u"%E6%BE%84%E7%A6%BE"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void urlEscaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(StringExtension::getUTF8String(text), escaped);
        // Decoding the expected text must give the input back, which checks the expected strings
        // as well.
        QCOMPARE(QUrl::fromPercentEncoding(escaped.toLatin1()), text);
    }

    void jsonValue()
    {
        // JSON arrays come back as QVariantList and objects as QVariantMap, nested the same way.
        const QVariant list = StringExtension::jsonValue(u"[{\"name\":\"北京\"},2]"_s);
        QCOMPARE(list.toList().size(), 2);
        QCOMPARE(list.toList().first().toMap().value(u"name"_s).toString(), u"北京"_s);
        QCOMPARE(StringExtension::jsonValue(u"{\"a\":1}"_s).toMap().value(u"a"_s).toInt(), 1);
        // Broken or empty text gives an invalid QVariant, not an empty list or map.
        QVERIFY(!StringExtension::jsonValue(u"{broken"_s).isValid());
        QVERIFY(!StringExtension::jsonValue(QString()).isValid());
    }

    void removeYuan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("isNull");
        // Only a full-width yuan sign in the first position is removed. Any other text gives a
        // null string.
        QTest::newRow("sign first") << u"￥12.50"_s << u"12.50"_s << false;
        // A lone sign gives an empty but non-null string, which the isNull column tells apart from
        // the null rows.
        QTest::newRow("only sign") << u"￥"_s << QString() << false;
        QTest::newRow("no sign") << u"12.50"_s << QString() << true;
        QTest::newRow("sign after") << u"12.50￥"_s << QString() << true;
        QTest::newRow("sign later") << u" ￥12"_s << QString() << true;
        // The half-width yen sign is not the one removed.
        QTest::newRow("half-width yen") << u"¥12"_s << QString() << true;
        QTest::newRow("empty") << QString() << QString() << true;
    }

    void removeYuan()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QFETCH(bool, isNull);
        const QString out = StringExtension::removeSymbolWithMoney(text);
        QCOMPARE(out.isNull(), isNull);
        QCOMPARE(out, result);
        // Read as a number, nothing counts as 0.
        if (isNull)
            QCOMPARE(out.toDouble(), 0.0);
    }

    void base64Data_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QString() << QByteArray() << true;
        QTest::newRow("one byte") << u"YQ=="_s << QByteArray("a") << true;
        QTest::newRow("two bytes") << u"YWI="_s << QByteArray("ab") << true;
        QTest::newRow("three bytes") << u"YWJj"_s << QByteArray("abc") << true;
        QTest::newRow("no padding") << u"YWI"_s << QByteArray("ab") << true;
        // Spaces, CR, LF, tabs and an = inside the text are skipped while decoding.
        QTest::newRow("white space and stray =") << u" Y W\r\nJ=j\t"_s << QByteArray("abc") << true;
        QTest::newRow("bad character") << u"YW*j"_s << QByteArray() << false;
        QTest::newRow("non-ascii") << u"YWJj澄"_s << QByteArray() << false;
        // Five characters leave one lone character after a full group of four. A single Base64
        // character cannot make a whole byte, so decoding fails.
        QTest::newRow("single last char") << u"YWJjZ"_s << QByteArray() << false;
    }

    void base64Data()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const std::optional<QByteArray> decoded = DataExtension::dataWithBase64EncodedString(text);
        QCOMPARE(decoded.has_value(), valid);
        if (valid) {
            QCOMPARE(*decoded, bytes);
            // Encoding and then decoding must give the bytes back.
            QCOMPARE(DataExtension::dataWithBase64EncodedString(DataExtension::base64Encoding(bytes)).value(), bytes);
        }
        QCOMPARE(DataExtension::base64Encoding(QByteArray()), QString());
        // The 80 characters of output carry no line breaks, unlike getBase64, which breaks lines
        // at 64.
        QCOMPARE(DataExtension::base64Encoding(QByteArray(60, 'x')).contains(u'\n'), false);
    }

    void uniqueElements()
    {
        QStringList list{u"a"_s, u"b"_s, u"a"_s};
        // The list is changed in place and returned by reference.
        QCOMPARE(&ArrayExtension::filterTheSameElement(list), &list);
        QCOMPARE(list.size(), 2);
        // Only membership is checked, not the order left behind.
        QVERIFY(list.contains(u"a"_s) && list.contains(u"b"_s));
        QList<int> empty;
        QVERIFY(ArrayExtension::filterTheSameElement(empty).isEmpty());
    }

    void textViewPlaceHolder()
    {
        QWidget page;
        QTextEdit view(&page);
        QLineEdit other(&page);
        other.move(0, 200);
        view.resize(200, 100);
        page.show();
        // Editing starts elsewhere, so the view's own editing begins only when asked.
        other.setFocus();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QVERIFY(other.hasFocus());

        TextViewPlaceHolder::addPlaceHolder(&view, u"请输入您的意见"_s);
        // A second call keeps the first placeholder and adds no second label.
        TextViewPlaceHolder::addPlaceHolder(&view, u"第二次"_s);
        QLabel *hint = TextViewPlaceHolder::placeHolderTextView(&view);
        QVERIFY(hint);
        QCOMPARE(hint->text(), u"请输入您的意见"_s);
        QCOMPARE(view.findChildren<QLabel *>().size(), 1);
        // The hint uses a fixed light grey, copies the view's font, covers its whole rect and
        // passes mouse events through to the view.
        QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(202, 202, 202));
        QCOMPARE(hint->font(), view.font());
        QCOMPARE(hint->geometry(), view.rect());
        QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(hint->isVisible());
        // It follows the view's size.
        view.resize(240, 120);
        QCOMPARE(hint->geometry(), view.rect());

        // Focus changes within an active window are delivered at once.
        view.setFocus();
        QVERIFY(view.hasFocus());
        // Gaining focus hides the hint even though the view is empty.
        QVERIFY(!hint->isVisible());
        QTest::keyClicks(&view, u"ok"_s);
        other.setFocus();
        QVERIFY(!hint->isVisible()); // text left: stays hidden
        view.setFocus();
        view.clear();
        QVERIFY(!hint->isVisible()); // still editing
        other.setFocus();
        QVERIFY(hint->isVisible()); // empty at the end of editing: back

        // Shown from the start even over earlier text: the screen hides it itself.
        QPlainTextEdit plain(u"早先的备注"_s, &page);
        plain.show();
        TextViewPlaceHolder::addPlaceHolder(&plain, u"备注"_s);
        QLabel *plainHint = TextViewPlaceHolder::placeHolderTextView(&plain);
        QVERIFY(plainHint && plainHint->isVisible());
        QCOMPARE(plainHint->text(), u"备注"_s);
        plain.setFocus();
        QVERIFY(!plainHint->isVisible());
        other.setFocus();
        QVERIFY(!plainHint->isVisible()); // it holds text
        // A null view is ignored and has no placeholder.
        TextViewPlaceHolder::addPlaceHolder(nullptr, u"x"_s);
        QVERIFY(!TextViewPlaceHolder::placeHolderTextView(nullptr));
    }

    void shake()
    {
        QWidget page;
        page.resize(200, 100);
        QLabel label(u"手势密码错误"_s, &page);
        label.move(40, 30);
        page.show();

        QAbstractAnimation *first = LayerAnimation::shake(&label);
        QVERIFY(first);
        QCOMPARE(first->state(), QAbstractAnimation::Running);
        // One round lasts 300 ms and runs twice, 600 ms in all.
        QCOMPARE(first->duration(), 300);
        QCOMPARE(first->loopCount(), 2);
        QCOMPARE(LayerAnimation::runningShake(&label), first);

        // Driven by hand through both rounds: sideways only, by the key frames
        // -5, 0, 5, 0, -5, 0, 5, 0 spread evenly over each 0.3 s.
        const int offsets[] = {-5, 0, 5, 0, -5, 0, 5, 0};
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 8; ++i) {
                // Key frame i of 8 sits at i * 300 / 7 ms, e.g. 42, 85 and 128 for i = 1 to 3. The
                // last is held at 299, so it stays in the current round rather than starting the
                // next.
                first->setCurrentTime(round * 300 + qMin(299, i * 300 / 7));
                QCOMPARE(label.y(), 30);
                // A tolerance of 1 allows for rounding of the interpolated position.
                QVERIFY2(qAbs(label.x() - (40 + offsets[i])) <= 1, qPrintable(QString::number(label.x())));
            }
        }
        QSignalSpy finished(first, &QAbstractAnimation::finished);
        // Jumping to the end emits finished once, puts the label home and clears the running
        // shake.
        first->setCurrentTime(600);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(label.pos(), QPoint(40, 30));
        QCOMPARE(LayerAnimation::runningShake(&label), nullptr);

        // A second shake while one runs replaces it: the view first goes home,
        // only one shake is left, and it ends at home too.
        QAbstractAnimation *old = LayerAnimation::shake(&label);
        // 20 ms into the first round, the label lies between the first frame at 35 and home at 40.
        old->setCurrentTime(20);
        QVERIFY(label.x() != 35 && label.x() != 40);
        QPointer<QAbstractAnimation> oldGuard(old);
        QAbstractAnimation *second = LayerAnimation::shake(&label);
        // The old animation has been deleted, which the QPointer shows by turning null.
        QVERIFY(!oldGuard);
        QCOMPARE(LayerAnimation::runningShake(&label), second);
        // Its first frame is 5 left of home, not of where the old shake had got to.
        QCOMPARE(label.pos(), QPoint(35, 30));
        int running = 0;
        // Only animations that are children of the label are counted.
        for (const QAbstractAnimation *animation : label.findChildren<QAbstractAnimation *>())
            running += animation->state() == QAbstractAnimation::Running ? 1 : 0;
        QCOMPARE(running, 1);
        QSignalSpy done(second, &QAbstractAnimation::finished);
        second->setCurrentTime(450); // well into the second round
        QVERIFY(label.x() != 40);
        // Left to the clock, it runs out on its own.
        QVERIFY(done.wait(2000));
        QCOMPARE(label.pos(), QPoint(40, 30));
        // A null view gives no animation.
        QVERIFY(!LayerAnimation::shake(nullptr));
    }

    void showOnKeyWindow()
    {
        Window window;
        window.resize(Window::phoneSize());
        window.show();
        // Showing the window makes it the key window that isShowOnKeyWindow measures against.
        QCOMPARE(Window::keyWindow(), &window);
        auto *box = new QWidget(&window);
        box->setGeometry(0, 0, 375, 667);
        auto *view = new QWidget(box);
        view->setGeometry(10, 10, 50, 50);
        box->show();
        view->show();
        QVERIFY(ViewExtension::isShowOnKeyWindow(view));

        // Partly inside counts; wholly outside does not.
        view->move(-40, 600);
        QVERIFY(ViewExtension::isShowOnKeyWindow(view));
        // At x -40 the view still overlaps the window's left edge. At x 400 it lies wholly past
        // the width of 375.
        view->move(400, 10);
        QVERIFY(!ViewExtension::isShowOnKeyWindow(view));
        view->move(10, 10);

        // Its own hidden flag and opacity count, not those of its parent.
        view->hide();
        QVERIFY(!ViewExtension::isShowOnKeyWindow(view));
        view->show();
        box->hide();
        // A hidden parent does not count against the view.
        QVERIFY(ViewExtension::isShowOnKeyWindow(view));
        box->show();
        auto *fade = new QGraphicsOpacityEffect(view);
        // 0.01 counts as transparent and 0.02 as visible, so the limit lies between them.
        fade->setOpacity(0.01);
        view->setGraphicsEffect(fade);
        QVERIFY(!ViewExtension::isShowOnKeyWindow(view));
        fade->setOpacity(0.02);
        QVERIFY(ViewExtension::isShowOnKeyWindow(view));

        // A view of another window, or none.
        QWidget elsewhere;
        QWidget inner(&elsewhere);
        // A view inside a window other than the key window never counts.
        QVERIFY(!ViewExtension::isShowOnKeyWindow(&inner));
        QVERIFY(!ViewExtension::isShowOnKeyWindow(nullptr));
    }

    void stretchableImage()
    {
        const StretchableImage bubble = ImageExtension::imageStretchableWithNamed(u"fail22"_s);
        QVERIFY(!bubble.isNull());
        // Caps are half the size, cut to an integer: 22 / 2 = 11, 3 / 2 = 1 and 94 / 2 = 47.
        QCOMPARE(bubble.leftCapWidth, 11);
        QCOMPARE(bubble.topCapHeight, 11);
        QVERIFY(ImageExtension::imageStretchableWithNamed(u"tabBar_blue"_s).topCapHeight == 1); // 3 / 2, cut
        QCOMPARE(ImageExtension::imageStretchableWithNamed(u"tabBar_blue"_s).leftCapWidth, 47);
        QVERIFY(ImageExtension::imageStretchableWithNamed(u"no such picture"_s).isNull());

        // Stretched, the caps stay as they were: the corners of the big picture
        // are those of the small one, the middle row and column fill the rest.
        const QImage small = bubble.image.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage big = bubble.stretchedTo(QSize(80, 60)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(big.size(), QSize(80, 60));
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 11; ++x) {
                QCOMPARE(big.pixel(x, y), small.pixel(x, y));                   // top left
                // The right cap is 11 wide: big columns 69 to 79 copy small columns 11 to 21, and
                // the bottom cap maps rows the same way.
                QCOMPARE(big.pixel(80 - 10 + x - 1, y), small.pixel(22 - 10 + x - 1, y)); // top right
                QCOMPARE(big.pixel(x, 60 - 10 + y - 1), small.pixel(x, 22 - 10 + y - 1)); // bottom left
            }
        }
        // Along row 11, every stretched column between the caps copies the single middle pixel
        // (11, 11).
        for (int x = 11; x < 69; ++x)
            QCOMPARE(big.pixel(x, 11), small.pixel(11, 11));
        // An empty target size gives a null pixmap.
        QVERIFY(bubble.stretchedTo(QSize()).isNull());
    }

    void pickedPicture_data()
    {
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<bool>("edited");
        QTest::newRow("library") << int(MediaAccess::SourceType::PhotoLibrary) << false;
        QTest::newRow("camera") << int(MediaAccess::SourceType::Camera) << false;
        // Only the saved photos album returns the edited square. The library and the camera return
        // the original.
        QTest::newRow("saved photos album") << int(MediaAccess::SourceType::SavedPhotosAlbum) << true;
    }

    void pickedPicture()
    {
        QFETCH(int, sourceType);
        QFETCH(bool, edited);
        const QImage original = photo(40, 30);
        const QImage square = photo(30, 30);
        const QImage chosen = ImageExtension::imageWithImagePickerController(MediaAccess::SourceType(sourceType),
                                                                             original, square);
        QCOMPARE(chosen, edited ? square : original);
    }

    void uprightPhotoFile()
    {
        // A picture stored lying on its side with an orientation tag is read upright.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"photo.jpg"_s);
        QImage lying(40, 20, QImage::Format_RGB32);
        lying.fill(Qt::white);
        {
            QImageWriter writer(path, "jpeg");
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
            QVERIFY(writer.write(lying));
        }
        // Reading upright applies the tag, so the 40 x 20 picture comes back as 20 x 40.
        QCOMPARE(ImageExtension::uprightImageFromFile(path).size(), QSize(20, 40));
        // A missing file gives a null image.
        QVERIFY(ImageExtension::uprightImageFromFile(dir.filePath(u"missing.jpg"_s)).isNull());
    }

    void circleImageFromUrl()
    {
        SandboxFixture sandbox;
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // The sandbox serves the PNG directly, serves it again after a 150 ms delay, and answers a
        // third address with a 404 error.
        sandbox->setOverride(u"public"_s, u"face/blue.png"_s, SandboxOverride::text(png, "image/png"));
        sandbox->setOverride(u"public"_s, u"face/slow.png"_s, SandboxOverride::text(png, "image/png").delayed(150));
        sandbox->setOverride(u"public"_s, u"face/gone.png"_s, SandboxOverride::httpError(404));
        const QString base = sandbox->publicUrl();
        // Starting from an empty cache makes each address fetch from the sandbox.
        UrlImageLoader::shared()->clearCache();
        // Waits until the load of an address already under way has ended: a
        // later listener of the same load is told after the view was.
        auto settle = [](const QString &url) {
            bool done = false;
            QObject context;
            UrlImageLoader::shared()->loadImage(QUrl(url), &context, [&done](const QPixmap &) { done = true; });
            // Returns false if the callback has not run within 3 seconds.
            return QTest::qWaitFor([&done] { return done; }, 3000);
        };

        // Named placeholder: made round with the ring while loading and when nothing comes.
        QLabel avatar;
        const QPixmap roundPlaceholder = ImageExtension::imageCircleWithNamed(u"face100"_s, 2, Qt::white);
        ImageViewExtension::setCircleImageWithUrlString(&avatar, base + u"face/gone.png"_s, u"face100"_s, 2, Qt::white);
        // The placeholder is shown at once, already made round by the same helper with the same
        // ring.
        QCOMPARE(avatar.pixmap().toImage(), roundPlaceholder.toImage());
        QVERIFY(settle(base + u"face/gone.png"_s));
        // Exactly one request shows that the view and settle shared a single load.
        QCOMPARE(sandbox->requestsTo(u"public"_s, u"face/gone.png"_s).size(), 1);
        QCOMPARE(avatar.pixmap().toImage(), roundPlaceholder.toImage());

        // The picture arrives: round, with the same ring.
        ImageViewExtension::setCircleImageWithUrlString(&avatar, base + u"face/blue.png"_s, u"face100"_s, 3, Qt::red);
        // QTRY_COMPARE polls until the loaded picture replaces the placeholder at 40 + 2 * 3 = 46.
        QTRY_COMPARE(avatar.pixmap().size(), QSize(46, 46));
        const QImage shown = avatar.pixmap().toImage();
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QVERIFY(near(shown.pixelColor(23, 1), Qt::red));
        QVERIFY(near(shown.pixelColor(23, 23), Qt::blue));

        // Given placeholder: shown as it is, and kept when nothing comes.
        QPixmap plain(30, 30);
        plain.fill(Qt::green);
        QLabel other;
        // Text that is not an address still shows the placeholder.
        ImageViewExtension::setCircleImageWithUrlString(&other, u"not an address"_s, plain, 2, Qt::white);
        QCOMPARE(other.pixmap().toImage(), plain.toImage());
        ImageViewExtension::setCircleImageWithUrlString(&other, base + u"face/gone.png"_s, plain, 2, Qt::white);
        QVERIFY(settle(base + u"face/gone.png"_s));
        // A second request shows that a failed load is not remembered.
        QCOMPARE(sandbox->requestsTo(u"public"_s, u"face/gone.png"_s).size(), 2);
        QCOMPARE(other.pixmap().toImage(), plain.toImage());

        // A slow picture asked for before a newer address never replaces it.
        UrlImageLoader::shared()->clearCache();
        QLabel third;
        ImageViewExtension::setCircleImageWithUrlString(&third, base + u"face/slow.png"_s, plain, 0, Qt::white);
        // The newer address wins. When it fails, the placeholder stays, although the slow picture
        // arrives later.
        ImageViewExtension::setCircleImageWithUrlString(&third, base + u"face/gone.png"_s, plain, 0, Qt::white);
        QVERIFY(settle(base + u"face/gone.png"_s));
        QVERIFY(settle(base + u"face/slow.png"_s));
        QVERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(base + u"face/slow.png"_s)).isNull()); // it did arrive
        QCOMPARE(third.pixmap().toImage(), plain.toImage());
    }

    void selectedRange()
    {
        QLineEdit field(u"6222021234"_s);
        field.setCursorPosition(4);
        // A TextRange holds a start and a length. No selection reads as the caret position with
        // length 0.
        QCOMPARE(TextFieldExtension::selectedRange(&field), (TextRange{4, 0}));
        TextFieldExtension::setSelectedRange(&field, {2, 5});
        QCOMPARE(field.selectedText(), u"22021"_s);
        QCOMPARE(TextFieldExtension::selectedRange(&field), (TextRange{2, 5}));
        // A length of 0 places the caret; a range past the end is cut there.
        TextFieldExtension::setSelectedRange(&field, {7, 0});
        QVERIFY(!field.hasSelectedText());
        QCOMPARE(field.cursorPosition(), 7);
        TextFieldExtension::setSelectedRange(&field, {8, 50});
        // Worked: the field has 10 characters, so {8, 50} is cut to {8, 2}. {-3, 5} starts at 0
        // and ends at 2. {-3, 2} ends before 0 and gives {0, 0}.
        QCOMPARE(TextFieldExtension::selectedRange(&field), (TextRange{8, 2}));
        TextFieldExtension::setSelectedRange(&field, {-3, 5});
        QCOMPARE(TextFieldExtension::selectedRange(&field), (TextRange{0, 2}));
        TextFieldExtension::setSelectedRange(&field, {-3, 2});
        QCOMPARE(TextFieldExtension::selectedRange(&field), (TextRange{0, 0}));
        // A null field gives a default TextRange.
        QCOMPARE(TextFieldExtension::selectedRange(nullptr), TextRange{});
    }

    void appearanceFont()
    {
        QLabel label(u"拍照"_s);
        const QFont before = label.font();
        LabelExtension::setAppearanceFont(&label, std::nullopt);
        // An empty optional leaves the label's font as it was.
        QCOMPARE(LabelExtension::appearanceFont(&label), before);
        QFont big = before;
        big.setPixelSize(17);
        LabelExtension::setAppearanceFont(&label, big);
        QCOMPARE(label.font().pixelSize(), 17);
        QCOMPARE(LabelExtension::appearanceFont(&label), label.font());
        // A null label is ignored.
        LabelExtension::setAppearanceFont(nullptr, big);
    }

    // A label made for a screen: named, in its colour and size, and server
    // text in it shows as typed, never as markup.
    void colouredLabel()
    {
        QWidget parent;
        QLabel *label = FontHelp::label(u"lbl_Price"_s, Palette::orange, Metrics::cellFontSize, &parent);
        QCOMPARE(label->parentWidget(), &parent);
        // The object name is set, so the parent can find the label by it.
        QCOMPARE(parent.findChild<QLabel *>(u"lbl_Price"_s), label);
        QCOMPARE(label->palette().color(QPalette::WindowText), Palette::color(Palette::orange));
        QCOMPARE(label->font().pixelSize(), Metrics::cellFontSize);
        label->setText(u"<b>5</b>"_s);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void recordsToMaps()
    {
        // 9007199254740993 is 2 to the 53rd plus 1, which no double holds exactly. It checks that
        // the id stays a 64-bit integer all the way through.
        const MerchantModel merchant = BaseModel::modelWithDictionary<MerchantModel>(
            QJsonObject{{u"id"_s, 9007199254740993LL}, {u"name"_s, u"澄禾小店"_s}, {u"money"_s, 1250.5},
                        {u"phone"_s, u"13800001234"_s}, {u"msgCount"_s, 3}});
        // Own fields in declaration order; derived read-only values are not fields.
        QCOMPARE(EntityHelp::typeNamesOfModal(MerchantModel::staticMetaObject),
                 (QStringList{u"id"_s, u"name"_s, u"icon"_s, u"phone"_s, u"money"_s, u"msgCount"_s}));

        // A default MerchantModel is included to show that an empty record still yields a map,
        // with id 0.
        const QVariant maps = EntityHelp::dictionaryArray_from_modalArray(QList<MerchantModel>{merchant, MerchantModel{}});
        QCOMPARE(maps.toList().size(), 2);
        const QVariantMap first = maps.toList().first().toMap();
        QCOMPARE(first.value(u"id"_s).toLongLong(), 9007199254740993LL);
        QCOMPARE(first.value(u"name"_s).toString(), u"澄禾小店"_s);
        QCOMPARE(first.value(u"money"_s).toDouble(), 1250.5);
        QCOMPARE(first.value(u"msgCount"_s).toLongLong(), 3);
        // showPhone is not a field, so it does not appear in the map.
        QVERIFY(!first.contains(u"showPhone"_s));
        QCOMPARE(QJsonObject::fromVariantMap(first).value(u"name"_s).toString(), u"澄禾小店"_s);
        QCOMPARE(maps.toList().at(1).toMap().value(u"id"_s).toLongLong(), 0);

        // An empty list gives an invalid QVariant, not an empty list.
        QVERIFY(!EntityHelp::dictionaryArray_from_modalArray(QList<MerchantModel>{}).isValid());
        QCOMPARE(EntityHelp::dictionary_from_modal(QVariant::fromValue(merchant)).toMap(), first);
        QVERIFY(!EntityHelp::dictionary_from_modal(QVariant()).isValid());
        QCOMPARE(EntityHelp::valueGetterOfModal(QVariant::fromValue(merchant), u"phone"_s).toString(),
                 u"13800001234"_s);
        // An unknown key gives an invalid QVariant.
        QVERIFY(!EntityHelp::valueGetterOfModal(QVariant::fromValue(merchant), u"nothing"_s).isValid());

        // A key the record lacks becomes a JSON null.
        const QVariantMap partial = EntityHelp::valuesOfModal(QVariant::fromValue(merchant), {u"name"_s, u"nothing"_s});
        QCOMPARE(QJsonObject::fromVariantMap(partial).value(u"nothing"_s).type(), QJsonValue::Null);

        // Plain values, containers and dates count as base objects; a model record does not.
        QVERIFY(EntityHelp::isBaseObject(QVariant(u"x"_s)));
        QVERIFY(EntityHelp::isBaseObject(QVariant(3)));
        QVERIFY(EntityHelp::isBaseObject(QVariant(QVariantMap())));
        QVERIFY(EntityHelp::isBaseObject(QVariant(QDate(2026, 1, 1))));
        QVERIFY(EntityHelp::isBaseObject(QVariant::fromValue(QSet<int>{1})));
        QVERIFY(!EntityHelp::isBaseObject(QVariant::fromValue(merchant)));
    }
};

APP_TEST_MAIN(TestExtensions)
#include "tst_extensions.moc"

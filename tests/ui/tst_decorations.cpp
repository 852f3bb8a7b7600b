/*
 * Checks the shared look of screens: footers built around a button, drop shadows, dashed outlines,
 * styled labels, small views and the orange gradient layer. Most slots build widgets without
 * showing them and render them into an image over a mid-grey fill. They then compare pixels with
 * ColorHelp colours within a tolerance, so anti-aliasing does not fail a check. Footers are handed
 * to the caller, who owns them here through unique_ptr, and the button passed in becomes the
 * footer's child.
 */
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/BaseView.h"
#include "ui/CellLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/ColorHelp.h"
#include "ui/CopyrightStatementView.h"
#include "ui/Decorations.h"
#include "ui/GradientLayer.h"
#include "ui/RedCircleView.h"
#include "ui/ReminderLabel.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
QColor hex(const QString &digits)
{
    return ColorHelp::getColor(digits);
}

// Compares only red, green and blue, each within the tolerance. Alpha is ignored.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The image has the widget's own size, so pixel coordinates are widget coordinates. The 0x80 grey
// shows through wherever the widget paints nothing, which tells a clear corner from a white one.
QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class TestDecorations : public QObject
{
    Q_OBJECT
private slots:
    void smallFooter_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("buttonWidth");
        QTest::addColumn<int>("buttonTop");
        // The rows expect these layouts. On screens taller than 480, the footer is 90 high with
        // the button 30 from its top. At 480 or less, it is 60 high with the button at 15. Four
        // characters or fewer give a 100-wide button; five or more give 150.
        QTest::newRow("phone, four characters") << QSize(375, 667) << u"免费注册"_s << 90 << 100 << 30;
        QTest::newRow("phone, five characters") << QSize(375, 667) << u"立即去注册"_s << 90 << 150 << 30;
        QTest::newRow("480 high") << QSize(320, 480) << u"免费注册"_s << 60 << 100 << 15;
        QTest::newRow("480 high, long") << QSize(320, 480) << u"提交审核资料"_s << 60 << 150 << 15;
        // 481 is the first height to get the tall footer, here with a two-character title.
        QTest::newRow("481 high") << QSize(320, 481) << u"注册"_s << 90 << 100 << 30;
    }

    void smallFooter()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, title);
        QFETCH(int, height);
        QFETCH(int, buttonWidth);
        QFETCH(int, buttonTop);

        auto *button = new BaseButton(title);
        button->setButtonOrangeStyle();
        std::unique_ptr<QWidget> footer(Decorations::showSmallFooterViewWithButton(button, screen));
        // The footer sits 64 above the bottom of the screen. On 375 x 667 with height 90, its top
        // is 667 - 90 - 64 = 513.
        QCOMPARE(footer->geometry(), QRect(0, screen.height() - height - 64, screen.width(), height));
        QCOMPARE(button->parentWidget(), footer.get());
        // The button is centred by integer division, e.g. (375 - 100) / 2 = 137, and its height is
        // always 30.
        QCOMPARE(button->geometry(), QRect((screen.width() - buttonWidth) / 2, buttonTop, buttonWidth, 30));
        QCOMPARE(button->font().pixelSize(), 16);
        // (2, 2) is clear of the button, so it shows the footer's own background.
        QVERIFY(near(render(footer.get()).pixelColor(2, 2), hex(u"f5f5f9"_s)));

        // The width was decided by the title it had: a later title leaves it.
        button->setText(title + u"再加几个字"_s);
        QCOMPARE(button->width(), buttonWidth);
    }

    void smallFooterReadsTheShownTitle()
    {
        // The title on show decides, here the selected one.
        auto *button = new BaseButton(u"注册"_s);
        button->setTitle(u"已经注册过"_s, StatefulButton::State::Selected);
        button->setSelected(true);
        std::unique_ptr<QWidget> footer(Decorations::showSmallFooterViewWithButton(button));
        // Five characters in the selected title give 150, although the normal title has two.
        QCOMPARE(button->width(), 150);
    }

    void smallFooterOnThePhone()
    {
        auto *button = new BaseButton(u"免费注册"_s);
        std::unique_ptr<QWidget> footer(Decorations::showSmallFooterViewWithButton(button));
        // With no screen size given, the footer is laid out for 375 x 667.
        QCOMPARE(footer->geometry(), QRect(0, 667 - 90 - 64, 375, 90));
    }

    void bigFooter()
    {
        auto *button = new BaseButton(u"提交"_s);
        std::unique_ptr<QWidget> footer(Decorations::showBigFooterViewWithButton(button));
        QCOMPARE(footer->geometry(), QRect(0, 667 - 90 - 64, 375, 90));
        // The big button spans the screen less 15 on each side: 375 - 30 = 345 here, and 320 - 30
        // = 290 below.
        QCOMPARE(button->geometry(), QRect(15, 20, 345, 50));
        QCOMPARE(button->font().pixelSize(), 16);
        // Each call builds a fresh footer.
        auto *again = new BaseButton(u"保存"_s);
        std::unique_ptr<QWidget> other(Decorations::showBigFooterViewWithButton(again, QSize(320, 568)));
        QVERIFY(other.get() != footer.get());
        QCOMPARE(other->geometry(), QRect(0, 568 - 90 - 64, 320, 90));
        QCOMPARE(again->geometry(), QRect(15, 20, 290, 50));
    }

    void shadow()
    {
        // A white card on the pale page of the QR screens.
        const QColor page = hex(u"f5f5f9"_s);
        QWidget screen;
        screen.resize(200, 200);
        QPalette pagePalette = screen.palette();
        pagePalette.setColor(QPalette::Window, page);
        screen.setPalette(pagePalette);
        screen.setAutoFillBackground(true);
        auto *card = new QWidget(&screen);
        card->setObjectName(u"contentView"_s);
        card->setGeometry(40, 40, 100, 100);
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, Qt::white);
        card->setPalette(palette);
        card->setAutoFillBackground(true);
        auto *inner = new QLabel(card);
        inner->setGeometry(30, 30, 40, 40);
        QPalette innerPalette = inner->palette();
        innerPalette.setColor(QPalette::Window, Qt::red);
        inner->setPalette(innerPalette);
        inner->setAutoFillBackground(true);
        Decorations::setShadow(card);

        auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
        QVERIFY(effect);
        // The shadow falls 2 down with no sideways offset. Its colour is grey at two thirds of
        // full brightness and half alpha.
        QCOMPARE(effect->offset(), QPointF(0, 2));
        QVERIFY(qAbs(effect->color().alphaF() - 0.5) < 0.01);
        for (const qreal component : {effect->color().redF(), effect->color().greenF(), effect->color().blueF()})
            QVERIFY(qAbs(component - 2.0 / 3) < 0.01);
        // The rounding is kept as a cornerRound property of 8, and the card's object name is left
        // as it was.
        QCOMPARE(card->property("cornerRound").toReal(), 8.0);
        QCOMPARE(card->objectName(), u"contentView"_s);

        const QImage image = render(&screen);
        // White inside, rounded (8) at the corner.
        QVERIFY(near(image.pixelColor(60, 60), Qt::white));
        QVERIFY(near(image.pixelColor(90, 40), Qt::white));
        QVERIFY(near(image.pixelColor(40, 90), Qt::white));
        // (40, 40) is the very corner of the card, outside an 8-pixel rounding, so it must not be
        // white.
        QVERIFY(!near(image.pixelColor(40, 40), Qt::white, 4));
        // The style stays on the card: its children keep their own backgrounds.
        QVERIFY(near(image.pixelColor(90, 90), Qt::red));
        // A pale grey shadow shows below the card, darker than the page, more
        // below than above since it falls 2 down; far away the page is untouched.
        const QColor below = image.pixelColor(90, 141);
        const QColor above = image.pixelColor(90, 38);
        QVERIFY2(below.red() < page.red() - 10, qPrintable(below.name()));
        // Above 0x80 shows the shadow is pale, not the render fill.
        QVERIFY(below.red() > 0x80);
        QVERIFY(below.red() < above.red());
        QVERIFY(near(image.pixelColor(90, 190), page));
        QVERIFY(near(image.pixelColor(190, 90), page));
        // A null widget must be accepted without a crash.
        Decorations::setShadow(nullptr);
    }

    void dashedFrame()
    {
        QWidget slot;
        slot.resize(120, 100);
        QPalette palette = slot.palette();
        palette.setColor(QPalette::Window, Qt::white);
        slot.setPalette(palette);
        slot.setAutoFillBackground(true);
        DashedBorderLayer *frame = Decorations::getLineDashPatterBounds(QRectF(10, 10, 100, 80));
        // Each call makes a new layer rather than handing back a shared one.
        QVERIFY(frame != Decorations::getLineDashPatterBounds(QRectF(10, 10, 100, 80)));
        frame->setParent(&slot);
        QCOMPARE(frame->geometry(), QRect(10, 10, 100, 80));
        QCOMPARE(frame->pen().widthF(), 1.0);
        QCOMPARE(frame->pen().dashPattern(), QList<qreal>({6, 6}));
        QCOMPARE(frame->pen().color(), hex(u"e5e5e5"_s));
        // The outline lets clicks through to whatever lies under it.
        QVERIFY(frame->testAttribute(Qt::WA_TransparentForMouseEvents));

        const QImage image = render(&slot);
        // Along each of the four edges: dashes of grey and gaps of white.
        const auto edge = [&](QPoint from, QPoint step, int length) {
            int grey = 0, white = 0;
            for (int i = 0; i < length; ++i) {
                const QColor c = image.pixelColor(from + step * i);
                grey += near(c, hex(u"e5e5e5"_s), 6) ? 1 : 0;
                white += near(c, Qt::white, 2) ? 1 : 0;
            }
            return grey > length / 3 && white > length / 3;
        };
        QVERIFY(edge(QPoint(10, 10), QPoint(1, 0), 100));  // top
        // The bottom and right edges lie on the last row and column of the rect: 10 + 80 - 1 = 89
        // and 10 + 100 - 1 = 109.
        QVERIFY(edge(QPoint(10, 89), QPoint(1, 0), 100));  // bottom
        QVERIFY(edge(QPoint(10, 10), QPoint(0, 1), 80));   // left
        QVERIFY(edge(QPoint(109, 10), QPoint(0, 1), 80));  // right
        // Nothing inside or outside the outline.
        QVERIFY(near(image.pixelColor(60, 50), Qt::white));
        // One pixel inside the top edge, one past the right edge and one above the top must all
        // stay white, so the line is one pixel wide.
        QVERIFY(near(image.pixelColor(60, 11), Qt::white));
        QVERIFY(near(image.pixelColor(110, 50), Qt::white));
        QVERIFY(near(image.pixelColor(60, 9), Qt::white));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("size");
        // Each label kind has its own text colour and pixel size.
        QTest::newRow("BaseLabel") << u"BaseLabel"_s << u"666666"_s << 14;
        QTest::newRow("BaseDarkLabel") << u"BaseDarkLabel"_s << u"333333"_s << 14;
        QTest::newRow("CellLabel") << u"CellLabel"_s << u"666666"_s << 16;
        QTest::newRow("CellValueLabel") << u"CellValueLabel"_s << u"333333"_s << 16;
        QTest::newRow("ReminderLabel") << u"ReminderLabel"_s << u"999999"_s << 14;
    }

    void labels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, colour);
        QFETCH(int, size);
        QWidget page;
        std::unique_ptr<QLabel> label;
        // The text holds markup on purpose, to show it is never rendered as bold.
        if (kind == u"BaseLabel"_s)
            label.reset(new BaseLabel(u"<b>商户</b>"_s, &page));
        else if (kind == u"BaseDarkLabel"_s)
            label.reset(new BaseDarkLabel(u"<b>商户</b>"_s, &page));
        else if (kind == u"CellLabel"_s)
            label.reset(new CellLabel(u"<b>商户</b>"_s, &page));
        else if (kind == u"CellValueLabel"_s)
            label.reset(new CellValueLabel(u"<b>商户</b>"_s, &page));
        else
            label.reset(new ReminderLabel(u"<b>商户</b>"_s, &page));
        // Comparing the class name proves each row built the kind it names.
        QCOMPARE(QString::fromLatin1(label->metaObject()->className()), kind);
        QCOMPARE(label->palette().color(QPalette::WindowText), hex(colour));
        QCOMPARE(label->font().pixelSize(), size);
        // Server text never turns into markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Drawn in its colour.
        label->resize(label->sizeHint());
        const QImage image = render(label.get());
        bool found = false;
        // Any pixel close to the colour passes. A tolerance of 8 allows for anti-aliased glyph
        // edges.
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x)
                found = near(image.pixelColor(x, y), hex(colour), 8);
        QVERIFY(found);
        // A screen may restyle it afterwards.
        label->setStyleSheet(u"color: #ff0000"_s);
        // A style-sheet colour wins over the palette set at construction.
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void smallViews()
    {
        BaseTextField field;
        QCOMPARE(field.font().pixelSize(), 16);
        QCOMPARE(field.palette().color(QPalette::PlaceholderText), hex(u"cccccc"_s));

        BaseView line;
        line.resize(100, 1);
        // A BaseView paints itself in the divider grey.
        QVERIFY(near(render(&line).pixelColor(50, 0), hex(u"e5e5e5"_s)));

        RedCircleView dot(QRect(0, 0, 10, 10));
        // The radius is half the width of the rect given at construction: 10 / 2 = 5.
        QCOMPARE(dot.cornerRadius(), 5.0);
        dot.resize(30, 30); // the radius of the first size stays
        QCOMPARE(dot.cornerRadius(), 5.0);
        const QImage image = render(&dot);
        QVERIFY(near(image.pixelColor(15, 15), Qt::red));
        // The corner shows the render fill, so the dot paints nothing outside its rounding.
        QVERIFY(near(image.pixelColor(0, 0), QColor(0x80, 0x80, 0x80)));
        QVERIFY(near(image.pixelColor(5, 0), Qt::red)); // a radius of 5, not a circle of 30

        CopyrightStatementView copyright;
        QCOMPARE(copyright.size(), QSize(375, 40));
        QVERIFY(!copyright.statementLabel()->text().isEmpty());
    }

    void orangeGradient()
    {
        QPointer<GradientLayer> layer = GradientLayer::setOrangeGradient();
        QCOMPARE(layer->size(), QSize(0, 0)); // callers give the frame
        layer->resize(20, 100);
        const QImage image = render(layer);
        // The top and bottom rows match the two ends of the orange gradient within 4.
        QVERIFY(near(image.pixelColor(10, 0), hex(u"ef963c"_s), 4));
        QVERIFY(near(image.pixelColor(10, 99), hex(u"ee7800"_s), 4));
        QCOMPARE(image.pixelColor(0, 50), image.pixelColor(19, 50)); // top to bottom only
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        delete layer;

        // The brush runs from the top centre to the bottom centre of the rect: x = 50 / 2 = 25,
        // and y goes from 0 to 80.
        const QLinearGradient brush = GradientLayer::orangeGradient(QRectF(0, 0, 50, 80));
        QCOMPARE(brush.start(), QPointF(25, 0));
        QCOMPARE(brush.finalStop(), QPointF(25, 80));
        QCOMPARE(brush.stops().first().second, hex(u"ef963c"_s));
        QCOMPARE(brush.stops().last().second, hex(u"ee7800"_s));
    }
};

APP_TEST_MAIN(TestDecorations)
#include "tst_decorations.moc"

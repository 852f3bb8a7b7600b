/*
 * Checks the button family's looks and behaviour two ways: through each widget's getters, and by
 * drawing it onto a grey page and sampling pixels. One data-driven test runs every BaseButton
 * style preset through the presets table. Other tests cover the disabled orange title's contrast,
 * how a second preset stacks on a first, pressed highlighting, TopButton's arrow, VerticalButton's
 * rects and the single rounded corner. The last test covers the UIBarButtonItem factories and how
 * their actions fire. The render, near and pixelsNear helpers turn drawing into countable checks.
 */
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TopButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/VerticalButton.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The contrast ratio of two colours as the web's accessibility guidelines
// define it (1:1 to 21:1).
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance with the sRGB channel curve, then (lighter + 0.05) / (darker + 0.05).
    // Worked: ff8500 has luminance about 0.2126 + 0.7152 × 0.235 ≈ 0.380, so white on it gives
    // 1.05 / 0.430 ≈ 2.44. Black on white gives the 21 maximum.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The rows pass six hex digits with no leading '#'.
QColor hex(const QString &digits)
{
    return ColorHelp::getColor(digits);
}

using Preset = std::function<BaseButton *(BaseButton *)>;

// Built once as a function-local static. Each entry calls one chained preset setter, which
// presetTable expects to return the same button.
const QHash<QString, Preset> &presets()
{
    static const QHash<QString, Preset> table{
        {u"orange"_s, [](BaseButton *b) { return b->setButtonOrangeStyle(); }},
        {u"orangeBorder"_s, [](BaseButton *b) { return b->setButtonOrangeBorderStyle(); }},
        {u"green"_s, [](BaseButton *b) { return b->setButtonGreenStyle(); }},
        {u"fail"_s, [](BaseButton *b) { return b->setButtonFailStyle(); }},
        {u"ff4444"_s, [](BaseButton *b) { return b->setButtonFf4444Style(); }},
        {u"colour"_s, [](BaseButton *b) { return b->setButtonColor(QColor(0x12, 0x34, 0x56)); }},
        {u"cash"_s, [](BaseButton *b) { return b->setButtonCashStyle(); }},
        {u"yellow"_s, [](BaseButton *b) { return b->setButtonYellowStyle(); }},
        {u"noUse"_s, [](BaseButton *b) { return b->setButtonNoUseStyle(); }},
        {u"new"_s, [](BaseButton *b) { return b->setButtonNEWStyle(); }},
        {u"whiteBorder"_s, [](BaseButton *b) { return b->setButtonWhiteBorderStyle(); }},
        {u"white"_s, [](BaseButton *b) { return b->setButtonWhiteStyle(); }},
        {u"defaultBorder"_s, [](BaseButton *b) { return b->setButtonDefaultBorderStyle(); }},
        {u"blue"_s, [](BaseButton *b) { return b->setButtonBlueStyle(); }},
        {u"blueBorder"_s, [](BaseButton *b) { return b->setButtonBlueBorderStyle(); }},
    };
    return table;
}

// Compares red, green and blue separately, each within the tolerance; alpha is ignored. Example:
// ff8500 and fa8803 pass at the default 6.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Count of pixels of a picture close to a colour.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance = 20)
{
    // Scans every pixel, so the cost grows with the widget's area. The default tolerance of 20 is
    // wider than near's 6.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// The button drawn on a grey page, so white and clear parts can be told apart.
QImage render(QWidget *button)
{
    // The grey fill goes down first. Only DrawChildren is passed, without DrawWindowBackground, so
    // anywhere the button paints nothing stays 808080. That lets white and clear areas be told
    // apart.
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class TestBaseButton : public QObject
{
    Q_OBJECT
private slots:
    void presetTable_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QColor>("background"); // invalid: left unchanged
        QTest::addColumn<QColor>("title");
        QTest::addColumn<qreal>("borderWidth");
        QTest::addColumn<QColor>("borderColour");
        QTest::addColumn<QMargins>("insets"); // left, top, right, bottom
        QTest::addColumn<int>("fontSize");     // 0: left unchanged (15)

        // An invalid colour marks "not set by this preset", and all-zero margins mark "no insets".
        const QColor none;
        const QMargins noInsets;
        QTest::newRow("orange") << u"orange"_s << 5.0 << hex(u"ff8500"_s) << QColor(Qt::white) << 0.0 << none << noInsets << 0;
        QTest::newRow("orange border") << u"orangeBorder"_s << 5.0 << none << hex(u"ff8500"_s) << 0.5 << hex(u"ff8500"_s) << noInsets << 0;
        QTest::newRow("green") << u"green"_s << 5.0 << hex(u"33cc33"_s) << QColor(Qt::white) << 0.0 << none << QMargins(10, 5, 10, 5) << 0;
        QTest::newRow("fail") << u"fail"_s << 5.0 << hex(u"ff4444"_s) << QColor(Qt::white) << 0.0 << none << QMargins(10, 5, 10, 5) << 0;
        QTest::newRow("ff4444") << u"ff4444"_s << 5.0 << hex(u"ff4444"_s) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 0;
        QTest::newRow("colour") << u"colour"_s << 3.0 << QColor(0x12, 0x34, 0x56) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 10;
        QTest::newRow("cash") << u"cash"_s << 3.0 << hex(u"c60000"_s) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 10;
        QTest::newRow("yellow") << u"yellow"_s << 3.0 << hex(u"ffc600"_s) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 10;
        QTest::newRow("no use") << u"noUse"_s << 3.0 << hex(u"ff6666"_s) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 10;
        QTest::newRow("new") << u"new"_s << 3.0 << hex(u"ff5555"_s) << QColor(Qt::white) << 0.0 << none << QMargins(5, 2, 5, 2) << 10;
        QTest::newRow("white border") << u"whiteBorder"_s << 5.0 << none << QColor(Qt::white) << 0.5 << QColor(Qt::white) << noInsets << 0;
        QTest::newRow("white") << u"white"_s << 5.0 << QColor(Qt::white) << hex(u"ff5555"_s) << 0.0 << none << noInsets << 0;
        QTest::newRow("default border") << u"defaultBorder"_s << 5.0 << none << hex(u"0096ff"_s) << 0.5 << hex(u"0096ff"_s) << noInsets << 0;
        // The blue preset is expected to paint the same 33cc33 as green, with its own 1,2,1,2
        // insets.
        QTest::newRow("blue is green") << u"blue"_s << 5.0 << hex(u"33cc33"_s) << QColor(Qt::white) << 0.0 << none << QMargins(1, 2, 1, 2) << 0;
        QTest::newRow("blue border") << u"blueBorder"_s << 5.0 << none << hex(u"5dc7e9"_s) << 0.5 << hex(u"5dc7e9"_s) << noInsets << 0;
    }

    void presetTable()
    {
        QFETCH(QString, preset);
        QFETCH(qreal, radius);
        QFETCH(QColor, background);
        QFETCH(QColor, title);
        QFETCH(qreal, borderWidth);
        QFETCH(QColor, borderColour);
        QFETCH(QMargins, insets);
        QFETCH(int, fontSize);

        BaseButton button(u"确定"_s);
        // Runs the named preset and checks that it hands back the button itself, as chaining
        // needs.
        QCOMPARE(presets().value(preset)(&button), &button);
        QCOMPARE(button.cornerRound(), radius);
        // Validity is compared first, so a preset that sets no background must leave it invalid.
        // The colour itself is compared only when one is expected.
        QCOMPARE(button.backgroundColor().isValid(), background.isValid());
        if (background.isValid())
            QCOMPARE(button.backgroundColor(), background);
        QCOMPARE(button.titleColor(), title);
        QCOMPARE(button.borderWidth(), borderWidth);
        if (borderColour.isValid())
            QCOMPARE(button.borderColor(), borderColour);
        QCOMPARE(button.contentEdgeInsets(), insets);
        // A fresh BaseButton has a 15-pixel font, and only the 3-radius presets change it, to 10.
        QCOMPARE(button.font().pixelSize(), fontSize ? fontSize : 15);
        // Insets grow the fitted size around the title.
        button.sizeToFit();
        // Example: green's insets are 10 + 10, so the fitted width is the title width plus 20.
        QCOMPARE(button.width(), button.titleRect().width() + insets.left() + insets.right());

        // What is drawn: the background inside the corners, the title in its colour.
        button.resize(120, 40);
        // The 120×40 size gives room for the samples. Pixel (8,20) lies mid-height on the left
        // edge, past any 3 or 5 radius, so it shows either the fill or the bare page.
        const QImage image = render(&button);
        if (background.isValid())
            QVERIFY(near(image.pixelColor(8, 20), background, 2));
        else
            QVERIFY(near(image.pixelColor(8, 20), QColor(0x80, 0x80, 0x80), 2));
        // More than 10 pixels within 40 of the title colour count as the title being drawn in it.
        QVERIFY2(pixelsNear(image, title, 40) > 10, "title pixels in the title colour");
        // The corner itself is outside the rounded shape.
        QVERIFY(near(image.pixelColor(0, 0), QColor(0x80, 0x80, 0x80), 40));
    }

    // A disabled orange button keeps a title a merchant can read: at least 3:1
    // against its own orange background, and still not the enabled white.
    void disabledOrangeTitle()
    {
        // The disabled title 7a3d00 has luminance about 0.075. Against ff8500 that gives 0.430 /
        // 0.125 ≈ 3.45, above the 3:1 floor.
        BaseButton button(u"登录"_s);
        button.setButtonOrangeStyle()->setEnabled(false);
        button.resize(200, 44);
        const QColor title = button.currentTitleColor();
        QCOMPARE(title, hex(u"7a3d00"_s));
        QVERIFY2(contrast(title, hex(u"ff8500"_s)) >= 3.0, qPrintable(QString::number(contrast(title, hex(u"ff8500"_s)))));
        const QImage image = render(&button);
        QVERIFY(near(image.pixelColor(6, 22), hex(u"ff8500"_s), 2));
        QVERIFY2(pixelsNear(image, title, 24) > 10, "title drawn in its disabled colour");
        // No pixel within 30 of white may appear, so the enabled title colour is nowhere in the
        // disabled drawing.
        QCOMPARE(pixelsNear(image, QColor(Qt::white), 30), 0);

        button.setEnabled(true);
        // Enabling again switches the current title colour back, and the redrawn title shows white
        // pixels.
        QCOMPARE(button.currentTitleColor(), QColor(Qt::white));
        QVERIFY(pixelsNear(render(&button), QColor(Qt::white), 30) > 10);
    }

    void laterPresetKeepsWhatItLeaves()
    {
        BaseButton button(u"清空"_s);
        // The border preset sets the title colour and the border but not the background, so the
        // orange fill from the first preset survives.
        button.setButtonOrangeStyle()->setButtonOrangeBorderStyle();
        QCOMPARE(button.backgroundColor(), hex(u"ff8500"_s));
        QCOMPARE(button.titleColor(), hex(u"ff8500"_s));
        QCOMPARE(button.borderWidth(), 0.5);
        // The disabled colour of the first preset stays too.
        QCOMPARE(button.titleColor(StatefulButton::State::Disabled), hex(u"7a3d00"_s));

        BaseButton other(u"去还款"_s);
        // Cash sets the 10-pixel font, the 5,2,5,2 insets and the fill. White-border then resets
        // the radius to 5 and the border colour, and leaves the rest alone.
        other.setButtonCashStyle()->setButtonWhiteBorderStyle();
        QCOMPARE(other.font().pixelSize(), 10);
        QCOMPARE(other.contentEdgeInsets(), QMargins(5, 2, 5, 2));
        QCOMPARE(other.backgroundColor(), hex(u"c60000"_s));
        QCOMPARE(other.cornerRound(), 5.0);
        QCOMPARE(other.borderColor(), QColor(Qt::white));
    }

    void pressedLook()
    {
        // An ordinary button fades while pressed; the two never-highlighting
        // kinds look exactly the same, and all of them still click on release.
        BaseButton plain(u"提交"_s);
        plain.setButtonOrangeStyle();
        NoHighlitedButton never(u"编辑"_s);
        never.setBackgroundColor(hex(u"3c4455"_s));
        TopButton top(u"全部"_s);

        // changes says whether pressing should both raise isHighlighted and alter the drawn
        // pixels.
        struct Case { StatefulButton *button; bool changes; };
        for (const Case &c : {Case{&plain, true}, Case{&never, false}, Case{&top, false}}) {
            c.button->resize(120, 40);
            c.button->show();
            // The button must be on screen before synthetic mouse events reach it.
            QVERIFY(QTest::qWaitForWindowExposed(c.button));
            QSignalSpy clicked(c.button, &QPushButton::clicked);
            const QImage idle = render(c.button);
            // (60,20) is the centre of the 120×40 button, so the press lands inside it.
            QTest::mousePress(c.button, Qt::LeftButton, {}, QPoint(60, 20));
            QVERIFY(c.button->isDown());
            QCOMPARE(c.button->isHighlighted(), c.changes);
            const QImage pressed = render(c.button);
            // Compares whole images, so even a faint fade counts as a change for the plain button.
            QCOMPARE(idle != pressed, c.changes);
            QTest::mouseRelease(c.button, Qt::LeftButton, {}, QPoint(60, 20));
            // Exactly one click per press and release, for every kind, including those that never
            // highlight.
            QCOMPARE(clicked.count(), 1);
            c.button->hide();
        }
    }

    void topButtonArrowFollowsTitle()
    {
        TopButton button(u"全部"_s);
        button.resize(200, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QLabel *arrow = button.arrowImgView();
        QVERIFY(arrow);
        QCOMPARE(arrow->objectName(), u"arrowImgView"_s);
        // A fresh TopButton has a 333333 title and a 16-pixel font, and its arrow label holds a
        // pixmap.
        QCOMPARE(button.currentTitleColor(), hex(u"333333"_s));
        QCOMPARE(button.font().pixelSize(), 16);
        QVERIFY(!arrow->pixmap().isNull());

        // The arrow sits 10 pixels right of the title rect, top-aligned with it, and is a square
        // with the title's height.
        auto check = [&] {
            const QRect title = button.titleRect();
            QCOMPARE(arrow->x(), title.x() + title.width() + 10);
            QCOMPARE(arrow->y(), title.y());
            QCOMPARE(arrow->width(), title.height());
            QCOMPARE(arrow->height(), title.height());
            // The title stays centred.
            QVERIFY(qAbs(title.center().x() - button.width() / 2) <= 1);
        };
        check();
        const int before = arrow->x();

        // A longer title arrives through the plain text setter and a repaint.
        button.setText(u"全部分类商品"_s);
        // The arrow moves only after the repaint, so this polls until it has moved right.
        QTRY_VERIFY(arrow->x() > before);
        check();
        // setTitle is checked straight after the call, with no polling, so this path must
        // reposition the arrow at once.
        button.setTitle(u"默认排序"_s);
        check();
    }

    void verticalButtonLayout()
    {
        VerticalButton button(u"扫一扫"_s);
        button.setImage(ImageExtension::imageNamed(u"shouye1"_s));
        button.resize(80, 100);
        const QRect image = button.imageRect();
        // The image is 25×25 and centred at the top: x = (80 − 25) / 2 = 27. The title takes the
        // bottom 30 pixels, starting at y = 70.
        QCOMPARE(image.size(), QSize(25, 25));
        QCOMPARE(image.topLeft(), QPoint((80 - 25) / 2, 0));
        QCOMPARE(button.titleRect(), QRect(0, 70, 80, 30));
    }

    void leftBottomCornerOnly()
    {
        LeftBottomCornerRoundButton button;
        button.resize(60, 40);
        // Without a colour nothing is filled.
        QImage image = render(&button);
        // With no background colour, the centre stays the page grey.
        QVERIFY(near(image.pixelColor(30, 20), QColor(0x80, 0x80, 0x80), 1));

        button.setBackgroundColor(Qt::red);
        image = render(&button);
        const QColor page(0x80, 0x80, 0x80);
        // The other three corners are filled square.
        QVERIFY(near(image.pixelColor(0, 0), Qt::red, 1));
        QVERIFY(near(image.pixelColor(59, 0), Qt::red, 1));
        QVERIFY(near(image.pixelColor(59, 39), Qt::red, 1));
        // The bottom-left corner and its diagonal neighbour fall outside the arc, so the page
        // shows through.
        QVERIFY(near(image.pixelColor(0, 39), page, 1));
        QVERIFY(near(image.pixelColor(1, 38), page, 1));
        // Just outside the radius-10 arc the fill starts again.
        QVERIFY(near(image.pixelColor(11, 39), Qt::red, 1));
        // y = 28 is above the arc, which spans y 30 to 39 in this 40-pixel height.
        QVERIFY(near(image.pixelColor(0, 28), Qt::red, 1));
    }

    void barButtonItems()
    {
        int runs = 0;
        // An image button takes the image's 22×22 size and runs the action once per click.
        QPointer<NoHighlitedButton> back =
            UIBarButtonItem::initWithImage(ImageExtension::imageNamed(u"arrow_back22"_s), QPixmap(), [&] { ++runs; });
        QCOMPARE(back->size(), QSize(22, 22));
        QVERIFY(!back->backgroundImage().isNull());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(runs, 1);
        delete back;

        // Bound to a receiver, the action does not outlive it.
        auto *receiver = new QObject;
        // The receiver bounds the action's lifetime. The selected state switches the shown title
        // from 保存 to 完成.
        NoHighlitedButton *save = UIBarButtonItem::initWithTitle(u"保存"_s, u"完成"_s, receiver, [&] { ++runs; });
        QCOMPARE(save->font().pixelSize(), 14);
        QCOMPARE(save->currentTitle(), u"保存"_s);
        save->setSelected(true);
        QCOMPARE(save->currentTitle(), u"完成"_s);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QVERIFY(save->isSelected()); // a click never toggles the selected look
        // Once the receiver is deleted, a click no longer runs the action, so runs stays at 2.
        delete receiver;
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(runs, 2);
        delete save;

        // No selected title: the selected look keeps the normal one.
        NoHighlitedButton *edit = UIBarButtonItem::initWithTitle(u"编辑"_s, QString(), [] {});
        // An empty selected title leaves the normal title showing while selected.
        edit->setSelected(true);
        QCOMPARE(edit->currentTitle(), u"编辑"_s);
        delete edit;

        NoHighlitedButton *info = UIBarButtonItem::initWithInfoTitle(u"明细"_s, [&] { ++runs; });
        QCOMPARE(info->currentTitleColor(), hex(u"ff8500"_s));
        QCOMPARE(info->font().pixelSize(), 14);
        info->setEnabled(false);
        // A disabled info item turns its title to 50% grey.
        QCOMPARE(info->currentTitleColor(), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
        // A click on the disabled item runs nothing, so runs stays at 2.
        QTest::mouseClick(info, Qt::LeftButton);
        QCOMPARE(runs, 2);
        // The item is at least as wide as the advance of its title text.
        QVERIFY(info->width() >= info->fontMetrics().horizontalAdvance(u"明细"_s));
        delete info;

        NoHighlitedButton *withImage = UIBarButtonItem::initWithTitle(u"返回"_s, ImageExtension::imageNamed(u"arrow_back22"_s),
                                                                      QPixmap(), nullptr, [] {});
        QCOMPARE(withImage->titleColor(), QColor(Qt::black));
        QCOMPARE(withImage->titleColor(StatefulButton::State::Highlighted), QColor(Qt::red));
        // This factory sets a black title, a red highlighted title and a −10 left inset. The
        // nullptr receiver is accepted.
        QCOMPARE(withImage->contentEdgeInsets(), QMargins(-10, 0, 0, 0));
        delete withImage;
    }
};

APP_TEST_MAIN(TestBaseButton)
#include "tst_basebutton.moc"

/*
 * Builds three showcase screens from the app's own widgets and passes each to render under a name
 * starting with look-. The first holds every BaseButton style and the bar items, the second holds
 * labels and fields laid out as table rows, and the third holds the card, photo-slot and footer
 * decorations. Each slot makes a page, lays widgets out at fixed coordinates within 375 px with
 * place, then installs the page as the key window's root before calling render.
 */
#include "TestMain.h"
#include "UiProbe.h"

#include "support/TestKit.h"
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
#include "ui/ImageExtension.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/NoHighlitedButton.h"
#include "ui/RedCircleView.h"
#include "ui/ReminderLabel.h"
#include "ui/TextViewPlaceHolder.h"
#include "ui/TopButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/VerticalButton.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QTextEdit>
#include <functional>

using namespace Qt::StringLiterals;
using TestKit::render;

namespace {
// Each screen starts as a ViewController filled with the light page colour; setAutoFillBackground
// is what makes the palette's Window colour get painted.
ViewController *page()
{
    auto *screen = new ViewController;
    QPalette palette = screen->palette();
    palette.setColor(QPalette::Window, ColorHelp::getColor(u"f5f5f9"_s));
    screen->setPalette(palette);
    screen->setAutoFillBackground(true);
    return screen;
}

// Returns the type it was given, so callers can keep calling subclass members such as setImage or
// setBackgroundColor on the result.
template<typename T>
T *place(T *widget, QWidget *parent, const QRect &frame)
{
    widget->setParent(parent);
    widget->setGeometry(frame);
    // A child added to a parent that is already visible stays hidden unless it is shown itself.
    widget->show();
    return widget;
}
} // namespace

class LookScreens : public QObject
{
    Q_OBJECT

private slots:
    void buttons()
    {
        ViewController *screen = page();
        using Preset = std::function<BaseButton *(BaseButton *)>;
        // Each preset applies one style setter and returns the button the setter gave back, so the
        // result goes straight into place.
        const QList<QPair<QString, Preset>> presets{
            {u"Orange"_s, [](BaseButton *b) { return b->setButtonOrangeStyle(); }},
            {u"OrangeBorder"_s, [](BaseButton *b) { return b->setButtonOrangeBorderStyle(); }},
            {u"Green"_s, [](BaseButton *b) { return b->setButtonGreenStyle(); }},
            {u"Fail"_s, [](BaseButton *b) { return b->setButtonFailStyle(); }},
            {u"Ff4444"_s, [](BaseButton *b) { return b->setButtonFf4444Style(); }},
            {u"Cash"_s, [](BaseButton *b) { return b->setButtonCashStyle(); }},
            {u"Yellow"_s, [](BaseButton *b) { return b->setButtonYellowStyle(); }},
            {u"NoUse"_s, [](BaseButton *b) { return b->setButtonNoUseStyle(); }},
            {u"NEW"_s, [](BaseButton *b) { return b->setButtonNEWStyle(); }},
            {u"White"_s, [](BaseButton *b) { return b->setButtonWhiteStyle(); }},
            {u"DefaultBorder"_s, [](BaseButton *b) { return b->setButtonDefaultBorderStyle(); }},
            {u"Blue"_s, [](BaseButton *b) { return b->setButtonBlueStyle(); }},
            {u"BlueBorder"_s, [](BaseButton *b) { return b->setButtonBlueBorderStyle(); }},
        };
        int row = 0;
        for (const auto &[name, preset] : presets) {
            // Two columns of 165x34 buttons, 44 px apart. Row 5 lands at x 195, y 103, and row 12
            // (the thirteenth preset) at x 15, y 279, ending at 313, above the strip at 330.
            const QRect frame(15 + (row % 2) * 180, 15 + (row / 2) * 44, 165, 34);
            place(preset(new BaseButton(name)), screen, frame);
            ++row;
        }
        // The white border style on a dark strip, and a disabled orange button.
        auto *strip = place(new QWidget, screen, QRect(0, 330, 375, 54));
        QPalette dark = strip->palette();
        dark.setColor(QPalette::Window, ColorHelp::getColor(u"3c4455"_s));
        strip->setPalette(dark);
        strip->setAutoFillBackground(true);
        place((new BaseButton(u"WhiteBorder"_s))->setButtonWhiteBorderStyle(), strip, QRect(15, 10, 120, 34));
        // Bar button items as they sit on the navigation bar.
        NoHighlitedButton *back =
            UIBarButtonItem::initWithImage(ImageExtension::imageRenderingModeAlwaysOriginalNamed(u"arrow_back22"_s),
                                           QPixmap(), [] {});
        // Bar items keep the size their factory gave them; only their position on the strip is
        // chosen here.
        place(back, strip, QRect(QPoint(150, 16), back->size()));
        NoHighlitedButton *save = UIBarButtonItem::initWithTitle(u"保存"_s, QString(), [] {});
        place(save, strip, QRect(QPoint(190, 16), save->size()));
        NoHighlitedButton *info = UIBarButtonItem::initWithInfoTitle(u"明细"_s, [] {});
        place(info, strip, QRect(QPoint(250, 16), info->size()));
        NoHighlitedButton *off = UIBarButtonItem::initWithInfoTitle(u"完成"_s, [] {});
        off->setEnabled(false);
        place(off, strip, QRect(QPoint(310, 16), off->size()));

        auto *disabled = place((new BaseButton(u"登录（不可用）"_s))->setButtonOrangeStyle(), screen,
                               QRect(15, 400, 345, 44));
        disabled->setEnabled(false);
        place(new TopButton(u"全部分类"_s), screen, QRect(15, 460, 170, 40));
        auto *vertical = place(new VerticalButton(u"扫一扫"_s), screen, QRect(200, 455, 70, 70));
        vertical->setImage(ImageExtension::imageNamed(u"shouye2"_s));
        vertical->setTitleColor(ColorHelp::getColor(u"333333"_s));
        auto *corner = place(new LeftBottomCornerRoundButton(u"新"_s), screen, QRect(290, 460, 70, 40));
        corner->setBackgroundColor(ColorHelp::getColor(u"ff5555"_s));
        auto *plain = place(new NoHighlitedButton(u"不高亮的按钮"_s), screen, QRect(15, 540, 345, 40));
        plain->setBackgroundColor(ColorHelp::getColor(u"33cc33"_s));

        // showRoot installs the page in the key window and shows it before render is called with
        // the picture's name.
        UiProbe::showRoot(screen);
        render(u"look-buttons"_s);
    }

    void labels()
    {
        ViewController *screen = page();
        auto *header = place(GradientLayer::setOrangeGradient(), screen, QRect(0, 0, 375, 90));
        auto *title = place(new QLabel(u"我的钱包"_s), screen, QRect(15, 30, 200, 30));
        QPalette white = title->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        title->setPalette(white);
        // Lowered so the gradient stays beneath the title and every other sibling in the stacking
        // order.
        header->lower();

        int y = 105;
        // Adds a white 44 px row at y and moves y down. Rows start at 105, 149 and 193, leaving y
        // at 237 for the fields below.
        const auto row = [&](QLabel *left, QLabel *right) {
            auto *cell = place(new QWidget, screen, QRect(0, y, 375, 44));
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window, Qt::white);
            cell->setPalette(palette);
            cell->setAutoFillBackground(true);
            place(left, cell, QRect(15, 0, 170, 44));
            // A null right label gives a row with only the left text, as for the reminder.
            if (right) {
                right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                place(right, cell, QRect(190, 0, 170, 44));
            }
            // A one-pixel BaseView on the row's last line, inset 15 px, serves as the separator.
            place(new BaseView, cell, QRect(15, 43, 360, 1));
            y += 44;
        };
        row(new CellLabel(u"CellLabel 账户余额"_s), new CellValueLabel(u"CellValue ￥1,250.50"_s));
        row(new BaseLabel(u"BaseLabel 商户名称"_s), new BaseDarkLabel(u"BaseDark 澄禾小店"_s));
        row(new ReminderLabel(u"ReminderLabel 提现1-3个工作日到账"_s), nullptr);

        // Placed relative to y, so after three rows the field sits at 247 and the text edit at
        // 297.
        auto *field = place(new BaseTextField, screen, QRect(15, y + 10, 345, 40));
        field->setPlaceholderText(u"BaseTextField 请输入手机号"_s);
        auto *view = place(new QTextEdit, screen, QRect(15, y + 60, 345, 80));
        TextViewPlaceHolder::addPlaceHolder(view, u"请输入您的意见（文本框占位）"_s);
        auto *message = place(new BaseDarkLabel(u"消息"_s), screen, QRect(15, y + 160, 40, 20));
        // The dot starts 4 px inside the label's right edge (54, so x 50) and 4 px above its top,
        // overlapping its top-right corner.
        place(new RedCircleView(QRect(0, 0, 8, 8)), screen, QRect(message->geometry().right() - 4, y + 156, 8, 8));
        place(new CopyrightStatementView, screen, QRect(QPoint(0, 667 - 40), QSize(375, 40)));

        UiProbe::showRoot(screen);
        render(u"look-labels"_s);
    }

    void decorations()
    {
        ViewController *screen = page();
        // A QR card with the shadow style.
        auto *card = place(new QWidget, screen, QRect(40, 20, 295, 200));
        QPalette palette = card->palette();
        palette.setColor(QPalette::Window, Qt::white);
        card->setPalette(palette);
        card->setAutoFillBackground(true);
        Decorations::setShadow(card);
        auto *avatar = place(new QLabel, card, QRect(20, 20, 64, 64));
        avatar->setPixmap(ImageExtension::imageCircleWithImage(ImageExtension::imageNamed(u"face100"_s, QSize(60, 60)), 2,
                                                               ColorHelp::getColor(u"ff8500"_s)));
        place(new BaseDarkLabel(u"setShadow 卡片"_s), card, QRect(100, 40, 180, 24));
        auto *loading = place(new QLabel, card, QRect(20, 100, 255, 80));
        loading->setPixmap(ImageExtension::getLoadImageWithRect(QRectF(0, 0, 255, 80)));

        // Photo slots with the dashed frame.
        for (int i = 0; i < 2; ++i) {
            // Two white slots 155 px apart, at x 40 to 180 and x 195 to 335, spanning the same
            // range as the card above.
            auto *slot = place(new QWidget, screen, QRect(40 + i * 155, 245, 140, 100));
            QPalette white = slot->palette();
            white.setColor(QPalette::Window, Qt::white);
            slot->setPalette(white);
            slot->setAutoFillBackground(true);
            // The dashed frame is built for the same 120x80 rectangle it is placed in, 10 px
            // inside the slot.
            place(Decorations::getLineDashPatterBounds(QRectF(10, 10, 120, 80)), slot, QRect(10, 10, 120, 80));
            place(new ReminderLabel(u"上传照片"_s), slot, QRect(40, 40, 80, 20));
        }

        // The two footers, one above the other.
        QWidget *big = Decorations::showBigFooterViewWithButton((new BaseButton(u"提交"_s))->setButtonOrangeStyle());
        // Reparented and shown but not moved, so the big footer keeps the position its factory
        // gave it.
        big->setParent(screen);
        big->show();
        QWidget *small =
            Decorations::showSmallFooterViewWithButton((new BaseButton(u"免费注册"_s))->setButtonOrangeBorderStyle());
        small->setParent(screen);
        // Stacked 10 px above the big footer: with the big one at y 600 and the small one 60 tall,
        // the small one goes to y 530.
        small->move(0, big->y() - small->height() - 10);
        small->show();

        UiProbe::showRoot(screen);
        render(u"look-decorations"_s);
    }
};

// APP_TEST_MAIN is where TestSuites::add is called, under the file's base name, so the folder
// executable runs this class when given scr_look.
APP_TEST_MAIN(LookScreens)
#include "scr_look.moc"

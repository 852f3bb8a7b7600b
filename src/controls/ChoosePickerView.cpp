/*
 * Builds a picker sheet and leaves showing, dimming and hiding to SheetHost. The sheet is a
 * phone-sized host widget. It holds a white panel: a bar with "取消", a title and "确定", over a
 * PickerView. m_shown sets where layoutPanel places the panel, and it guards show() and hide().
 * show() sets it before SheetHost slides the panel up. hide() lets SheetHost animate the sheet
 * away, or, for a sheet never shown, hides and deletes it at once. "确定" tells the delegate before
 * hiding, unless a hide is already under way. Picker rows come from showReusingView, which makes
 * ShrinkingLabel rows.
 */
#include "controls/ChoosePickerView.h"

#include "controls/PickerView.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

namespace {

// A row label whose font shrinks until the text fits its width.
class ShrinkingLabel : public BaseLabel
{
public:
    ShrinkingLabel()
    {
        setObjectName(QStringLiteral("pickerRowLabel"));
        FontHelp::applyTextStyle(this, Palette::textDark, 16);
        setAlignment(Qt::AlignCenter);
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont f = font();
        // pixelSize() is -1 for a font set in points, so the point size becomes the starting size.
        // The loop below then works in pixels.
        const qreal full = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
        qreal size = full;
        // Down to half size, then the text is elided.
        while (size > full / 2 && QFontMetricsF(f).horizontalAdvance(text()) > width()) {
            size -= 0.5;
            // Steps go down by 0.5 and are truncated to whole pixels, at least 1. From 16 the loop
            // stops at 8 at the latest, because it needs size > 8 to go on.
            f.setPixelSize(qMax(1, int(size)));
        }
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        // Elision only changes text that is still too wide at half size. Text that fits is drawn
        // unchanged.
        const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, width());
        p.drawText(rect(), int(alignment()), shown);
    }
};

QPushButton *barButton(const QString &title, const QString &colour, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setFont(FontHelp::systemFont(16));
    button->setCursor(Qt::PointingHandCursor);
    // The stylesheet puts the '#' before the colour, so callers pass bare hex digits, as the
    // Palette constants passed here are.
    button->setStyleSheet(QStringLiteral("QPushButton { color: #%1; border: none; background: transparent; }").arg(colour));
    return button;
}

} // namespace

ChoosePickerView::ChoosePickerView()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("choosePickerView"));
    // The host covers the whole phone area, and layoutPanel positions the panel against this
    // height.
    setGeometry(QRect(QPoint(), Window::phoneSize()));

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pickerPanel"));
    ViewExtension::fillBackground(m_panel, Palette::color(Palette::white));

    auto *bar = new QWidget(m_panel);
    bar->setObjectName(QStringLiteral("pickerBar"));
    ViewExtension::fillBackground(bar, Palette::color(Palette::background));
    // The bar keeps the phone width it gets here. layoutPanel moves the buttons and title but
    // never resizes the bar.
    bar->setGeometry(0, 0, Window::phoneSize().width(), kBarHeight);

    m_btnCancel = barButton(QStringLiteral("取消"), Palette::textLight, bar);
    m_btnCancel->setObjectName(QStringLiteral("btn_Cancel"));
    connect(m_btnCancel, &QPushButton::clicked, this, &ChoosePickerView::btn_CancelClick);
    m_btnDone = barButton(QStringLiteral("确定"), Palette::accessoryButton, bar);
    m_btnDone->setObjectName(QStringLiteral("btn_Done"));
    connect(m_btnDone, &QPushButton::clicked, this, &ChoosePickerView::btn_DoneClick);
    m_lblTitle = new BaseLabel(bar);
    m_lblTitle->setObjectName(QStringLiteral("lbl_Title"));
    m_lblTitle->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_lblTitle, Palette::textDark, 16);

    m_pickerView = new PickerView(m_panel);

    // The panel waits below the window until show().
    layoutPanel();
    // This is the base class hide(). The sheet's own hide() would delete a sheet that was never
    // shown.
    QWidget::hide();
}

ChoosePickerView::~ChoosePickerView() = default;

ChoosePickerViewDelegate *ChoosePickerView::delegate() const
{
    return m_delegate.get();
}

void ChoosePickerView::setDelegate(ChoosePickerViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

void ChoosePickerView::setTitle(const QString &title)
{
    m_lblTitle->setText(title);
}

QLabel *ChoosePickerView::lbl_Title() const
{
    return m_lblTitle;
}

QWidget *ChoosePickerView::bgView() const
{
    return SheetHost::dimmingView(this);
}

qreal ChoosePickerView::alpha() const
{
    return SheetHost::opacity(this);
}

bool ChoosePickerView::isHiding() const
{
    return SheetHost::isHiding(this);
}

int ChoosePickerView::bottomOffset() const
{
    // Height 800: before show the panel's y is 800 - 260 + 280 = 820, its bottom is 1080, and the
    // result is -280. Once up, y is 540 and the result is 0.
    return height() - (m_panel->y() + m_panel->height());
}

void ChoosePickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

void ChoosePickerView::layoutPanel()
{
    const int W = width();
    // Up once shown (the sheet host slides it there), below the window before.
    m_panel->setGeometry(0, m_shown ? height() - kPanelHeight : height() - kPanelHeight + kTravel, W, kPanelHeight);
    m_btnCancel->setGeometry(0, 0, 70, kBarHeight);
    m_btnDone->setGeometry(W - 70, 0, 70, kBarHeight);
    // The two buttons are 70 px wide at each end. The title takes the W - 140 px between them.
    m_lblTitle->setGeometry(70, 0, W - 140, kBarHeight);
    m_pickerView->setGeometry(0, kBarHeight, W, kPanelHeight - kBarHeight);
}

QWidget *ChoosePickerView::showReusingView(QWidget *view)
{
    if (view)
        return view;
    // The new label has no parent, so whoever receives it must own it.
    return new ShrinkingLabel;
}

void ChoosePickerView::show()
{
    if (m_shown)
        return;
    // The keyboard goes down first.
    Window *window = Window::keyWindow();
    QWidget *focus = QApplication::focusWidget();
    // Focus is cleared only for a widget inside the key window.
    if (window && focus && window->isAncestorOf(focus))
        focus->clearFocus();
    // This is set before SheetHost animates, so a resize during or after the slide lays the panel
    // out in its raised place.
    m_shown = true;
    // Only its two buttons close it: the backdrop takes taps and does nothing.
    SheetLook look = SheetLook::slidingPanel(m_panel);
    look.durationMs = kAnimationMs;
    // Without a window the host deletes the picker: nobody else would.
    SheetHost::show(this, look);
}

void ChoosePickerView::hide()
{
    if (!m_shown) {
        // Never shown: nothing to animate, but it still goes.
        m_shown = true;
        QWidget::hide();
        deleteLater();
        return;
    }
    // SheetHost runs the slide and fade; once the sheet has gone it deletes itself.
    SheetHost::hide(this);
}

void ChoosePickerView::btn_CancelClick()
{
    hide();
}

void ChoosePickerView::btn_DoneClick()
{
    // Without this, a second tap during the hide animation would notify the delegate twice.
    if (isHiding())
        return;
    // The delegate is held weakly: it is null when unset or destroyed.
    if (ChoosePickerViewDelegate *d = delegate())
        d->pickerViewDidDoneClick(m_pickerView);
    hide();
}

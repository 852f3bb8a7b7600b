#include "controls/HZNPasswordInputView.h"

#include "controls/SixBoxPasswordView.h"
#include "ui/BaseLabel.h"
#include "ui/InputManager.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>

HZNPasswordInputView::HZNPasswordInputView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordInputView"));
    setGeometry(QRect(QPoint(), Window::phoneSize()));
    customeView();
}

HZNPasswordInputView::~HZNPasswordInputView()
{
    stopObserving();
    // Deleted before it closed (its screen went away): the owner still
    // hears about it, once.
    if (!m_closed) {
        m_closed = true;
        tellHide();
    }
}

HZNPasswordInputDelegate *HZNPasswordInputView::delegate() const
{
    return m_delegate.get();
}

void HZNPasswordInputView::setDelegate(HZNPasswordInputDelegate *delegate)
{
    m_delegate.set(delegate);
}

QLineEdit *HZNPasswordInputView::hideTextField() const
{
    return m_passwordView ? m_passwordView->hideTextField() : nullptr;
}

void HZNPasswordInputView::customeView()
{
    const int W = Window::phoneSize().width();

    // The panel rides on top of the pad as the hidden field's accessory.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("contentView"));
    ViewExtension::fillBackground(panel, Palette::color(Palette::accessoryBar));

    auto *title = new BaseLabel(QStringLiteral("请输入密码"), panel);
    title->setObjectName(QStringLiteral("lbl_Title"));
    title->adjustSize();
    title->setGeometry(15, 0, title->width(), kPanelRowHeight);

    auto *cancel = new QPushButton(QStringLiteral("取消"), panel);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setFlat(true);
    cancel->setFont(title->font());
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }").arg(Palette::css(Palette::accessoryButton)));
    cancel->setGeometry(W - 60, 0, 60, kPanelRowHeight);
    connect(cancel, &QPushButton::clicked, this, &HZNPasswordInputView::passwordHide);

    auto *boxes = new SixBoxPasswordView(panel);
    boxes->setGeometry(15, kPanelRowHeight, W - 30, kPanelRowHeight);
    boxes->setBoxColors(Palette::color(Palette::white), Palette::color(Palette::textDark));
    // Rounded row; the one-point gaps show the panel's colour.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(boxes->rect()), 5, 5);
    boxes->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    // The sheet closes before it reports, so it orders that itself.
    boxes->setEndsEntryOnCompletion(false);
    connect(boxes, &SixBoxPasswordView::completed, this, &HZNPasswordInputView::confirm);
    boxes->numberPad()->setDelegate(this);
    m_passwordView = boxes;

    panel->setGeometry(0, 0, W, boxes->geometry().bottom() + 1 + 15);
    m_contentView = panel;

    // The hidden field lives on the sheet, not on the panel that moves to
    // the pad's dock.
    QLineEdit *field = boxes->hideTextField();
    field->setParent(this);
    field->setGeometry(0, 0, 1, 1);
    field->show();
    InputManager::setInputAccessoryView(field, panel);
}

void HZNPasswordInputView::passwordShow()
{
    if (m_closed)
        return;
    // Over the whole window, above any presented screen, dimmed; the pad
    // brings the panel up, and the sheet fades out with it. Without a window
    // the host deletes the sheet.
    SheetLook look;
    look.dim = true;
    look.dimColour = SheetLook::dimDark;
    look.hideMotion = SheetLook::Fade;
    look.durationMs = InputManager::kSlideMs;
    if (!SheetHost::show(this, look)) {
        m_closed = true;
        return;
    }
    if (!m_keyboardConnection)
        m_keyboardConnection = connect(InputManager::instance(), &InputManager::keyboardWillHide, this,
                                       &HZNPasswordInputView::keyboardWillHide);
    m_passwordView->tap();
}

void HZNPasswordInputView::passwordHide()
{
    if (m_closed)
        return;
    m_closed = true;
    // The pad goes down; its will-hide fades the sheet out while we still
    // listen.
    m_passwordView->endEntry();
    if (!m_fading)
        fadeOut(InputManager::kSlideMs / 1000.0);
    stopObserving();
    tellHide();
}

void HZNPasswordInputView::confirm(const QString &password)
{
    passwordHide();
    if (HZNPasswordInputDelegate *d = delegate())
        d->HZNPasswordInputDidConfirmButton(this, password);
}

void HZNPasswordInputView::keyboardWillHide(const QRect &endFrame, double duration)
{
    Q_UNUSED(endFrame)
    fadeOut(duration);
    if (!m_closed) {
        // A hide we did not start: the sheet is gone for the user all the
        // same, so its owner hears about it.
        m_closed = true;
        stopObserving();
        tellHide();
    }
}

void HZNPasswordInputView::stopObserving()
{
    if (m_keyboardConnection)
        disconnect(m_keyboardConnection);
    m_keyboardConnection = {};
}

void HZNPasswordInputView::tellHide()
{
    if (HZNPasswordInputDelegate *d = delegate())
        d->HZNPasswordInputHide(this);
}

void HZNPasswordInputView::fadeOut(double seconds)
{
    if (m_fading)
        return;
    m_fading = true;
    SheetHost::hide(this, qMax(0, int(seconds * 1000)));
}

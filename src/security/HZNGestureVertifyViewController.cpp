/*
 * Checks the pattern in force before a change. The grid in verify mode reports each drawing, and
 * this screen either counts a wrong try (locking out at zero) or, on a correct one, turns the lock
 * off or opens the reset screen, as m_isValidatePassword decides. finish() sets m_finishing once
 * the outcome is settled, and the gesture, wait-notice and lockout callbacks then return early.
 * layoutForScreen computes the frames from the phone size and the label and button sizes.
 * layoutSubviews applies them on load and on each resize.
 */
#include "security/HZNGestureVertifyViewController.h"

#include "app/CommonHelp.h"
#include "net/UserDataHelp.h"
#include "security/HZNCircleView.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureAvatar.h"
#include "security/HZNGestureLockout.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/SecurityScreens.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QJsonValue>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// The avatar grows with the screen width.
double avatarSide(double screenWidth)
{
    // Only a width of exactly 375 gets the middle size.
    if (screenWidth < 375)
        return 55.46666666666667;
    if (screenWidth > 375)
        return 71.76;
    return 65;
}

} // namespace

HZNGestureVertifyViewController::HZNGestureVertifyViewController(QWidget *parent) : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void HZNGestureVertifyViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setTitle(QStringLiteral("验证安全手势"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    setupUI();
}

void HZNGestureVertifyViewController::setupUI()
{
    m_avatar = new HZNGestureAvatar(this);
    m_avatar->setObjectName(QStringLiteral("headerImageView"));
    const int side = qRound(avatarSide(Window::phoneSize().width()));
    m_avatar->resize(side, side);
    m_avatar->setImageUrl(UserDataHelp::getMerchantImageUrl());

    m_nameLabel = new BaseLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    // Plain text, so a name containing markup is shown as typed.
    m_nameLabel->setText(UserDataHelp::getMerchantInfo().value(QStringLiteral("name")).toString());
    m_nameLabel->adjustSize();

    m_lockView = new HZNCircleView(this);
    m_lockView->setObjectName(QStringLiteral("lockView"));
    m_lockView->setType(HZNCircleView::TypeVerify);
    connect(m_lockView, &HZNCircleView::didCompleteLoginGesture, this,
            [this](HZNCircleView *, int type, const QString &, bool result) { didCompleteLoginGesture(type, result); });
    // m_msgLabel is created below; these lambdas only run after a drawing, by which time it
    // exists.
    connect(m_lockView, &HZNCircleView::keychainUnavailable, this, [this](HZNCircleView *, int, const QString &) {
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("无法读取系统钥匙串，请稍后再试"));
    });
    connect(m_lockView, &HZNCircleView::waitingForKeychain, this, [this](HZNCircleView *, int) {
        // Once the screen is finishing, the label keeps its final message instead of a waiting
        // notice.
        if (!m_finishing)
            m_msgLabel->showNormalMsg(HZNGestureViewController::waitingForKeychainMessage());
    });

    m_msgLabel = new HZNLockLabel(this);
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    // As wide as the phone and 14 high, the same size layoutForScreen centres for the message.
    m_msgLabel->setGeometry(0, 0, Window::phoneSize().width(), 14);
    m_msgLabel->showNormalMsg(QStringLiteral("请输入原手势密码"));

    m_forgetButton = new QPushButton(QStringLiteral("忘记手势?"), this);
    m_forgetButton->setObjectName(QStringLiteral("btn_ForgetGestures"));
    m_forgetButton->setFlat(true);
    m_forgetButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; "
                                                 "color: %1; font-size: %2px; padding: 6px; }")
                                      .arg(Palette::css(Palette::tint))
                                      .arg(Metrics::formFontSize));
    // Sized before layoutSubviews, which centres the button by this size.
    m_forgetButton->adjustSize();
    connect(m_forgetButton, &QPushButton::clicked, this, &HZNGestureVertifyViewController::btn_ForgetGesturesClick);

    layoutSubviews();
    // Built while the screen is being shown: hand-placed children of a shown
    // widget stay hidden unless shown.
    for (QWidget *part : std::initializer_list<QWidget *>{m_avatar, m_nameLabel, m_lockView, m_msgLabel, m_forgetButton})
        part->show();
}

void HZNGestureVertifyViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Before the view is loaded the children do not exist yet.
    if (isViewLoaded())
        layoutSubviews();
}

HZNGestureVertifyViewController::Layout HZNGestureVertifyViewController::layoutForScreen(const QSizeF &screen,
                                                                                        const QSizeF &nameSize,
                                                                                        const QSizeF &forgetSize)
{
    // Builds a rect of the given size whose centre is (x, y).
    const auto centred = [](const QSizeF &size, double x, double y) {
        return QRectF(x - size.width() / 2, y - size.height() / 2, size.width(), size.height());
    };
    const double sw = screen.width();
    const double sh = screen.height();
    // The 480-point-high screen is too short for the normal spacing.
    const bool shortScreen = sh == 480;
    const double side = avatarSide(sw);
    Layout layout;
    // Example: on a 375 x 667 screen the avatar centre is (187.5, 66.7); on a 320 x 480 screen it
    // is (160, 38).
    layout.avatar = centred(QSizeF(side, side), sw / 2, sh * 0.1 - (shortScreen ? 10 : 0));
    layout.name = centred(nameSize, sw / 2, shortScreen ? layout.avatar.bottom() + 15 : sh * 0.1 + 45);
    // The grid takes its own place: a square of the width less 60, centred.
    layout.grid = centred(QSizeF(sw - 60, sw - 60), sw / 2, sh / 2);
    const QSizeF messageSize(sw, 14);
    // Example: on 375 x 667 the grid side is 315 and its top is 176, so the message centre sits at
    // y 146.
    layout.message = centred(messageSize, sw / 2, shortScreen ? layout.name.top() + 30 : layout.grid.top() - 30);
    layout.forget = centred(forgetSize, sw / 2, sh * 0.8);
    return layout;
}

void HZNGestureVertifyViewController::layoutSubviews()
{
    if (!m_lockView)
        return;
    m_nameLabel->adjustSize();
    const Layout layout = layoutForScreen(QSizeF(Window::phoneSize()), QSizeF(m_nameLabel->size()),
                                          QSizeF(m_forgetButton->size()));
    const auto place = [](QWidget *widget, const QRectF &frame) {
        // Only the position changes; each widget keeps the size set in setupUI. The grid is not
        // moved here.
        widget->move(qRound(frame.x()), qRound(frame.y()));
    };
    place(m_avatar, layout.avatar);
    place(m_nameLabel, layout.name);
    place(m_msgLabel, layout.message);
    place(m_forgetButton, layout.forget);
}

void HZNGestureVertifyViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // No tries left from an earlier run: the lockout stands.
    QTimer::singleShot(0, this, [this] {
        if (m_finishing)
            return;
        HZNGestureLockout::whenLockedOut(this, [this] {
            // Checked again because the keychain answers later, possibly after another outcome.
            if (m_finishing)
                return;
            finish();
            // finish comes first so the grid takes no drawing while the lockout alert is up.
            HZNGestureLockout::lockOut();
        });
    });
}

void HZNGestureVertifyViewController::turnLockOff()
{
    // The grid takes no drawing while the keychain deletes the pattern. Both
    // deletions are asked at once and answered in that order, so the second
    // answer settles it.
    m_lockView->setEnabled(false);
    // The first answer writes this flag and the second reads it; each lambda keeps it alive until
    // it runs.
    auto firstGone = std::make_shared<bool>(false);
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureOneSaveKey(), this,
                                           [firstGone](bool gone) { *firstGone = gone; });
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureFinalSaveKey(), this, [this, firstGone](bool gone) {
        // If either deletion fails, the screen stays and the grid takes drawings again, so the
        // merchant can retry.
        if (!*firstGone || !gone) {
            m_lockView->setEnabled(true);
            m_msgLabel->showWarnMsgAndShake(QStringLiteral("无法使用系统钥匙串，安全手势未能关闭"));
            return;
        }
        finish();
        // Pops only while this screen is still on top, so a screen pushed in the meantime is not
        // removed.
        if (NavigationStack *nav = navigationController()) {
            if (nav->topViewController() == this)
                nav->popViewControllerAnimated(true);
        }
    });
}

void HZNGestureVertifyViewController::finish()
{
    // The outcome is settled: the grid takes no more drawings while the
    // screen leaves.
    m_finishing = true;
    m_lockView->setEnabled(false);
}

void HZNGestureVertifyViewController::btn_ForgetGesturesClick()
{
    HZNGestureLockout::forgetGesture(this);
}

void HZNGestureVertifyViewController::didCompleteLoginGesture(int type, bool result)
{
    // Drawings of another type are ignored, as is any drawing once the outcome is settled.
    if (type != HZNCircleView::TypeVerify || m_finishing)
        return;
    if (!result) {
        // Example: with 1 try left, a wrong drawing leaves 0, which locks out instead of warning.
        const int left = HZNGestureLockout::countWrongDrawing();
        if (left > 0) {
            m_msgLabel->showWarnMsgAndShake(HZNGestureLockout::wrongGestureMessage(left));
            return;
        }
        finish();
        HZNGestureLockout::lockOut();
        return;
    }

    // A correct check leaves the counter alone; only a new pattern refills it.
    if (m_isValidatePassword) {
        turnLockOff();
        return;
    }

    // Without a navigation stack nothing is pushed and the screen is not finished, so the grid
    // stays live.
    if (!navigationController())
        return;
    // The reset screen returns straight to the settings; this check is done.
    finish();
    CommonHelp::pushRegistered<HZNGestureViewController>(
        this, CommonHelp::kClassNames, SecurityScreens::kHZNGestureViewController,
        [](HZNGestureViewController *reset) { reset->setType(HZNGestureViewController::TypeReset); });
}

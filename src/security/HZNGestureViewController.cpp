#include "security/HZNGestureViewController.h"

#include "net/UserDataHelp.h"
#include "security/HZNCircle.h"
#include "security/HZNCircleInfoView.h"
#include "security/HZNCircleView.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureAvatar.h"
#include "security/HZNGestureLockout.h"
#include "security/HZNLockLabel.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/AlertController.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"
#include "util/TimeHelp.h"

#include <QJsonValue>
#include <QPushButton>
#include <QTimer>

namespace {

QPointF screenSize()
{
    const QSize size = Window::phoneSize();
    return QPointF(size.width(), size.height());
}

void centreWidget(QWidget *widget, double x, double y)
{
    widget->move(qRound(x - widget->width() / 2.0), qRound(y - widget->height() / 2.0));
}

} // namespace

HZNGestureViewController::HZNGestureViewController(QWidget *parent) : ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void HZNGestureViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    setupSameUI();
    setupDifferentUI();
    setupLeftNav();
    layoutSubviews();
    // The screen is already on its way to being shown when it builds its
    // parts, and hand-placed children of a shown widget stay hidden.
    for (QWidget *part : std::initializer_list<QWidget *>{m_lockView, m_msgLabel, m_infoView, m_avatar, m_nameLabel,
                                                          m_forgetButton}) {
        if (part)
            part->show();
    }
    if (m_type != TypeUnlock)
        return;
    // What the lock guards stays out of sight, the window's notices too
    // (what they say belongs to the guarded screens), until the merchant is
    // let through. Only this screen's own alerts, and those of no screen
    // (the lockout, the end of the session), show over it.
    SheetHost::cover(this, [this](const QWidget *sheet) {
        const auto *alert = qobject_cast<const AlertController *>(sheet);
        return alert && (!alert->hasTarget() || alert->target() == this);
    });
    readLock();
}

void HZNGestureViewController::setupSameUI()
{
    m_lockView = new HZNCircleView(this);
    m_lockView->setObjectName(QStringLiteral("lockView"));
    connect(m_lockView, &HZNCircleView::connectCirclesLessThanNeedWithGesture, this,
            [this](HZNCircleView *, int type, const QString &gesture) { connectCirclesLessThanNeed(type, gesture); });
    connect(m_lockView, &HZNCircleView::didCompleteSetFirstGesture, this,
            [this](HZNCircleView *, int type, const QString &gesture) { didCompleteSetFirstGesture(type, gesture); });
    connect(m_lockView, &HZNCircleView::didCompleteSetSecondGesture, this,
            [this](HZNCircleView *, int type, const QString &gesture, bool result) {
                didCompleteSetSecondGesture(type, gesture, result);
            });
    connect(m_lockView, &HZNCircleView::didCompleteLoginGesture, this,
            [this](HZNCircleView *, int type, const QString &gesture, bool result) {
                didCompleteLoginGesture(type, gesture, result);
            });
    connect(m_lockView, &HZNCircleView::keychainUnavailable, this,
            [this](HZNCircleView *, int type, const QString &) { keychainUnavailable(type); });
    connect(m_lockView, &HZNCircleView::waitingForKeychain, this, [this](HZNCircleView *, int) {
        if (!m_finishing)
            m_msgLabel->showNormalMsg(waitingForKeychainMessage());
    });

    m_msgLabel = new HZNLockLabel(this);
    m_msgLabel->setObjectName(QStringLiteral("msgLabel"));
    m_msgLabel->setGeometry(0, 0, Window::phoneSize().width(), 14);
}

void HZNGestureViewController::setupDifferentUI()
{
    if (m_type == TypeSet || m_type == TypeReset)
        setupSubViewsSettingVc();
    else if (m_type == TypeUnlock)
        setupSubViewsLoginVc();
}

void HZNGestureViewController::setupSubViewsSettingVc()
{
    m_lockView->setType(HZNCircleView::TypeSetting);
    setTitle(QStringLiteral("设置安全手势"));
    m_msgLabel->showNormalMsg(QStringLiteral("绘制解锁图案"));
    m_infoView = new HZNCircleInfoView(this);
    m_infoView->setObjectName(QStringLiteral("infoView"));
    m_infoView->resize(36, 36);
}

void HZNGestureViewController::setupSubViewsLoginVc()
{
    m_lockView->setType(HZNCircleView::TypeLogin);
    setTitle(QStringLiteral("安全手势"));

    auto *avatar = new HZNGestureAvatar(this);
    avatar->setObjectName(QStringLiteral("headerImageView"));
    avatar->resize(65, 65);
    avatar->setImageUrl(UserDataHelp::getMerchantImageUrl());
    m_avatar = avatar;

    auto *name = new BaseLabel(this);
    name->setObjectName(QStringLiteral("nameLabel"));
    name->setTextFormat(Qt::PlainText);
    name->setText(UserDataHelp::getMerchantInfo().value(QStringLiteral("name")).toString());
    name->adjustSize();
    m_nameLabel = name;

    auto *forget = new QPushButton(QStringLiteral("忘记手势?"), this);
    forget->setObjectName(QStringLiteral("btn_ForgetGestures"));
    forget->setFlat(true);
    forget->setCursor(Qt::PointingHandCursor);
    forget->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                         "font-size: %2px; padding: 6px; }")
                             .arg(Palette::css(Palette::tint))
                             .arg(Metrics::formFontSize));
    forget->adjustSize();
    connect(forget, &QPushButton::clicked, this, &HZNGestureViewController::btn_ForgetGesturesClick);
    m_forgetButton = forget;

    auto *retry = new QPushButton(QStringLiteral("重试"), this);
    retry->setObjectName(QStringLiteral("btn_Retry"));
    retry->setFlat(true);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(forget->styleSheet());
    retry->adjustSize();
    retry->hide();
    connect(retry, &QPushButton::clicked, this, &HZNGestureViewController::readLock);
    m_retryButton = retry;

    auto *back = UIBarButtonItem::initWithImage(ImageExtension::imageNamed(QStringLiteral("arrow_back22")), QPixmap(),
                                                this, [this] { loginBack(); });
    back->setObjectName(QStringLiteral("backItem"));
    setLeftBarButtonItem(back);
}

void HZNGestureViewController::setupLeftNav()
{
    if (m_type != TypeReset && !m_clickBackOperationBlock)
        return;
    auto *back = UIBarButtonItem::initWithImage(ImageExtension::imageNamed(QStringLiteral("arrow_back22")), QPixmap(),
                                                this, [this] { updateBack(); });
    back->setObjectName(QStringLiteral("backItem"));
    setLeftBarButtonItem(back);
}

void HZNGestureViewController::setupNavigationRightItem(bool empty)
{
    QWidget *item = empty ? UIBarButtonItem::initWithTitle(QString(), QString(), this, [] {})
                          : UIBarButtonItem::initWithTitle(QStringLiteral("重设"), QString(), this,
                                                           [this] { didResetClickBtn(); });
    item->setObjectName(empty ? QStringLiteral("emptyItem") : QStringLiteral("resetItem"));
    setRightBarButtonItem(item);
}

void HZNGestureViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (isViewLoaded())
        layoutSubviews();
}

void HZNGestureViewController::layoutSubviews()
{
    if (!m_lockView)
        return;
    const QPointF screen = screenSize();
    const double sw = screen.x();
    const double sh = screen.y();
    // The grid keeps the place it takes for itself: centred on the screen.
    const QRect grid = m_lockView->geometry();

    if (m_type == TypeSet || m_type == TypeReset) {
        centreWidget(m_msgLabel, sw / 2, grid.top() - 30);
        if (m_infoView)
            centreWidget(m_infoView, sw / 2, m_msgLabel->y() - 18 - 10);
    } else if (m_type == TypeUnlock) {
        if (m_avatar)
            centreWidget(m_avatar, sw / 2, sh * 0.1);
        if (m_nameLabel) {
            m_nameLabel->adjustSize();
            centreWidget(m_nameLabel, sw / 2, sh * 0.1 + 45);
            centreWidget(m_msgLabel, sw / 2, m_nameLabel->geometry().bottom() + 1 + 10);
        }
        if (m_forgetButton)
            centreWidget(m_forgetButton, sw / 2, sh * 0.8);
        // Between the line that says the pattern could not be read and the grid.
        if (m_retryButton)
            centreWidget(m_retryButton, sw / 2, (m_msgLabel->geometry().bottom() + 1 + grid.top()) / 2.0);
    }
}

void HZNGestureViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A new pattern always starts from a first drawing. The keychain runs
    // its jobs in order, so this delete is done before the grid's next read.
    m_hasFirstDrawing = false;
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureOneSaveKey(), this, {});
}

void HZNGestureViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Coming back to a screen that could not read the pattern tries again.
    if (m_type == TypeUnlock && m_lockRead == LockRead::Failed && !m_finishing)
        readLock();
}

void HZNGestureViewController::readLock()
{
    if (m_type != TypeUnlock || m_finishing)
        return;
    m_lockRead = LockRead::Reading;
    // The grid shows only once there is a pattern to draw: a merchant
    // without a lock sees none on the moment it takes to find that out.
    m_lockView->setEnabled(false);
    m_lockView->hide();
    if (m_retryButton)
        m_retryButton->hide();
    m_msgLabel->showNormalMsg(QString());
    const int serial = ++m_readSerial;
    // A keychain behind a system prompt may take long: say so, as a drawing does.
    TimeHelp::after(HZNCircleView::waitingNoticeMs, this, [this, serial] {
        if (serial == m_readSerial && m_lockRead == LockRead::Reading && !m_finishing)
            m_msgLabel->showNormalMsg(waitingForKeychainMessage());
    });
    SecurityScreens::whenGestureLockKnown(this, [this, serial](SecurityScreens::GestureLock lock) {
        if (serial == m_readSerial && !m_finishing)
            lockKnown(lock);
    });
}

void HZNGestureViewController::lockKnown(SecurityScreens::GestureLock lock)
{
    switch (lock) {
    case SecurityScreens::GestureLock::NotSet:
        finish();
        letThrough();
        return;
    case SecurityScreens::GestureLock::NotKnown:
        showUnread();
        return;
    case SecurityScreens::GestureLock::Set:
        break;
    }
    // No tries left from an earlier run (the lockout alert was never
    // answered): the lockout stands, no new guess is offered.
    if (UserDataHelp::getSecurityGestureCount() <= 0) {
        finish();
        HZNGestureLockout::lockOut();
        return;
    }
    m_lockRead = LockRead::Ready;
    m_msgLabel->showNormalMsg(QString());
    m_lockView->setEnabled(true);
    m_lockView->show();
}

void HZNGestureViewController::showUnread()
{
    m_lockRead = LockRead::Failed;
    ++m_readSerial;
    m_lockView->setEnabled(false);
    m_lockView->hide();
    m_msgLabel->showWarnMsgAndShake(HZNGestureLockout::unreadMessage());
    if (m_retryButton) {
        m_retryButton->show();
        m_retryButton->raise();
    }
}

void HZNGestureViewController::letThrough()
{
    SheetHost::uncover(this);
    const Block success = m_successOperationBlock;
    popSelf(false);
    if (success)
        success();
}

void HZNGestureViewController::popSelf(bool animated)
{
    NavigationStack *nav = navigationController();
    if (!nav)
        return;
    const QList<ViewController *> stack = nav->viewControllers();
    const qsizetype index = stack.indexOf(this);
    if (index < 0)
        return;
    if (index == stack.size() - 1) {
        nav->popViewControllerAnimated(animated);
    } else if (index > 0) {
        // Screens pushed over it meanwhile stay: only this one leaves.
        QList<ViewController *> rest = stack;
        rest.removeAt(index);
        nav->setViewControllers(rest, animated);
    }
}

void HZNGestureViewController::updateBack()
{
    if (m_clickBackOperationBlock) {
        m_clickBackOperationBlock();
        return;
    }
    NavigationStack *nav = navigationController();
    if (!nav)
        return;
    // Settings, verify, reset: back to the settings screen that opened the flow.
    const QList<ViewController *> stack = nav->viewControllers();
    if (stack.size() >= 3)
        nav->popToViewController(stack.at(stack.size() - 3), false);
    else
        nav->popViewControllerAnimated(false);
}

void HZNGestureViewController::loginBack()
{
    // Back to screens this lock did not guard (an unlock asked on top of a
    // tab already open): what the window showed comes back.
    SheetHost::uncover(this);
    if (NavigationStack *nav = navigationController())
        nav->popToRootViewControllerAnimated(true);
}

void HZNGestureViewController::didResetClickBtn()
{
    setupNavigationRightItem(true);
    if (m_infoView) {
        for (HZNCircle *circle : m_infoView->circles())
            circle->setState(HZNCircle::StateNormal);
    }
    m_msgLabel->showNormalMsg(QStringLiteral("绘制解锁图案"));
    m_hasFirstDrawing = false;
    HZNCircleViewConst::removeGestureAsync(HZNCircleViewConst::gestureOneSaveKey(), this, {});
}

void HZNGestureViewController::btn_ForgetGesturesClick()
{
    HZNGestureLockout::forgetGesture(this);
}

void HZNGestureViewController::finish()
{
    // The outcome is settled: the grid takes no more drawings while the
    // screen leaves.
    m_finishing = true;
    if (m_lockView)
        m_lockView->setEnabled(false);
}

void HZNGestureViewController::connectCirclesLessThanNeed(int type, const QString &gesture)
{
    Q_UNUSED(type)
    Q_UNUSED(gesture)
    if (m_finishing)
        return;
    // The grid stores the first drawing only after this screen appeared or
    // was reset, so the screen knows without asking the keychain.
    if (m_hasFirstDrawing) {
        setupNavigationRightItem(false);
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("与上次绘制不一致，请重新绘制"));
    } else {
        m_msgLabel->showWarnMsgAndShake(
            QStringLiteral("最少连接%1个点，请重新输入").arg(HZNCircleView::minimumCircleCount));
    }
}

void HZNGestureViewController::didCompleteSetFirstGesture(int type, const QString &gesture)
{
    Q_UNUSED(type)
    Q_UNUSED(gesture)
    if (m_finishing)
        return;
    m_hasFirstDrawing = true;
    m_msgLabel->showWarnMsg(QStringLiteral("再次绘制解锁图案"));
    // The preview repeats the first drawing.
    if (!m_infoView)
        return;
    for (HZNCircle *circle : m_lockView->circles()) {
        if (circle->state() != HZNCircle::StateSelected && circle->state() != HZNCircle::StateLastSelected)
            continue;
        if (HZNCircle *preview = m_infoView->circleWithTag(circle->tag()))
            preview->setState(HZNCircle::StateSelected);
    }
}

void HZNGestureViewController::didCompleteSetSecondGesture(int type, const QString &gesture, bool result)
{
    Q_UNUSED(type)
    if (m_finishing)
        return;
    if (!result) {
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("与上次绘制不一致，请重新绘制"));
        setupNavigationRightItem(false);
        return;
    }
    Q_UNUSED(gesture)
    // The grid has stored the pattern before it reported the match.
    finish();
    m_msgLabel->showWarnMsg(QStringLiteral("设置成功"));
    UserDataHelp::setSecurityGestureCount(HZNGestureLockout::kTries);
    LoadingOverlay::showInfo(QStringLiteral("绘制设置安全手势成功。"));
    TimeHelp::after(kLeaveDelayMs, this, [this] {
        if (m_type == TypeReset)
            updateBack();
        else
            popSelf(true);
    });
}

void HZNGestureViewController::didCompleteLoginGesture(int type, const QString &gesture, bool result)
{
    Q_UNUSED(gesture)
    if (type != HZNCircleView::TypeLogin || m_finishing)
        return;
    if (result) {
        finish();
        UserDataHelp::setSecurityGestureCount(HZNGestureLockout::kTries);
        letThrough();
        return;
    }
    const int left = HZNGestureLockout::countWrongDrawing();
    if (left > 0) {
        m_msgLabel->showWarnMsgAndShake(HZNGestureLockout::wrongGestureMessage(left));
        return;
    }
    finish();
    HZNGestureLockout::lockOut();
}

QString HZNGestureViewController::waitingForKeychainMessage()
{
    return QStringLiteral("正在等待系统钥匙串…");
}

void HZNGestureViewController::keychainUnavailable(int type)
{
    // Nothing was stored: a new lock stays off, a changed one keeps the
    // pattern that was in force.
    if (type == HZNCircleView::TypeSetting && m_type == TypeReset)
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("无法使用系统钥匙串，安全手势未能修改"));
    else if (type == HZNCircleView::TypeSetting)
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("无法使用系统钥匙串，安全手势未能开启"));
    else if (m_type == TypeUnlock)
        showUnread();
    else
        m_msgLabel->showWarnMsgAndShake(QStringLiteral("无法读取系统钥匙串，请稍后再试"));
}

QPushButton *HZNGestureViewController::retryButton() const
{
    return m_retryButton;
}

HZNCircleInfoView *HZNGestureViewController::infoView() const
{
    return m_infoView;
}

/*
 * Draws the me tab's header: an orange gradient, a round avatar and the merchant's name, all on
 * one background widget that takes taps. The avatar and name let mouse events through, so the
 * background's event filter sees every tap and sends the merchant to the personal info screen.
 * While m_isEnterGesture is set, a tap first asks whether a gesture lock exists. If one does, it
 * opens the unlock screen before going on.
 */
#include "merchant/me/MeHeaderView.h"

#include "app/CommonHelp.h"
#include "merchant/MerchantScreens.h"
#include "platform/AppLifecycle.h"
#include "security/SecurityScreens.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/GradientLayer.h"
#include "ui/ImageViewExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kAvatarSide = 80;
constexpr int kAvatarTop = 30;
constexpr int kNameGap = 12;
constexpr int kNameHeight = 24;
constexpr qreal kAvatarBorder = 2;
} // namespace

MeHeaderView::MeHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MeHeaderView"));
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setCursor(Qt::PointingHandCursor);
    m_gradientLayer = GradientLayer::setOrangeGradient(m_bgView);
    // The gradient is lowered so the avatar and name, created after it, paint above it.
    m_gradientLayer->lower();

    m_headerImageView = new QLabel(m_bgView);
    m_headerImageView->setObjectName(QStringLiteral("headerImageView"));
    m_headerImageView->setScaledContents(true);
    m_headerImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_nameLabel = new QLabel(m_bgView);
    m_nameLabel->setObjectName(QStringLiteral("lbl_Name"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    FontHelp::applyTextStyle(m_nameLabel, Palette::white, Metrics::titleFontSize);

    m_bgView->installEventFilter(this);
    // A merchant who left the app and came back starts again without the
    // header's own gesture demand.
    connect(AppLifecycle::instance(), &AppLifecycle::willEnterForeground, this, [this] { m_isEnterGesture = false; });
    // An empty model sets the avatar and name before any merchant arrives.
    setMerchantModel(MerchantModel());
}

void MeHeaderView::setMerchantModel(const MerchantModel &model)
{
    m_merchantModel = model;
    ImageViewExtension::setCircleImageWithUrlString(m_headerImageView, model.icon, QStringLiteral("face100"),
                                                    kAvatarBorder, Palette::color(Palette::avatarBorder));
    m_nameLabel->setText(model.shownName());
}

void MeHeaderView::tapClick()
{
    if (!m_isEnterGesture) {
        enterPersonalInfoViewVC();
        return;
    }
    // One question at a time: a second tap while the keychain answers opens nothing more.
    if (m_askingForGesture)
        return;
    m_askingForGesture = true;
    SecurityScreens::whenGestureLockKnown(this, [this](SecurityScreens::GestureLock lock) {
        m_askingForGesture = false;
        // Without a navigation stack there is no screen to push onto, so the tap ends here.
        if (!m_navigationVC)
            return;
        // A lock that could not be read guards as one that is set.
        if (lock == SecurityScreens::GestureLock::NotSet) {
            enterPersonalInfoViewVC();
            return;
        }
        // The unlock callback may run after this header is gone, so it holds a guarded pointer and
        // checks it first.
        const QPointer<MeHeaderView> self(this);
        SecurityScreens::openGestureUnlock(m_navigationVC->topViewController(), [self] {
            if (!self)
                return;
            // A successful unlock clears the demand, so later taps go straight through until it is
            // set again.
            self->m_isEnterGesture = false;
            self->enterPersonalInfoViewVC();
        });
    });
}

void MeHeaderView::enterPersonalInfoViewVC()
{
    if (m_navigationVC)
        CommonHelp::pushRegistered(m_navigationVC->topViewController(), AccountScreens::kMeStoryboard, MerchantScreens::kPersonalInfoVC);
}

bool MeHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bgView && event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (watched == m_bgView && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts as a tap only if it ends inside the background, so pressing and then
        // dragging off cancels the tap.
        if (mouse->button() == Qt::LeftButton && m_bgView->rect().contains(mouse->position().toPoint())) {
            tapClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MeHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bgView->setGeometry(rect());
    m_gradientLayer->setGeometry(m_bgView->rect());
    // Example: at width 375 the avatar sits at x 147, and the name line at y 122 spans 345 pixels
    // from x 15.
    m_headerImageView->setGeometry((width() - kAvatarSide) / 2, kAvatarTop, kAvatarSide, kAvatarSide);
    m_nameLabel->setGeometry(15, kAvatarTop + kAvatarSide + kNameGap, width() - 30, kNameHeight);
}

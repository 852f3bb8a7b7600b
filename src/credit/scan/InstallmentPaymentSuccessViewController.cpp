/*
 * Shows a page saying the instalment payment went through, with a tick icon and a green finish
 * button on the background colour. viewDidLoad builds it all and replaces the back item with an
 * empty one, so the finish button is the only way on. The button's click hands the fixed return
 * depth to the navigation stack's popToDepth, animated.
 */
#include "credit/scan/InstallmentPaymentSuccessViewController.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconSide = 60;
constexpr int kTopGap = 60;
} // namespace

InstallmentPaymentSuccessViewController::InstallmentPaymentSuccessViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("InstallmentPaymentSuccessViewController"));
}

void InstallmentPaymentSuccessViewController::viewDidLoad()
{
    setTitle(QStringLiteral("付款"));
    setTitle(QStringLiteral("提交成功"));
    // An empty item in place of the back button: the flow is over.
    setLeftBarButtonItem(UIBarButtonItem::initWithTitle(QString(), QString(), {}));
    setStyleSheet(QStringLiteral("InstallmentPaymentSuccessViewController { background: %1; }")
                      .arg(Palette::css(Palette::background)));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("successImageView"));
    // The same tick image as the plan list's chosen row, asked for at 60×60 here.
    icon->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22"), QSize(kIconSide, kIconSide)));
    icon->setAlignment(Qt::AlignCenter);
    m_info = new QLabel(QStringLiteral("您的分期付款已提交成功"), this);
    m_info->setObjectName(QStringLiteral("lbl_Info"));
    m_info->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_info, Palette::green, Metrics::titleFontSize);
    m_confirm = new BaseButton(QStringLiteral("完成"), this);
    m_confirm->setObjectName(QStringLiteral("btn_Confirm"));
    m_confirm->setButtonGreenStyle();
    m_confirm->setFixedHeight(Metrics::buttonHeight);
    connect(m_confirm, &QAbstractButton::clicked, this, &InstallmentPaymentSuccessViewController::btn_ConfirmClick);

    auto *layout = new QVBoxLayout(this);
    // The content starts 60 pixels below the top and keeps the side margin, with no bottom margin.
    layout->setContentsMargins(Metrics::margin, kTopGap, Metrics::margin, 0);
    layout->setSpacing(20);
    layout->addWidget(icon);
    layout->addWidget(m_info);
    layout->addSpacing(20);
    layout->addWidget(m_confirm);
    // The stretch takes the spare height, so the icon, text and button stay packed at the top.
    layout->addStretch(1);
}

// A page shown outside a navigation stack does nothing on this click.
void InstallmentPaymentSuccessViewController::btn_ConfirmClick()
{
    // Back below the scanner; on a shorter stack (the page opened some
    // other way) as far as there is: the root.
    if (NavigationStack *stack = navigationController())
        stack->popToDepth(kReturnDepth, true);
}

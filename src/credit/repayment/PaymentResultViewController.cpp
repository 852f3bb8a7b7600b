/*
 * Lays out the picture, message line and single button shared by the repayment result pages, and
 * sends that button back down the navigation stack. A subclass passes its icon name to the
 * constructor. Its viewDidLoad calls this one and then restyles lbl_Info and btn_Confirm, which
 * exist only from that call on.
 */
#include "credit/repayment/PaymentResultViewController.h"

#include "ui/BaseButton.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconSide = 60;
constexpr int kTop = 60;
constexpr int kGap = 20;
} // namespace

PaymentResultViewController::PaymentResultViewController(const QString &iconName, QWidget *parent)
    : ViewController(parent)
    , m_iconName(iconName)
{
}

void PaymentResultViewController::viewDidLoad()
{
    // No way back into a repayment that is over.
    setLeftBarButtonItem(new QWidget);
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconImageView"));
    // The icon is scaled to a 60 by 60 square.
    icon->setPixmap(ImageExtension::imageNamed(m_iconName, QSize(kIconSide, kIconSide)));
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lbl_Info"));
    // The line is shown literally and is never read as rich text.
    m_lblInfo->setTextFormat(Qt::PlainText);
    m_lblInfo->setAlignment(Qt::AlignCenter);
    m_btnConfirm = new BaseButton(QStringLiteral("完成"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btn_Confirm"));
    m_btnConfirm->setFixedHeight(Metrics::buttonHeight);
    connect(m_btnConfirm, &QAbstractButton::clicked, this, &PaymentResultViewController::btn_ConfirmClick);

    auto *layout = new QVBoxLayout(this);
    // The top margin of 60 sets the picture below the title bar. There is no bottom margin because
    // the closing stretch takes up the rest.
    layout->setContentsMargins(Metrics::margin, kTop, Metrics::margin, 0);
    layout->setSpacing(kGap);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_lblInfo);
    // The button sits further below the line than the line sits below the picture.
    layout->addSpacing(kGap);
    layout->addWidget(m_btnConfirm);
    // The stretch keeps the picture, line and button packed at the top whatever the page height.
    layout->addStretch();
}

void PaymentResultViewController::btn_ConfirmClick()
{
    // Without a navigation stack the click does nothing.
    if (NavigationStack *stack = navigationController())
        stack->popToDepth(kReturnDepth, true);
}

/*
 * Builds the page shown once a borrowing application is sent. viewDidLoad lays out, from top to
 * bottom, a success icon, a wrapped green message and a green confirm button, with a stretch
 * beneath them. The back button is replaced by an empty bar item, so btn_ConfirmClick is the
 * page's way out: it pops the navigation stack to kReturnDepth without animation. m_lblInfo and
 * m_btnConfirm stay null until viewDidLoad has run.
 */
#include "credit/borrow/BorrowApplyViewController.h"

#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kTopSpace = 60;
constexpr int kIconSize = 60;
} // namespace

BorrowApplyViewController::BorrowApplyViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("BorrowApplyViewController"));
}

void BorrowApplyViewController::viewDidLoad()
{
    setTitle(QStringLiteral("提交成功"));
    // An empty item in place of the back button: the page leaves only by
    // its confirm button.
    auto *none = UIBarButtonItem::initWithTitle(QString(), QString(), [] {});
    none->setObjectName(QStringLiteral("leftItem"));
    setLeftBarButtonItem(none);
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *layout = new QVBoxLayout(this);
    // The sides and bottom use the shared margin; only the top uses kTopSpace.
    layout->setContentsMargins(Metrics::margin, kTopSpace, Metrics::margin, Metrics::margin);
    // The gaps between icon, message and button are 5 wider than the margin.
    layout->setSpacing(Metrics::margin + 5);
    auto *icon = new QLabel(this);
    icon->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22"), QSize(kIconSize, kIconSize)));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    m_lblInfo = new QLabel(QStringLiteral("借款申请已提交，请耐心等待审核"), this);
    m_lblInfo->setObjectName(QStringLiteral("lbl_Info"));
    m_lblInfo->setAlignment(Qt::AlignCenter);
    m_lblInfo->setWordWrap(true);
    FontHelp::applyTextStyle(m_lblInfo, Palette::green, Metrics::cellFontSize);
    layout->addWidget(m_lblInfo);
    m_btnConfirm = FormBuilder::submitButton(QStringLiteral("btn_Confirm"), QStringLiteral("确定"));
    m_btnConfirm->setButtonGreenStyle();
    connect(m_btnConfirm, &QAbstractButton::clicked, this, &BorrowApplyViewController::btn_ConfirmClick);
    layout->addWidget(m_btnConfirm);
    // The stretch takes the spare height below the button, so the three widgets stay packed at the
    // top instead of spreading over the page.
    layout->addStretch();
}

void BorrowApplyViewController::btn_ConfirmClick()
{
    // Back past the form to the screen that opened it.
    if (NavigationStack *stack = navigationController())
        stack->popToDepth(kReturnDepth, false);
}

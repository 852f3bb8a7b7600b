/*
 * Builds two caption and value rows for the refund amount and the balance, then a hint, then a
 * framed area that holds the six-box entry. The entry's signals drive everything else: starting or
 * ending input restyles the frame, and each change of the digits emits completeChanged. password()
 * returns the digits only once all kLength boxes are filled. takePassword() returns them and
 * clears the boxes, but clears nothing while fewer digits are held.
 */
#include "money/InputCashPasswordPop.h"

#include "controls/SixBoxPasswordView.h"
#include "ui/Palette.h"
#include "ui/BaseDarkLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The fixed height of the framed password area.
constexpr int kPasswordHeight = 44;
}

InputCashPasswordPop::InputCashPasswordPop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InputCashPasswordPop"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 15);
    layout->setSpacing(10);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    auto caption = [this](const QString &text) {
        auto *label = new BaseDarkLabel(text, this);
        FontHelp::applyTextStyle(label, Palette::textDark, Metrics::formFontSize);
        return label;
    };
    // The values are plain text, aligned right against their captions, and shown in orange.
    auto value = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        FontHelp::applyTextStyle(label, Palette::orange, Metrics::formFontSize);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    m_refundMoney = value("lbl_RefundMoney");
    m_walletBalance = value("lbl_WalletBalance");
    grid->addWidget(caption(QStringLiteral("退款金额")), 0, 0);
    grid->addWidget(m_refundMoney, 0, 1);
    grid->addWidget(caption(QStringLiteral("钱包余额")), 1, 0);
    grid->addWidget(m_walletBalance, 1, 1);
    layout->addLayout(grid);

    auto *hint = caption(QStringLiteral("请输入现金密码"));
    hint->setObjectName(QStringLiteral("lbl_Hint"));
    layout->addWidget(hint);

    m_passwordArea = new QWidget(this);
    m_passwordArea->setObjectName(QStringLiteral("passwordViewImage"));
    m_passwordArea->setFixedHeight(kPasswordHeight);
    auto *areaLayout = new QVBoxLayout(m_passwordArea);
    // The one-pixel margin leaves the frame's stylesheet border visible around the boxes.
    areaLayout->setContentsMargins(1, 1, 1, 1);
    m_passwordView = new SixBoxPasswordView(m_passwordArea);
    m_passwordView->setObjectName(QStringLiteral("passwordView"));
    m_passwordView->setBoxColors(Palette::color(Palette::white), Palette::color(Palette::textDark));
    areaLayout->addWidget(m_passwordView);
    layout->addWidget(m_passwordArea);
    layout->addStretch();

    connect(m_passwordView, &SixBoxPasswordView::entryBegan, this, [this] { showActive(true); });
    connect(m_passwordView, &SixBoxPasswordView::entryEnded, this, [this] { showActive(false); });
    connect(m_passwordView, &SixBoxPasswordView::passwordChanged, this,
            [this](const QString &digits) { emit completeChanged(digits.size() == SixBoxPasswordView::kLength); });
    // The frame starts in its inactive look until the entry reports that input has begun.
    showActive(false);
    m_refundMoney->setText(QString());
    m_walletBalance->setText(QString());
}

void InputCashPasswordPop::setRefundMoney(const QString &refundMoney)
{
    // The amount goes in unformatted, e.g. "12.50" becomes "12.50 (元)".
    m_refundMoney->setText(QStringLiteral("%1 (元)").arg(refundMoney));
}

void InputCashPasswordPop::setWalletMoney(const QString &walletMoney)
{
    m_walletBalance->setText(QStringLiteral("%1 (元)").arg(walletMoney));
}

QString InputCashPasswordPop::password() const
{
    const QString digits = m_passwordView->password();
    // A partial entry gives the empty string, so callers never see fewer than kLength digits.
    return digits.size() == SixBoxPasswordView::kLength ? digits : QString();
}

QString InputCashPasswordPop::takePassword()
{
    const QString six = password();
    // A partial entry is left in the boxes, so the merchant can finish typing it.
    if (!six.isEmpty())
        m_passwordView->reset();
    return six;
}

void InputCashPasswordPop::tap()
{
    // Entry begins in the password view, which then emits entryBegan and switches the frame to its
    // active look.
    m_passwordView->tap();
}

void InputCashPasswordPop::hidePad()
{
    // Ending entry emits entryEnded, which returns the frame to its inactive look.
    m_passwordView->endEntry();
}

void InputCashPasswordPop::showActive(bool active)
{
    // The framed area stands in for the two pictures of the password strip.
    m_passwordArea->setStyleSheet(SixBoxPasswordView::frameStyleSheet(m_passwordArea->objectName(), active));
}

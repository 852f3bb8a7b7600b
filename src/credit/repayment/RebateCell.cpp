/*
 * Builds the rows of the voucher chooser. Two factories share one private constructor:
 * noVoucherCell builds only the plain text, and viewFromXib builds the value, the name with its
 * type tag, the date and the tick. setRedModel fills those voucher widgets from a RedPacketModel.
 * On the text-only row it only stores the model, since the voucher widgets stay null there.
 */
#include "credit/repayment/RebateCell.h"

#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The value column, wide enough for "￥9999.00" in the amount font.
constexpr int kMoneyWidth = 100;
// The side of the square tick that marks the chosen voucher.
constexpr int kTickSide = 22;
} // namespace

RebateCell *RebateCell::viewFromXib(QWidget *parent)
{
    // A voucher row. Its labels stay empty until setRedModel.
    return new RebateCell(true, parent);
}

RebateCell *RebateCell::noVoucherCell(QWidget *parent)
{
    return new RebateCell(false, parent);
}

RebateCell::RebateCell(bool voucher, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rebateCell"));
    // The row shows the table's grey: the gap under the card reads as the
    // space between two cards. Plain palettes, no style sheet: a sheet per
    // row would be parsed and matched again for every widget of every row.
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    auto *outer = new QVBoxLayout(this);
    // The bottom margin leaves kGap of grey under the card. In a row of kRowHeight the card is 70
    // - 10 = 60 high.
    outer->setContentsMargins(0, 0, 0, kGap);
    outer->setSpacing(0);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("rebateCard"));
    ViewExtension::fillBackground(m_card, Palette::color(Palette::white));
    // Clicks pass through the card and its children, so a tap anywhere on the card is not taken by
    // it.
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(m_card);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    row->setSpacing(Metrics::margin);

    // The text-only row returns here with the voucher widgets still null. setRedModel checks
    // m_money for that case.
    if (!voucher) {
        m_text = new QLabel(QStringLiteral("不使用抵扣券"), m_card);
        m_text->setObjectName(QStringLiteral("textLabel"));
        FontHelp::applyTextStyle(m_text, Palette::textMiddle, Metrics::cellFontSize);
        row->addWidget(m_text, 1);
        return;
    }

    m_money = new BaseLabel(m_card);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    // A fixed width keeps the names and dates of all rows starting in one column.
    m_money->setFixedWidth(kMoneyWidth);
    FontHelp::applyTextStyle(m_money, Palette::red, Metrics::amountFontSize);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(6);
    m_name = new BaseLabel(m_card);
    m_name->setObjectName(QStringLiteral("lbl_name"));
    FontHelp::applyTextStyle(m_name, Palette::textDark, Metrics::formFontSize);
    // The tag is a button only for its look. It lets clicks through and never takes focus.
    m_cash = new BaseButton(m_card);
    m_cash->setObjectName(QStringLiteral("btn_Cash"));
    m_cash->setButtonYellowStyle();
    m_cash->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cash->setFocusPolicy(Qt::NoFocus);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_cash);
    nameRow->addStretch(1);
    m_date = new BaseLabel(m_card);
    m_date->setObjectName(QStringLiteral("lbl_Date"));
    FontHelp::applyTextStyle(m_date, Palette::textLight, Metrics::smallFontSize);
    // Stretches above and below centre the name row and date vertically in the card.
    texts->addStretch(1);
    texts->addLayout(nameRow);
    texts->addWidget(m_date);
    texts->addStretch(1);

    m_chooseImage = new QLabel(m_card);
    m_chooseImage->setObjectName(QStringLiteral("chooseImage"));
    m_chooseImage->setFixedSize(kTickSide, kTickSide);
    m_chooseImage->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22")));
    // Shown only by setRedModel, for a chosen voucher.
    m_chooseImage->hide();

    row->addWidget(m_money);
    row->addLayout(texts, 1);
    row->addWidget(m_chooseImage);

    m_money->clear();
    m_date->clear();
}

void RebateCell::setRedModel(const RedPacketModel &redModel)
{
    m_redModel = redModel;
    // Only voucher rows have m_money, so the text-only row stops after storing the model.
    if (!m_money)
        return;
    m_money->setText(redModel.moneyWithSymbol());
    m_name->setText(redModel.redPacketName);
    const QString tag = redModel.typeText();
    m_cash->setTitle(tag);
    // An empty tag is hidden rather than shown as a blank button.
    m_cash->setVisible(!tag.isEmpty());
    // Fixing the size to its hint keeps the tag as wide as its title, so the stretch after it
    // cannot widen it.
    m_cash->setFixedSize(m_cash->sizeHint());
    // The last week shows the days left in red, earlier the end date.
    const bool soon = redModel.hasOverdue() && redModel.overdue < 8;
    // For example, with overdue 7 the days left show in red. With 8, or with no overdue, the
    // validity shows in pale text.
    m_date->setText(soon ? redModel.overdueText() : redModel.validityText());
    FontHelp::applyTextStyle(m_date, soon ? Palette::red : Palette::textLight, Metrics::smallFontSize);
    // The tick follows the model's choose flag each time the model is set.
    m_chooseImage->setVisible(redModel.isChoose());
}

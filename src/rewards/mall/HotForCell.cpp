/*
 * Lays out and fills the exchange grid card's texts below its picture: the card is built with a
 * CellValueLabel, and buildTexts adds a row of name, price and the 积分 unit, then the subtitle.
 * clearTexts and fillTexts switch the three texts between a blank space and a goods record's name,
 * subtitle and price. The picture is 100 design points high, scaled to the screen, and narrow
 * screens get tighter margins and a smaller subtitle font.
 */
#include "rewards/mall/HotForCell.h"

#include "rewards/mall/GoodsCellLook.h"
#include "ui/BaseLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ScreenMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr double kIconDesignHeight = 100;
// Space above and below the texts; tighter on narrow screens.
constexpr int kTitleMargin = 4;
constexpr int kNarrowTitleMargin = 3;
const QString kBlank = QStringLiteral(" ");
} // namespace

HotForCell::HotForCell(QWidget *parent)
    : GoodsCardCell(parent)
{
    setObjectName(QStringLiteral("HotForCell"));
    build(new CellValueLabel(this));
}

double HotForCell::iconH()
{
    return ScreenMetrics::scaled(kIconDesignHeight);
}

int HotForCell::iconHeight() const
{
    return qRound(iconH());
}

void HotForCell::buildTexts(QWidget *card)
{
    // Assumes the card's layout is a QVBoxLayout, set before buildTexts runs.
    auto *layout = static_cast<QVBoxLayout *>(card->layout());
    const bool narrow = ScreenMetrics::widthClass() == ScreenMetrics::WidthClass::Narrow;
    const int margin = narrow ? kNarrowTitleMargin : kTitleMargin;
    // Under the picture: the name with the price beside it, then the subtitle.
    auto *texts = new QVBoxLayout;
    // Side margins are half the standard margin by integer division, so a margin of 15 would give
    // 7 on each side.
    texts->setContentsMargins(Metrics::margin / 2, margin, Metrics::margin / 2, margin);
    texts->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    // With an ignored width and stretch 1, a long name gives up room while the price and its unit
    // keep their natural widths.
    lbl_Title()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(lbl_Title(), 1);
    m_money = new QLabel(card);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    m_money->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_money, Palette::orange, Metrics::formFontSize);
    m_moneyIcon = new QLabel(QStringLiteral("积分"), card);
    m_moneyIcon->setObjectName(QStringLiteral("moneyIcon"));
    FontHelp::applyTextStyle(m_moneyIcon, Palette::textLight, Metrics::smallFontSize);
    titleRow->addWidget(m_money);
    titleRow->addWidget(m_moneyIcon);
    texts->addLayout(titleRow);
    m_subTitle = new BaseLabel(card);
    m_subTitle->setObjectName(QStringLiteral("lbl_SubTitle"));
    GoodsCellLook::plainText(m_subTitle);
    m_subTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (narrow)
        m_subTitle->setFont(FontHelp::systemFont(Metrics::smallFontSize));
    texts->addWidget(m_subTitle);
    layout->addLayout(texts);
    // The stretch keeps the texts against the picture when the card is taller than they need.
    layout->addStretch();
}

void HotForCell::clearTexts()
{
    lbl_Title()->setText(kBlank);
    m_subTitle->setText(kBlank);
    m_money->setText(kBlank);
}

void HotForCell::fillTexts(const GoodsModel &goods)
{
    lbl_Title()->setText(goods.name);
    m_subTitle->setText(goods.assistant);
    // pointsText gives "--" for a price that could not be read.
    m_money->setText(goods.pointsText());
}

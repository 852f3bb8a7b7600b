/*
 * Lays out one exchange-goods row as a white card with a picture, title, subtitle, a price
 * followed by the word 积分, the stock left, and a badge button pinned to the card's top-right
 * corner. setCellH fixes the card kGap shorter than the row, and the outer stretch leaves that gap
 * blank below it. setGoodsModel fills the texts, picture and badge from a GoodsModel. resizeEvent
 * keeps the picture square at the card's content height and moves the badge back to the right
 * edge.
 */
#include "rewards/mall/MoreIngegralCell.h"

#include "rewards/mall/GoodsCellLook.h"
#include "ui/BaseLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/LeftBottomCornerRoundButton.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

MoreIngegralCell::MoreIngegralCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MoreIngegralCell"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("moreIntegralCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral("#moreIntegralCard { background: %1; }").arg(Palette::css(Palette::white)));
    outer->addWidget(m_card);
    // Once setCellH fixes the card's height, this stretch takes the height left over, which is the
    // blank kGap band under the card.
    outer->addStretch();

    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(Metrics::margin, Metrics::margin / 2, Metrics::margin, Metrics::margin / 2);
    row->setSpacing(Metrics::margin);
    m_icon = GoodsCellLook::pictureLabel(QStringLiteral("icon"), m_card);
    row->addWidget(m_icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new CellValueLabel(m_card);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_subTitle = new BaseLabel(m_card);
    m_subTitle->setObjectName(QStringLiteral("lbl_SubTitle"));
    m_money = new QLabel(m_card);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    FontHelp::applyTextStyle(m_money, Palette::orange, Metrics::cellFontSize);
    m_surplus = new QLabel(m_card);
    m_surplus->setObjectName(QStringLiteral("lbl_SurplusAmount"));
    for (QLabel *label : {m_title, m_subTitle, m_money, m_surplus})
        GoodsCellLook::plainText(label);
    auto *pointsWord = new QLabel(QStringLiteral("积分"), m_card);
    FontHelp::applyTextStyle(pointsWord, Palette::textLight, Metrics::smallFontSize);
    auto *price = new QHBoxLayout;
    price->setSpacing(2);
    price->addWidget(m_money);
    price->addWidget(pointsWord);
    price->addStretch();
    price->addWidget(m_surplus);
    texts->addWidget(m_title);
    texts->addWidget(m_subTitle);
    texts->addStretch();
    texts->addLayout(price);
    row->addLayout(texts, 1);

    // The badge is in no layout, so the code places it by hand with move, both when the row is
    // filled and when it is resized.
    m_badge = new LeftBottomCornerRoundButton(m_card);
    m_badge->setObjectName(QStringLiteral("btn_message"));
    GoodsCellLook::dressBadge(m_badge);
    // A fresh stamp starts with blank labels and a 90 by 90 placeholder behind an empty URL, so it
    // shows no stale text before its first fill.
    for (QLabel *label : {m_title, m_subTitle, m_money, m_surplus})
        label->clear();
    UrlImageLoader::shared()->setImageWithURL(m_icon, QString(), GoodsCellLook::placeholder(QSize(90, 90)));
}

void MoreIngegralCell::setCellH(double height)
{
    m_cellH = height;
    // The row height is rounded, then reduced by kGap and kept at zero or above. For example,
    // 122.5 rounds to 123 (lround rounds halves away from zero), giving a 113-high card; a height
    // under 10 gives 0.
    m_card->setFixedHeight(qMax(0, int(std::lround(height)) - kGap));
}

void MoreIngegralCell::setGoodsModel(const std::optional<GoodsModel> &goods)
{
    // An empty optional keeps the previous record and everything shown, so the row is left as it
    // was.
    if (!goods)
        return;
    m_goods = goods;
    UrlImageLoader::shared()->setImageWithURL(m_icon, goods->smallImage, GoodsCellLook::placeholder(m_icon->size()));
    m_title->setText(goods->name);
    m_subTitle->setText(goods->assistant);
    m_money->setText(goods->pointsText());
    // A count of 5 reads "剩余5", and GoodsModel::stockColour picks its colour from the same count.
    m_surplus->setText(QStringLiteral("剩余%1").arg(goods->count));
    FontHelp::applyTextStyle(m_surplus, GoodsModel::stockColour(goods->count), Metrics::bodyFontSize);
    GoodsCellLook::showBadge(m_badge, goods->goodsBadge());
    // The outer layout has no margins, so the card is as wide as the cell, and this puts the badge
    // flush with the right edge, as resizeEvent also does.
    m_badge->move(m_card->width() - m_badge->width(), 0);
}

void MoreIngegralCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A square picture as high as the card's content.
    const int side = qMax(0, m_card->height() - Metrics::margin);
    GoodsCellLook::fixPictureSize(m_icon, side, side);
    m_badge->move(width() - m_badge->width(), 0);
}

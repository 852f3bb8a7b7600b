/*
 * Lays out one prize row: a fixed 100 by 100 picture beside a column holding the name, the points
 * with the delivery status, the date and the order number, on a white background with a bottom
 * separator. The constructor starts with a placeholder picture and blank labels.
 * setEntityGoodModel stores the record and refills every field, turning the delivery state into
 * words and a colour through statusText and statusColour.
 */
#include "rewards/mall/PrizeCell.h"

#include "rewards/mall/GoodsCellLook.h"
#include "ui/BaseLabel.h"
#include "ui/CellLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconSide = 100;
} // namespace

PrizeCell::PrizeCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrizeCell"));
    // WA_StyledBackground lets the #PrizeCell style sheet paint the background and the bottom
    // border on this plain QWidget.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PrizeCell { background: %1; border-bottom: 1px solid %2; }")
                      .arg(Palette::css(Palette::white), Palette::css(Palette::separator)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, Metrics::margin);
    row->setSpacing(Metrics::margin);
    m_icon = GoodsCellLook::pictureLabel(QStringLiteral("icon"), this);
    GoodsCellLook::fixPictureSize(m_icon, kIconSide, kIconSide);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_title = new CellValueLabel(this);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_money = new QLabel(this);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    FontHelp::applyTextStyle(m_money, Palette::orange, Metrics::bodyFontSize);
    m_date = new BaseLabel(this);
    m_date->setObjectName(QStringLiteral("lbl_Date"));
    m_order = new CellLabel(this);
    m_order->setObjectName(QStringLiteral("lbl_Order"));
    m_order->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_Status"));
    FontHelp::applyTextStyle(m_status, Palette::orange, Metrics::bodyFontSize);
    // The labels are set to plain text so names, dates and order numbers from the server are never
    // read as rich text.
    for (QLabel *label : {m_title, m_money, m_date, m_order, m_status}) {
        label->setTextFormat(Qt::PlainText);
        label->clear();
    }
    auto *pointsLine = new QHBoxLayout;
    auto *pointsWord = new QLabel(QStringLiteral("积分"), this);
    FontHelp::applyTextStyle(pointsWord, Palette::textLight, Metrics::smallFontSize);
    pointsLine->setSpacing(2);
    pointsLine->addWidget(m_money);
    pointsLine->addWidget(pointsWord);
    pointsLine->addStretch();
    pointsLine->addWidget(m_status);
    // The stretches above and below centre the text column vertically beside the picture.
    texts->addStretch();
    texts->addWidget(m_title);
    texts->addLayout(pointsLine);
    texts->addWidget(m_date);
    texts->addWidget(m_order);
    texts->addStretch();
    row->addLayout(texts, 1);
    UrlImageLoader::shared()->setImageWithURL(m_icon, QString(),
                                              GoodsCellLook::placeholder(QSize(kIconSide, kIconSide)));
}

QString PrizeCell::statusText(qint64 status)
{
    if (status == EntityGoodModel::kAwaitingDelivery)
        return QStringLiteral("待发货");
    if (status == EntityGoodModel::kDelivered)
        return QStringLiteral("已发货");
    // Any state other than these two gives empty text, which leaves the status label blank.
    return {};
}

QLatin1String PrizeCell::statusColour(qint64 status)
{
    // Only delivered turns green; every other state, unknown ones included, gets orange.
    return status == EntityGoodModel::kDelivered ? Palette::green : Palette::orange;
}

void PrizeCell::setEntityGoodModel(const EntityGoodModel &model)
{
    m_model = model;
    UrlImageLoader::shared()->setImageWithURL(m_icon, model.image,
                                              GoodsCellLook::placeholder(QSize(kIconSide, kIconSide)));
    m_title->setText(model.name);
    m_money->setText(model.pointsText());
    m_date->setText(model.date);
    m_order->setText(QStringLiteral("订单号：%1").arg(model.order));
    // For example, kDelivered shows "已发货" in green, and kAwaitingDelivery shows "待发货" in orange.
    m_status->setText(statusText(model.statusValue()));
    FontHelp::applyTextStyle(m_status, statusColour(model.statusValue()), Metrics::bodyFontSize);
}

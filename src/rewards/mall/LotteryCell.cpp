/*
 * Builds one lottery list row: a picture with a gap below it, and a red hours badge laid over the
 * corner that ignores the mouse. setGoodsModel loads the picture and badge, and resizeEvent keeps
 * the badge pinned top-right.
 */
#include "rewards/mall/LotteryCell.h"

#include "rewards/mall/GoodsCellLook.h"
#include "ui/BaseButton.h"
#include "ui/Metrics.h"
#include "ui/UrlImageLoader.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A gap under each picture keeps the rows apart.
constexpr int kGap = 10;
} // namespace

LotteryCell::LotteryCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LotteryCell"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, kGap);
    m_icon = GoodsCellLook::pictureLabel(QStringLiteral("icon"), this);
    layout->addWidget(m_icon);
    m_badge = new BaseButton(this);
    m_badge->setObjectName(QStringLiteral("btn_Date"));
    m_badge->setTitle(QString());
    m_badge->setButtonFf4444Style();
    // Taps on the badge fall through to the row underneath.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until showBadge decides whether the record has a badge.
    m_badge->hide();
    // An empty URL shows only the 375×190 placeholder until a record arrives.
    UrlImageLoader::shared()->setImageWithURL(m_icon, QString(), GoodsCellLook::placeholder(QSize(375, 190)));
}

void LotteryCell::setGoodsModel(const std::optional<GoodsModel> &goods)
{
    // nullopt keeps the previous record, picture and badge.
    if (!goods)
        return;
    m_goods = goods;
    UrlImageLoader::shared()->setImageWithURL(m_icon, goods->smallImage, GoodsCellLook::placeholder(m_icon->size()));
    GoodsCellLook::showBadge(m_badge, goods->hourBadge());
    // Pins the badge a margin in from the top-right corner: for a width of 375, a badge 60 wide
    // and a margin of 15, x is 300.
    m_badge->move(width() - m_badge->width() - Metrics::margin, Metrics::margin);
}

void LotteryCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_badge->move(width() - m_badge->width() - Metrics::margin, Metrics::margin);
}

/*
 * Fills in GoodsCardCell's hooks for the lottery strip. build receives a BaseDarkLabel as the
 * title. buildTexts places that title centred under the picture, with half-margin sides. The clear
 * and fill hooks touch only the name.
 */
#include "rewards/mall/PopularLotteryCell.h"

#include "ui/BaseDarkLabel.h"
#include "ui/Metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The strip's cells are 130 high: the picture over one line of title.
constexpr int kIconHeight = 96;
} // namespace

PopularLotteryCell::PopularLotteryCell(QWidget *parent)
    : GoodsCardCell(parent)
{
    setObjectName(QStringLiteral("PopularLotteryCell"));
    build(new BaseDarkLabel(this));
}

int PopularLotteryCell::iconHeight() const
{
    return kIconHeight;
}

void PopularLotteryCell::buildTexts(QWidget *card)
{
    // This assumes the card's layout is a QVBoxLayout; stretch 1 gives the title all the card
    // height left below the picture.
    auto *layout = static_cast<QVBoxLayout *>(card->layout());
    lbl_Title()->setContentsMargins(Metrics::margin / 2, 0, Metrics::margin / 2, 0);
    lbl_Title()->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_Title(), 1);
}

void PopularLotteryCell::clearTexts()
{
    lbl_Title()->clear();
}

void PopularLotteryCell::fillTexts(const GoodsModel &goods)
{
    lbl_Title()->setText(goods.name);
}

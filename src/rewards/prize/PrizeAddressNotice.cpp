/*
 * Builds the orange notice shown above the prize address screens, as a fresh fixed-height widget
 * on every call so that each section header gets its own copy.
 */
#include "rewards/prize/PrizeAddressNotice.h"

#include "ui/BaseLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QVBoxLayout>

namespace {
// 16.5 from the left edge, 15 from the right.
constexpr int kLeft = 17;
} // namespace

QWidget *PrizeAddressNotice::view()
{
    // The widget is made without a parent, so the caller owns it and must place it in a view or
    // delete it.
    auto *notice = new QWidget;
    notice->setObjectName(QStringLiteral("prizeAddressNotice"));
    notice->setFixedHeight(kHeight);
    auto *layout = new QVBoxLayout(notice);
    layout->setContentsMargins(kLeft, 0, Metrics::margin, 0);
    auto *label = new BaseLabel(QStringLiteral("亲，请认真填写收奖品的地址，非常重要的噢~"), notice);
    label->setObjectName(QStringLiteral("lbl_Notice"));
    label->setWordWrap(true);
    FontHelp::applyTextStyle(label, Palette::orange, Metrics::captionFontSize);
    layout->addWidget(label);
    return notice;
}

/*
 * Builds the panel the prize list shows while it is empty: a notice, a centred line stating the
 * user's points, and a bordered button labelled 去积分商城. The points come from UserPoints::cached
 * once, when the view is made, so later changes to the points do not appear. Tapping the button
 * calls didBackClick on the delegate, if one is set.
 */
#include "rewards/mall/NoPrizeView.h"

#include "rewards/mall/NoPrizeViewDelegate.h"
#include "rewards/mall/UserPoints.h"
#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPointsFontSize = 18;
constexpr int kButtonRadius = 10;
constexpr int kButtonWidth = 140;
// The notice sits a third of the way down the list's area.
constexpr int kTopSpace = 160;
} // namespace

NoPrizeView::NoPrizeView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NoPrizeView"));
    auto *layout = new QVBoxLayout(this);
    // kTopSpace is used as the layout's top margin, which pushes the whole notice down.
    layout->setContentsMargins(Metrics::margin, kTopSpace, Metrics::margin, 0);
    layout->setSpacing(Metrics::margin);
    auto *none = new QLabel(QStringLiteral("还没有奖品记录哦~"), this);
    none->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(none, Palette::textDark, Metrics::cellFontSize);
    auto *line = new QHBoxLayout;
    auto *before = new QLabel(QStringLiteral("你有"), this);
    FontHelp::applyTextStyle(before, Palette::textMiddle, Metrics::bodyFontSize);
    m_points = new QLabel(this);
    m_points->setObjectName(QStringLiteral("lbl_points"));
    m_points->setText(UserPoints::text(UserPoints::cached()));
    FontHelp::applyTextStyle(m_points, Palette::orange, kPointsFontSize);
    auto *after = new QLabel(QStringLiteral("积分，快去积分商城看看吧"), this);
    FontHelp::applyTextStyle(after, Palette::textMiddle, Metrics::bodyFontSize);
    line->setSpacing(4);
    // Stretches on both sides centre the three labels together as one line.
    line->addStretch();
    line->addWidget(before);
    line->addWidget(m_points);
    line->addWidget(after);
    line->addStretch();
    m_back = new BaseButton(QStringLiteral("去积分商城"), this);
    m_back->setObjectName(QStringLiteral("btn_back"));
    m_back->setBorderWidth(1);
    m_back->setBorderColor(Palette::color(Palette::blue));
    m_back->setCornerRound(kButtonRadius);
    m_back->setTitleColor(Palette::color(Palette::blue));
    m_back->setFixedSize(kButtonWidth, Metrics::buttonHeight);
    layout->addWidget(none);
    layout->addLayout(line);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
    // The trailing stretch keeps the content packed at the top instead of spreading it through the
    // view's height.
    layout->addStretch();
    connect(m_back, &QPushButton::clicked, this, [this] {
        // With no delegate set, the tap does nothing.
        if (NoPrizeViewDelegate *delegate = m_delegate.get())
            delegate->didBackClick(this);
    });
}

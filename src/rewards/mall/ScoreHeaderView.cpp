/*
 * Draws the points header: a circle of side kCircleSide with an orange border, holding the points
 * number above the words 我的积分, centred horizontally kCircleTop below the top. setScores stores the
 * value and writes it through UserPoints::text, using a smaller font for large values. resizeEvent
 * centres the circle again after each resize.
 */
#include "rewards/mall/ScoreHeaderView.h"

#include "rewards/mall/UserPoints.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kScoreFontSize = 30;
constexpr int kSmallScoreFontSize = 20;
constexpr int kCircleTop = 15;
} // namespace

ScoreHeaderView::ScoreHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScoreHeaderView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ScoreHeaderView { background: %1; }").arg(Palette::css(Palette::white)));
    m_contain = new QWidget(this);
    m_contain->setObjectName(QStringLiteral("containView"));
    m_contain->setFixedSize(kCircleSide, kCircleSide);
    m_contain->setAttribute(Qt::WA_StyledBackground);
    // A border radius of half the side turns the square into a circle.
    m_contain->setStyleSheet(QStringLiteral("#containView { border: 1px solid %1; border-radius: %2px; }")
                                 .arg(Palette::css(Palette::orange))
                                 .arg(kCircleSide / 2));
    auto *layout = new QVBoxLayout(m_contain);
    layout->setSpacing(0);
    m_score = new QLabel(m_contain);
    m_score->setObjectName(QStringLiteral("lbl_score"));
    m_score->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_score, Palette::orange, kScoreFontSize);
    m_text = new QLabel(QStringLiteral("我的积分"), m_contain);
    m_text->setObjectName(QStringLiteral("lbl_text"));
    m_text->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_text, Palette::orange, Metrics::captionFontSize);
    layout->addStretch();
    layout->addWidget(m_score);
    layout->addWidget(m_text);
    layout->addStretch();
}

void ScoreHeaderView::setScores(std::optional<qint64> scores)
{
    m_scores = scores;
    m_score->setText(UserPoints::text(scores));
    FontHelp::applyTextStyle(m_score, Palette::orange,
                             scores && *scores > kLargestFullSize ? kSmallScoreFontSize : kScoreFontSize);
}

void ScoreHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The circle is in no layout of this view, so it is placed by hand. For example, a 375-wide
    // view puts it at x = (375 - kCircleSide) / 2.
    m_contain->move((width() - kCircleSide) / 2, kCircleTop);
}

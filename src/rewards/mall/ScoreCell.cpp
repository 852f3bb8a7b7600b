/*
 * Lays out one points-record row: the note and date stacked on the left, the signed change on the
 * right, on a white background with a bottom separator. setScoreModel fills all three, formatting
 * and colouring the change through scoreText and scoreColour. A missing points value shows
 * MoneyHelp's unreadable text in the middle text colour.
 */
#include "rewards/mall/ScoreCell.h"

#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "util/MoneyHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ScoreCell::ScoreCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScoreCell"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ScoreCell { background: %1; border-bottom: 1px solid %2; }")
                      .arg(Palette::css(Palette::white), Palette::css(Palette::separator)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_name = new CellLabel(this);
    m_name->setObjectName(QStringLiteral("lbl_name"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("lbl_date"));
    FontHelp::applyTextStyle(m_date, Palette::textLight, Metrics::captionFontSize);
    m_score = new QLabel(this);
    m_score->setObjectName(QStringLiteral("lbl_score"));
    m_score->setFont(FontHelp::systemFont(Metrics::titleFontSize));
    for (QLabel *label : {static_cast<QLabel *>(m_name), m_date, m_score})
        label->setTextFormat(Qt::PlainText);
    texts->addStretch();
    texts->addWidget(m_name);
    texts->addWidget(m_date);
    texts->addStretch();
    row->addLayout(texts, 1);
    row->addWidget(m_score);
    // The row starts blank; setupClear is public, so a caller can blank it the same way later.
    setupClear();
}

QString ScoreCell::scoreText(std::optional<qint64> points)
{
    if (!points)
        return MoneyHelp::unreadableText();
    // For example, 20 gives "+20", -15 gives "-15" (QString::number supplies the minus), and 0
    // gives "0" with no sign.
    return *points > 0 ? QStringLiteral("+%1").arg(*points) : QString::number(*points);
}

QLatin1String ScoreCell::scoreColour(std::optional<qint64> points)
{
    if (!points)
        return Palette::textMiddle;
    // Zero falls into the else branch, so it is green like spending.
    return *points > 0 ? Palette::red : Palette::green;
}

void ScoreCell::setupClear()
{
    m_name->clear();
    m_date->clear();
    m_score->clear();
}

void ScoreCell::setScoreModel(const ScoreModel &model)
{
    m_name->setText(model.note);
    m_date->setText(model.createDate);
    const std::optional<qint64> points = model.points();
    m_score->setText(scoreText(points));
    // Colour and size are reapplied on each fill, because the colour depends on the sign of this
    // record's change.
    FontHelp::applyTextStyle(m_score, scoreColour(points), Metrics::titleFontSize);
}

/*
 * Builds the progress view from a background label stretched over the whole widget, a
 * WaterWaveView inset by the margins, and three plain-text labels. Qt draws later-created siblings
 * on top, so the labels lie over the wave and the wave over the background. layoutParts places
 * every part from the widget's size and the labels' font pixel sizes. It runs on each resize and
 * after a margin or corner change.
 */
#include "controls/WaveProgressView.h"

#include "controls/WaterWaveView.h"

#include <QFontInfo>
#include <QLabel>
#include <cmath>

namespace {
int fontSizeOf(const QLabel *label)
{
    // QFontInfo gives the pixel size actually used, even for a font given in points.
    return QFontInfo(label->font()).pixelSize();
}

int rounded(double value)
{
    return int(std::lround(value));
}
} // namespace

WaveProgressView::WaveProgressView(QWidget *parent)
    : QWidget(parent)
{
    m_backgroundImageView = new QLabel(this);
    m_backgroundImageView->setObjectName(QStringLiteral("backgroundImageView"));
    m_backgroundImageView->setScaledContents(true);

    m_waterWaveView = new WaterWaveView(this);
    m_waterWaveView->setObjectName(QStringLiteral("waterWaveView"));
    m_waterWaveView->setFirstWaveColor(QColor::fromRgbF(1.0f, 0.5f, 0.0f));
    m_waterWaveView->setSecondWaveColor(QColor::fromRgbF(0.0f, 1.0f, 0.0f));

    m_numberLabel = new QLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_numberLabel->setAlignment(Qt::AlignCenter);
    m_unitLabel = new QLabel(this);
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_explainLabel = new QLabel(this);
    m_explainLabel->setObjectName(QStringLiteral("explainLabel"));
    m_explainLabel->setAlignment(Qt::AlignCenter);
    // Text is shown literally, never read as rich text.
    for (QLabel *label : {m_numberLabel.data(), m_unitLabel.data(), m_explainLabel.data()})
        label->setTextFormat(Qt::PlainText);
}

void WaveProgressView::setWaveViewMargin(const QMargins &margins)
{
    m_waveViewMargin = margins;
    layoutParts();
}

void WaveProgressView::setCorner(bool corner)
{
    m_corner = corner;
    layoutParts();
}

void WaveProgressView::startWave()
{
    // setPercent here only stores the level; it reaches the wave box at this point, and a level of
    // 0 or below clears the box instead.
    if (m_percent > 0) {
        m_waterWaveView->setPercent(m_percent);
        m_waterWaveView->startWave();
    } else {
        resetWave();
    }
}

void WaveProgressView::resetWave()
{
    m_waterWaveView->reset();
}

void WaveProgressView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void WaveProgressView::layoutParts()
{
    const double w = width();
    const double h = height();
    const QMargins &m = m_waveViewMargin;
    m_backgroundImageView->setGeometry(rect());

    const QRect waveFrame(m.left(), m.top(), rounded(w - m.left() - m.right()), rounded(h - m.top() - m.bottom()));
    m_waterWaveView->setGeometry(waveFrame);
    // Half the shorter side makes a square box a circle.
    m_waterWaveView->setCornerRadius(m_corner ? qMin(waveFrame.width(), waveFrame.height()) / 2.0 : 0);

    const double c = fontSizeOf(m_numberLabel);
    const double e = fontSizeOf(m_explainLabel);
    const double numberW = 2 * w / 3;
    const double numberH = c + 2;
    const double numberX = (w - numberW) / 2;
    // At 300×300 with a 40 px number font and a 14 px explanation font, the number label is 200×42
    // at (50, 122).
    const double numberY = (h - numberH - e) / 2;
    m_numberLabel->setGeometry(rounded(numberX), rounded(numberY), rounded(numberW), rounded(numberH));

    if (!m_unitLabel->text().isEmpty()) {
        const double u = fontSizeOf(m_unitLabel);
        // The unit sits at 70% of the width and 1.2 times the number's top; with no text it
        // collapses to an empty rectangle.
        m_unitLabel->setGeometry(rounded(0.7 * w), rounded(1.2 * numberY), rounded(3 * u), rounded(u));
    } else {
        m_unitLabel->setGeometry(QRect());
    }

    const double explainW = 0.75 * w;
    // In the same example the explanation is 225 wide at (38, 163), overlapping the number by a
    // thirtieth of its height.
    m_explainLabel->setGeometry(rounded((w - explainW) / 2), rounded(numberY + numberH - numberH / 30),
                                rounded(explainW), rounded(e));
}

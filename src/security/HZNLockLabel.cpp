/*
 * Shows a single line of centred plain text, grey for guidance and orange for a problem, and can
 * shake itself sideways. Each shake is a fresh QVariantAnimation held through a QPointer. That
 * pointer goes null once the animation deletes itself, so isShaking() needs no other bookkeeping.
 * m_restPos records where the label sits, so every frame and the end of the shake are placed
 * relative to it.
 */
#include "security/HZNLockLabel.h"

#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QVariantAnimation>
#include <iterator>

HZNLockLabel::HZNLockLabel(QWidget *parent) : QLabel(parent)
{
    setup();
}

void HZNLockLabel::setup()
{
    QFont f = font();
    f.setPixelSize(Metrics::bodyFontSize);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    // Messages are our own, but the label never needs to interpret markup.
    setTextFormat(Qt::PlainText);
}

void HZNLockLabel::setTextColor(const QString &hex)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ColorHelp::getColor(hex));
    setPalette(p);
}

void HZNLockLabel::showNormalMsg(const QString &msg)
{
    setText(msg);
    setTextColor(Palette::textLight);
}

void HZNLockLabel::showWarnMsg(const QString &msg)
{
    setText(msg);
    setTextColor(Palette::orange);
}

void HZNLockLabel::showWarnMsgAndShake(const QString &msg)
{
    showWarnMsg(msg);
    shake();
}

bool HZNLockLabel::isShaking() const
{
    return m_shake && m_shake->state() == QAbstractAnimation::Running;
}

void HZNLockLabel::shake()
{
    // A shake in progress starts over from the label's resting place.
    if (m_shake) {
        m_shake->stop();
        move(m_restPos);
        delete m_shake;
    }
    // Taken only after any old shake has been put back, so a restarted shake centres on the true
    // resting place and not on a mid-swing offset.
    m_restPos = pos();

    // -5, 0, 5, 0, -5, 0, 5, 0 points sideways in 0.3 s, twice.
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(300);
    animation->setLoopCount(2);
    const double offsets[] = {-5, 0, 5, 0, -5, 0, 5, 0};
    const int count = int(std::size(offsets));
    for (int i = 0; i < count; ++i)
        animation->setKeyValueAt(double(i) / (count - 1), offsets[i]);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        move(m_restPos + QPoint(qRound(value.toDouble()), 0));
    });
    // Ends exactly at rest, since the last interpolated value before finishing may not be 0.
    connect(animation, &QVariantAnimation::finished, this, [this] { move(m_restPos); });
    m_shake = animation;
    // The animation deletes itself after its two loops. m_shake then reads null, so isShaking()
    // turns false and the next shake has nothing to stop.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

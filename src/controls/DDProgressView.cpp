/*
 * Paints a progress bar as a horizontal gradient clipped to m_maskWidth, driven by two
 * QVariantAnimations. One moves the clip width toward width() × progress. The other blends
 * m_fromColors into m_colors over one second and, while m_colorful is set, starts the next
 * rotation when it finishes. Only the frame constructor sets m_hasBar through addLayer, so a view
 * built with just a parent paints nothing and ignores progress. Show and hide events pause and
 * resume the colour step.
 */
#include "controls/DDProgressView.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kColorStepMs = 1000;

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Linear blend per channel, alpha included: t = 0 gives a, t = 1 gives b, and t = 0.5 lands
    // halfway.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
} // namespace

DDProgressView::DDProgressView(QWidget *parent)
    : QWidget(parent)
{
}

DDProgressView::DDProgressView(const QRect &frame, const QColor &backGroundColor, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(backGroundColor)
    setGeometry(frame);
    // With colorful set, each finished colour step starts the next one.
    m_colorful = true;
    m_progressViewWidth = frame.width();
    m_progressViewHeight = frame.height();
    m_progressDuration = 0.25f;
    m_progress = 0;
    addLayer();
}

DDProgressView::~DDProgressView()
{
    // Clearing the flag first means no finished handler can chain a new step while the object is
    // being destroyed.
    m_colorful = false;
    if (m_colorAnimation)
        m_colorAnimation->stop();
    if (m_widthAnimation)
        m_widthAnimation->stop();
}

void DDProgressView::addLayer()
{
    m_hasBar = true;
    m_colors = {Palette::color(Palette::progressStart), Palette::color(Palette::green)};
    // From and to start out equal, so a paint before the first step shows the colours unblended.
    m_fromColors = m_colors;
    m_maskWidth = 0;
    performAnimation();
}

void DDProgressView::setProgress(float progress)
{
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            // Only values above 1 are capped. A negative value passes through, and paintEvent's
            // clamp then draws nothing.
            m_progress = qMin(progress, 1.0f);
            m_progressDuration = 0.25f;
            applyProgress();
        },
        Qt::QueuedConnection);
}

void DDProgressView::setProgress(float progress, float duation, bool animated)
{
    // The animated flag is ignored: the duration alone decides, and 0 or less jumps straight to
    // the new width.
    Q_UNUSED(animated)
    QMetaObject::invokeMethod(
        this,
        [this, progress, duation] {
            m_progressDuration = duation;
            m_progress = qMin(progress, 1.0f);
            applyProgress();
        },
        Qt::QueuedConnection);
}

void DDProgressView::applyProgress()
{
    if (!m_hasBar)
        return;
    // The target uses the widget's current width, while painting is clipped to the frame width.
    // Width 200 with progress 0.4 gives 80.
    const double target = width() * double(m_progress);
    if (m_widthAnimation)
        m_widthAnimation->stop();
    // Seconds become milliseconds: 0.25 gives 250.
    const int durationMs = int(m_progressDuration * 1000);
    if (durationMs <= 0 || !isVisible()) {
        m_maskWidth = target;
        update();
        return;
    }
    // Each call starts from the width drawn now, so a change mid-animation continues from where
    // the bar stands.
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_maskWidth);
    animation->setEndValue(target);
    animation->setDuration(durationMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_maskWidth = value.toDouble();
        update();
    });
    m_widthAnimation = animation;
    // DeleteWhenStopped deletes the animation when it stops, and the QPointer then reads null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void DDProgressView::startColorful()
{
    m_colorful = true;
    // A running or paused step chains the next itself when it finishes, so only a stopped or
    // absent step needs a new start.
    if (!isColorStepRunning())
        performAnimation();
}

void DDProgressView::stopColorful()
{
    // The step under way still completes; its finished handler then starts no further step.
    m_colorful = false;
}

bool DDProgressView::isColorStepRunning() const
{
    return m_colorAnimation && m_colorAnimation->state() != QAbstractAnimation::Stopped;
}

bool DDProgressView::isColorAnimating() const
{
    return m_colorAnimation && m_colorAnimation->state() == QAbstractAnimation::Running;
}

void DDProgressView::performAnimation()
{
    if (!m_hasBar || m_colors.isEmpty())
        return;
    // The last colour moves to the front; with two colours they swap.
    m_fromColors = m_colors;
    // [A, B, C] becomes [C, A, B]. m_fromColors keeps [A, B, C], so each gradient stop blends from
    // its old colour to its new one.
    QList<QColor> rotated = m_colors;
    rotated.prepend(rotated.takeLast());
    m_colors = rotated;
    m_colorPhase = 0;

    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kColorStepMs);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_colorPhase = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this] {
        // Setting the phase to 1 makes the last frame show exactly the new colours, whatever value
        // was emitted last.
        m_colorPhase = 1;
        update();
        if (m_colorful)
            performAnimation();
    });
    m_colorAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // A bar nobody sees keeps its colours where they are until it shows.
    if (!isVisible())
        animation->pause();
}

void DDProgressView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_colorAnimation && m_colorAnimation->state() == QAbstractAnimation::Paused)
        m_colorAnimation->resume();
}

void DDProgressView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_colorAnimation && m_colorAnimation->state() == QAbstractAnimation::Running)
        m_colorAnimation->pause();
}

void DDProgressView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes the target, so the bar animates toward the new width.
    applyProgress();
}

void DDProgressView::paintEvent(QPaintEvent *)
{
    if (!m_hasBar)
        return;
    // The clamp keeps the drawn part within 0 and the frame width.
    const double shown = qBound(0.0, m_maskWidth, m_progressViewWidth);
    if (shown <= 0)
        return;
    QPainter painter(this);
    const QRectF bar(0, 0, m_progressViewWidth, m_progressViewHeight);
    QLinearGradient gradient(bar.left(), bar.center().y(), bar.right(), bar.center().y());
    const qsizetype count = m_colors.size();
    for (qsizetype i = 0; i < count; ++i) {
        // When m_fromColors is shorter, a stop shows its new colour with no blend.
        const QColor from = i < m_fromColors.size() ? m_fromColors.at(i) : m_colors.at(i);
        // Stops are spread evenly: two colours sit at 0 and 1.
        const qreal stop = count > 1 ? qreal(i) / qreal(count - 1) : 0;
        gradient.setColorAt(stop, mix(from, m_colors.at(i), m_colorPhase));
    }
    // Clipping, rather than shrinking the gradient, keeps each colour in place as the bar grows.
    painter.setClipRect(QRectF(0, 0, shown, m_progressViewHeight));
    painter.fillRect(bar, gradient);
}

#include "ui/TwoPageSheet.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"

#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace {
// The dim over the screen behind the content.
constexpr int kDimAlpha = 102;
} // namespace

TwoPageSheet::TwoPageSheet(QWidget *parent)
    : QWidget(parent)
{
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("bgView"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(QStringLiteral("#bgView { background: rgba(0, 0, 0, %1); }").arg(kDimAlpha));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("sheetContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral("#sheetContent { background: #%1; }").arg(Palette::white));
    // The pages move inside a clipping frame the size of one page.
    m_pages = new QWidget(m_content);
    m_pages->setObjectName(QStringLiteral("sheetPages"));
    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    m_choicePage = new QWidget(m_pages);
    m_choicePage->setObjectName(QStringLiteral("choicePage"));
    layoutContent();
}

int TwoPageSheet::contentLeft() const
{
    return m_left;
}

bool TwoPageSheet::showSheet()
{
    if (!SheetHost::attach(this))
        return false;
    m_open = true;
    m_raised = 0;
    layoutContent();
    auto *raise = new QVariantAnimation(this);
    raise->setDuration(kSlideMs);
    raise->setStartValue(0);
    raise->setEndValue(kContentHeight);
    connect(raise, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_raised = value.toInt();
        layoutContent();
    });
    connect(raise, &QVariantAnimation::finished, this, [this] {
        if (m_open)
            didShow();
    });
    m_raise = raise;
    raise->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

void TwoPageSheet::hideSheet()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_raise)
        m_raise->stop();
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1.0);
    setGraphicsEffect(fade);
    // Nothing under a leaving sheet takes taps any more.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *sink = new QVariantAnimation(this);
    sink->setDuration(kSlideMs);
    sink->setStartValue(0.0);
    sink->setEndValue(1.0);
    const int from = m_raised;
    connect(sink, &QVariantAnimation::valueChanged, this, [this, fade, from](const QVariant &value) {
        const double t = value.toDouble();
        fade->setOpacity(1.0 - t);
        m_raised = int(from * (1.0 - t));
        layoutContent();
    });
    connect(sink, &QVariantAnimation::finished, this, [this] {
        QWidget::hide();
        deleteLater();
    });
    sink->start(QAbstractAnimation::DeleteWhenStopped);
}

void TwoPageSheet::showChoicePage(std::function<void()> done)
{
    m_onChoicePage = true;
    slidePages(-m_pages->width(), std::move(done));
}

void TwoPageSheet::showMainPage(std::function<void()> done)
{
    m_onChoicePage = false;
    slidePages(0, std::move(done));
}

void TwoPageSheet::slidePages(int left, std::function<void()> done)
{
    if (m_slide)
        m_slide->stop();
    auto *slide = new QVariantAnimation(this);
    slide->setDuration(kSlideMs);
    slide->setStartValue(m_left);
    slide->setEndValue(left);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_left = value.toInt();
        layoutContent();
    });
    connect(slide, &QVariantAnimation::finished, this, [this, left, done = std::move(done)] {
        m_left = left;
        layoutContent();
        if (done)
            done();
    });
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TwoPageSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize while the choice page shows keeps it in view.
    if (m_onChoicePage && !m_slide)
        m_left = -event->size().width();
    layoutContent();
}

void TwoPageSheet::layoutContent()
{
    const int w = width();
    const int h = height();
    m_background->setGeometry(rect());
    m_content->setGeometry(0, h - m_raised, w, kContentHeight);
    m_pages->setGeometry(0, 0, w, kContentHeight);
    m_mainPage->setGeometry(m_left, 0, w, kContentHeight);
    m_choicePage->setGeometry(m_left + w, 0, w, kContentHeight);
}

#include "ui/TwoPageSheet.h"

#include "ui/Palette.h"
#include "ui/SheetHost.h"

#include <QResizeEvent>
#include <QVariantAnimation>

TwoPageSheet::TwoPageSheet(QWidget *parent)
    : QWidget(parent)
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("sheetContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral("#sheetContent { background: #%1; }").arg(Palette::white));
    // Below the bottom edge until the host raises it.
    m_content->setGeometry(0, height(), width(), kContentHeight);
    // The pages move inside a clipping frame the size of one page.
    m_pages = new QWidget(m_content);
    m_pages->setObjectName(QStringLiteral("sheetPages"));
    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    m_choicePage = new QWidget(m_pages);
    m_choicePage->setObjectName(QStringLiteral("choicePage"));
    layoutPages();
}

int TwoPageSheet::contentLeft() const
{
    return m_left;
}

bool TwoPageSheet::showSheet()
{
    SheetLook look = SheetLook::slidingPanel(m_content, SheetLook::dimAlert);
    look.durationMs = kSlideMs;
    look.willHide = [this] {
        m_open = false;
        // Nothing under a leaving sheet takes taps any more.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    look.didShow = [this] { didShow(); };
    m_open = true;
    return SheetHost::show(this, look);
}

void TwoPageSheet::hideSheet()
{
    if (!m_open)
        return;
    SheetHost::hide(this);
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
        layoutPages();
    });
    connect(slide, &QVariantAnimation::finished, this, [this, left, done = std::move(done)] {
        m_left = left;
        layoutPages();
        if (done)
            done();
    });
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TwoPageSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content keeps its height above the bottom edge (up, or still below
    // it before the host raises it).
    const int oldHeight = event->oldSize().height();
    const int raised = oldHeight >= 0 ? oldHeight - m_content->y() : 0;
    m_content->setGeometry(0, event->size().height() - raised, event->size().width(), kContentHeight);
    // A resize while the choice page shows keeps it in view.
    if (m_onChoicePage && !m_slide)
        m_left = -event->size().width();
    layoutPages();
}

void TwoPageSheet::layoutPages()
{
    const int w = m_content->width();
    m_pages->setGeometry(0, 0, w, kContentHeight);
    m_mainPage->setGeometry(m_left, 0, w, kContentHeight);
    m_choicePage->setGeometry(m_left + w, 0, w, kContentHeight);
}

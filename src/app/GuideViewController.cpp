/*
 * Builds the welcome sequence as a horizontal strip of full-size pages inside a scroll area whose
 * scroll bars are hidden. An event filter on the viewport turns mouse drags into swipes, and an
 * animation settles each swipe on a whole page. Layout runs on every resize and keeps the current
 * page in view. Every change of the horizontal scroll value recomputes which pages are visible,
 * and each newly visible page is announced through willDisplayCell; reaching the last page records
 * the version as seen. The last page carries register and login buttons, and each one replaces the
 * root with a navigation stack around the chosen account screen.
 */
#include "app/GuideViewController.h"

#include "app/AppScreenNames.h"
#include "app/CommonHelp.h"
#include "app/GuideHelp.h"
#include "app/NavigationController.h"
#include "ui/BaseButton.h"
#include "ui/ImageExtension.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPropertyAnimation>

namespace {
constexpr QSize kButtonSize(120, 40);

// When nothing is registered under the pair, the registry returns nullptr after a warning and the
// root stays as it is.
void openAccountScreen(const QString &identifier)
{
    ViewController *screen = CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, identifier);
    if (screen)
        CommonHelp::restoreRootViewController(new NavigationController(screen));
}
} // namespace

GuideCell::GuideCell(QWidget *parent)
    : QWidget(parent)
{
}

QLabel *GuideCell::imageView()
{
    // Created on first use and lowered beneath its siblings, so the buttons created later stay
    // above the picture.
    if (!m_imageView) {
        m_imageView = new QLabel(this);
        m_imageView->setObjectName(QStringLiteral("imageView"));
        m_imageView->setScaledContents(true);
        m_imageView->setGeometry(rect());
        m_imageView->lower();
        m_imageView->show();
    }
    return m_imageView;
}

void GuideCell::setImage(const QPixmap &image)
{
    m_image = image;
    imageView()->setPixmap(image);
}

void GuideCell::setIndexPath(int row, int count)
{
    // Calling the accessors creates both buttons on every page; they show only on the last page.
    // For example, row 2 of count 3 shows them and rows 0 and 1 hide them.
    const bool last = row == count - 1;
    btn_Register()->setVisible(last);
    btn_Login()->setVisible(last);
}

BaseButton *GuideCell::btn_Register()
{
    if (!m_register) {
        m_register = new BaseButton(QStringLiteral("注册"), this);
        m_register->setObjectName(QStringLiteral("btn_Register"));
        m_register->setButtonWhiteBorderStyle();
        m_register->resize(kButtonSize);
        connect(m_register, &QAbstractButton::clicked, this, &GuideCell::btn_RegisterClick);
        // Placed at once, so a button made after the cell was sized does not wait for the next
        // resize to find its spot.
        placeButtons();
    }
    return m_register;
}

BaseButton *GuideCell::btn_Login()
{
    if (!m_login) {
        m_login = new BaseButton(QStringLiteral("登录"), this);
        m_login->setObjectName(QStringLiteral("btn_Login"));
        m_login->setButtonWhiteStyle();
        m_login->resize(kButtonSize);
        connect(m_login, &QAbstractButton::clicked, this, &GuideCell::btn_LoginClick);
        placeButtons();
    }
    return m_login;
}

void GuideCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_imageView)
        m_imageView->setGeometry(rect());
    placeButtons();
}

void GuideCell::placeButtons()
{
    const auto centreAt = [this](QWidget *button, qreal x) {
        if (!button)
            return;
        // The centres sit at a quarter and three quarters of the width and at 91% of the height.
        // For example, a 400×800 cell puts the register centre at (100, 728), so its 120×40 button
        // moves to (40, 708).
        const QPointF centre(width() * x, height() * 0.91);
        button->move(qRound(centre.x() - button->width() / 2.0), qRound(centre.y() - button->height() / 2.0));
    };
    centreAt(m_register, 0.25);
    centreAt(m_login, 0.75);
}

void GuideCell::btn_RegisterClick()
{
    openAccountScreen(AppScreenNames::kRegisterVC);
}

void GuideCell::btn_LoginClick()
{
    openAccountScreen(AppScreenNames::kLoginVC);
}

GuideViewController::GuideViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("GuideViewController"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip keeps the size layoutPages gives it, which is kPageCount viewport widths, so that
    // the pages can scroll.
    m_scroll->setWidgetResizable(false);
    m_strip = new QWidget;
    for (int row = 0; row < kPageCount; ++row) {
        auto *cell = new GuideCell(m_strip);
        cell->setObjectName(QStringLiteral("guideCell_%1").arg(row));
        cell->setImage(ImageExtension::imageNamed(QStringLiteral("guide%1.png").arg(row + 1)));
        cell->setIndexPath(row, kPageCount);
        m_cells.append(cell);
    }
    m_scroll->setWidget(m_strip);

    // Paging by swipe: the pages follow the finger and settle on a whole
    // page when it lifts, never past the first or last one.
    m_scroll->viewport()->installEventFilter(this);

    // Drags, the settle animation and scrollToPage all change this value, so each of them updates
    // the visible pages.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GuideViewController::updateDisplayedPages);
    connect(this, &GuideViewController::willDisplayCell, this, [](int row) {
        if (row == kPageCount - 1)
            GuideHelp::saveJYWVersion();
    });
}

GuideCell *GuideViewController::cellForItem(int row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells.at(row) : nullptr;
}

int GuideViewController::currentPage() const
{
    const int width = m_scroll->viewport()->width();
    // Adding half a width rounds to the nearest page. For example, width 400 and value 250 give
    // (250 + 200) / 400 = 1. A viewport with no width counts as page 0.
    return width > 0 ? qBound(0, (m_scroll->horizontalScrollBar()->value() + width / 2) / width, kPageCount - 1) : 0;
}

void GuideViewController::scrollToPage(int page)
{
    // Stopping a running settle keeps it from overwriting the value set here.
    if (m_settle)
        m_settle->stop();
    page = qBound(0, page, kPageCount - 1);
    m_scroll->horizontalScrollBar()->setValue(page * m_scroll->viewport()->width());
}

bool GuideViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_scroll->viewport())
        return ViewController::eventFilter(watched, event);
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (m_settle)
            m_settle->stop();
        m_dragStartX = qRound(mouse->position().x());
        m_dragStartValue = bar->value();
        // The press is consumed so the viewport does not act on it. The start position and scroll
        // value taken here are what the move and release steps measure against.
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragStartX >= 0) {
            const int dx = qRound(static_cast<QMouseEvent *>(event)->position().x()) - m_dragStartX;
            bar->setValue(m_dragStartValue - dx); // the bar keeps it inside the pages
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragStartX >= 0) {
            const int width = m_scroll->viewport()->width();
            const int dx = qRound(static_cast<QMouseEvent *>(event)->position().x()) - m_dragStartX;
            // The starting page comes from the scroll value at the press, rounded down, not from
            // where the finger lifts.
            const int startPage = width > 0 ? m_dragStartValue / width : 0;
            // The swipe ends here, before settling, so isMoving then depends only on the
            // animation.
            m_dragStartX = -1;
            // A fifth of the width turns the page; less falls back.
            int page = startPage;
            // For example, at width 400 the threshold is 80. A drag of −100 moves to the next
            // page, a drag of +50 stays on the start page, and the clamp that follows keeps the
            // result within the first and last pages.
            if (dx <= -width / 5)
                page = startPage + 1;
            else if (dx >= width / 5)
                page = startPage - 1;
            settleOnPage(qBound(0, page, kPageCount - 1));
            return true;
        }
        break;
    default:
        break;
    }
    return ViewController::eventFilter(watched, event);
}

void GuideViewController::settleOnPage(int page)
{
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int target = page * m_scroll->viewport()->width();
    if (m_settle)
        m_settle->stop();
    // The animation is owned by this screen and deletes itself when it stops, which clears the
    // QPointer in m_settle and lets isMoving turn false.
    auto *animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kSettleMs);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    m_settle = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void GuideViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPages();
}

void GuideViewController::layoutPages()
{
    // The page is read before the geometry changes and restored afterwards. For example, page 2 at
    // width 400 (value 800) becomes value 1000 when the width grows to 500.
    const int page = currentPage();
    m_scroll->setGeometry(rect());
    const QSize size = rect().size();
    m_strip->resize(size.width() * kPageCount, size.height());
    for (int row = 0; row < m_cells.size(); ++row)
        m_cells.at(row)->setGeometry(row * size.width(), 0, size.width(), size.height());
    scrollToPage(page);
    updateDisplayedPages();
}

void GuideViewController::updateDisplayedPages()
{
    const int width = m_scroll->viewport()->width();
    if (width <= 0)
        return;
    const int left = m_scroll->horizontalScrollBar()->value();
    QSet<int> visible;
    for (int row = 0; row < kPageCount; ++row) {
        // A page counts as visible when its span [row·width, (row+1)·width) overlaps the viewport.
        // For example, left 200 and width 400 show rows 0 and 1.
        if (row * width < left + width && (row + 1) * width > left)
            visible.insert(row);
    }
    for (int row : std::as_const(visible)) {
        // Only rows that were not visible before are announced, so a page that leaves and comes
        // back is announced again.
        if (!m_displayed.contains(row))
            emit willDisplayCell(row);
    }
    m_displayed = visible;
}

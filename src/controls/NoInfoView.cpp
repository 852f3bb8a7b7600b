/*
 * Builds the empty and failed states of lists and screens. The kind table supplies the picture and
 * text for each numbered empty state, while the failed states add a retry button through
 * setAction. A failed cover watches its screen, and optionally the view it must leave visible,
 * through event filters, so placeCover keeps it sized. layoutParts stacks the picture, title and
 * button as one centred block.
 */
#include "controls/NoInfoView.h"

#include "controls/DisplayImages.h"
#include "ui/BaseDarkLabel.h"
#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QEvent>
#include <QLabel>
#include <array>

namespace {

struct Kind
{
    const char16_t *image;
    const char16_t *text;
};

// Indexed by the kind number; two kinds share the same picture with different text.
constexpr std::array<Kind, 8> kKinds = {{
    {u"nomessage90", u"还没有消息哦~~"},
    {u"noBorrowData", u"此项没有历史记录哦~~"},
    {u"noAddress", u"没有收货地址哦~~"},
    {u"nohongbao90", u"目前没有可用红包~~"},
    {u"nohongbao90", u"没有红包记录~~"},
    {u"nojifen90", u"还没有历史痕迹哦~"},
    {u"noprize", u"还没有奖品记录哦~"},
    {u"noInstallmentPayment", u"暂无账单"},
}};

constexpr int kPictureSide = 90;
constexpr int kGap = 15;
constexpr int kTitleHeight = 20;
constexpr int kActionWidth = 120;
constexpr int kActionHeight = 34;

} // namespace

NoInfoView *NoInfoView::viewFromXibWithNoDataType(int noDataType, QWidget *parent)
{
    auto *view = new NoInfoView(parent);
    // An unknown kind gets a bare view with no picture or text.
    if (noDataType < 0 || noDataType >= int(kKinds.size()))
        return view;
    const Kind &kind = kKinds[size_t(noDataType)];
    view->setIconName(QString::fromUtf16(kind.image));
    view->m_title->setText(QString::fromUtf16(kind.text));
    return view;
}

NoInfoView *NoInfoView::failedView(std::function<void()> retry, QWidget *parent)
{
    auto *view = new NoInfoView(parent);
    view->setObjectName(QStringLiteral("failedView"));
    view->setIconName(QStringLiteral("loadFailed"));
    view->m_title->setText(QStringLiteral("加载失败了~~"));
    view->setAction(QStringLiteral("btn_Retry"), QStringLiteral("重新加载"), std::move(retry));
    return view;
}

NoInfoView *NoInfoView::failedViewOn(PagedList *list)
{
    // The guarded pointer makes a retry pressed after the list is gone do nothing.
    const QPointer<PagedList> target(list);
    NoInfoView *view = failedView([target] {
        if (target)
            target->beginRefreshing();
    });
    list->setFailedView(view);
    return view;
}

NoInfoView *NoInfoView::failedCover(QPointer<NoInfoView> &kept, std::function<void()> retry, QWidget *screen,
                                     QWidget *keptAbove)
{
    // Only the first call builds the cover and installs its filters; later calls ignore `retry`
    // and `keptAbove` and only place, raise and show the existing cover.
    if (!kept) {
        kept = failedView(std::move(retry), screen);
        kept->m_keptAbove = keptAbove;
        screen->installEventFilter(kept);
        if (keptAbove)
            keptAbove->installEventFilter(kept);
    }
    kept->placeCover();
    kept->raise();
    kept->show();
    return kept;
}

void NoInfoView::placeCover()
{
    QWidget *screen = parentWidget();
    if (!screen)
        return;
    QRect rect = screen->rect();
    // A hidden kept view leaves the whole screen covered. For a kept view at y 64 that is 80 high,
    // `below` is 144, so the cover runs from 144 to the bottom, clamped to stay within the screen.
    if (m_keptAbove && m_keptAbove->isVisibleTo(screen)) {
        const int below = m_keptAbove->mapTo(screen, QPoint(0, m_keptAbove->height())).y();
        rect.setTop(qBound(0, below, rect.bottom()));
    }
    setGeometry(rect);
}

bool NoInfoView::eventFilter(QObject *watched, QEvent *event)
{
    // A cover follows its screen's size, and the view it leaves in sight.
    const bool screenResized = watched == parent() && event->type() == QEvent::Resize;
    const bool keptMoved = m_keptAbove && watched == m_keptAbove
                           && (event->type() == QEvent::Resize || event->type() == QEvent::Move);
    if (screenResized || keptMoved)
        placeCover();
    return QWidget::eventFilter(watched, event);
}

void NoInfoView::setAction(const QString &objectName, const QString &title, std::function<void()> run)
{
    m_run = std::move(run);
    // The button is built and connected once; later calls only replace its name, title and action.
    if (!m_action) {
        m_action = new BaseButton(this);
        m_action->setButtonOrangeBorderStyle();
        connect(m_action, &QAbstractButton::clicked, this, [this] {
            // Copied: the action may replace itself or end this view.
            const std::function<void()> action = m_run;
            if (action)
                action();
        });
    }
    m_action->setObjectName(objectName);
    m_action->setTitle(title);
    m_action->show();
    layoutParts();
}

NoInfoView::NoInfoView(QWidget *parent)
    : QWidget(parent)
{
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setAlignment(Qt::AlignCenter);

    m_title = new BaseDarkLabel(this);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_title->setAlignment(Qt::AlignCenter);

    // Starts at 375 by 400 until its owner sets the geometry.
    resize(375, 400);
    layoutParts();
}

void NoInfoView::setIconName(const QString &name)
{
    m_iconName = name;
    // An empty name clears the picture.
    m_icon->setPixmap(name.isEmpty() ? QPixmap() : DisplayImages::imageNamed(name, QSize(kPictureSide, kPictureSide)));
}

void NoInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void NoInfoView::layoutParts()
{
    // Picture, text and button sit as one block a little above the middle,
    // where the eye lands on an empty list; an area too low for the whole
    // block (a strip) keeps the text and the button.
    const int action = m_action ? kGap + kActionHeight : 0;
    const bool picture = height() >= kPictureSide + kGap + kTitleHeight + action;
    const int block = (picture ? kPictureSide + kGap : 0) + kTitleHeight + action;
    // Worked case at height 400 with a button: the whole block needs 90+15+20+49 = 174, so the
    // picture shows, and top is (400-174)*2/5 = 90, which puts the title at 195 and the button at
    // 230. At height 100 the picture is dropped, the block is 69 and top is 12; an area shorter
    // than the block starts at 0.
    const int top = qMax(0, (height() - block) * 2 / 5);
    m_icon->setVisible(picture);
    // The icon is positioned even while hidden, so it appears in place as soon as the height
    // allows.
    m_icon->setGeometry((width() - kPictureSide) / 2, top, kPictureSide, kPictureSide);
    const int titleTop = picture ? top + kPictureSide + kGap : top;
    m_title->setGeometry(0, titleTop, width(), kTitleHeight);
    if (m_action)
        m_action->setGeometry((width() - kActionWidth) / 2, titleTop + kTitleHeight + kGap, kActionWidth, kActionHeight);
}

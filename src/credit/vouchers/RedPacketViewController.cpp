/*
 * Runs the usable-voucher screen: a filter bar of two drop-down buttons over a paged list, with a
 * band leading to the expired vouchers. viewDidLoad builds them and starts a refresh; every page
 * asks "red/getUnusedRedList" with paramsForPage, and a refresh's answer also rebuilds m_redTypes.
 * Picking a row of a list sets m_redPacketType or m_redPacketOrder and refreshes. pageApplied
 * copies them into the applied pair once a refresh lands, and refreshFailed puts them back when it
 * fails. The lists hang on a cover made on first use, and each opening builds a new list.
 */
#include "credit/vouchers/RedPacketViewController.h"

#include "app/CommonHelp.h"
#include "app/WebPage.h"
#include "controls/JYWCoverView.h"
#include "controls/NoInfoView.h"
#include "credit/vouchers/CouponCell.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/RedPacketModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/TopButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>

namespace {
// Empty-state kind "目前没有可用红包~~".
constexpr int kNoRedPacketsType = 3;
// The band at the bottom that leads to the expired vouchers.
constexpr int kPastDueBandHeight = 50;
} // namespace

RedPacketViewController::RedPacketViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("RedPacketViewController"));
}

QStringList RedPacketViewController::orders() const
{
    return {QStringLiteral("默认排序"), QStringLiteral("时间短")};
}

QJsonObject RedPacketViewController::paramsForPage(int page) const
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("count"), kCount);
    params.insert(QStringLiteral("page"), page);
    // The row's position in the type list, not the type's own code.
    const bool refresh = page <= 1;
    // Page 1 or less is a refresh and asks with the choice just made; later pages use the applied
    // pair. Example: rows of type 1 are shown, type 2 is picked and its refresh is pending, and a
    // load-more of page 2 still asks for type 1.
    params.insert(QStringLiteral("type"), refresh ? m_redPacketType : m_appliedType);
    params.insert(QStringLiteral("order"), refresh ? m_redPacketOrder : m_appliedOrder);
    return params;
}

void RedPacketViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的红包"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    NoHighlitedButton *rules =
        UIBarButtonItem::initWithTitle(QStringLiteral("红包规则"), QString(), this, [this] {
            WebPage::open(this, QStringLiteral("红包规则"), QStringLiteral("hongbao.html"));
        });
    rules->setObjectName(QStringLiteral("rulesItem"));
    rules->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    setRightBarButtonItem(rules);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Each setup creates the widget the next line adds, so it has to run first.
    setupFilterBar();
    layout->addWidget(m_filterBar);
    setupList();
    layout->addWidget(m_tableView, 1);

    m_btnPastDue = new NoHighlitedButton(QStringLiteral("查看过期券"), this);
    NoHighlitedButton *pastDue = m_btnPastDue;
    pastDue->setObjectName(QStringLiteral("btn_PastDue"));
    pastDue->setTitleColor(Palette::color(Palette::textMiddle));
    pastDue->setBackgroundColor(Palette::color(Palette::white));
    pastDue->setFont(FontHelp::systemFont(Metrics::formFontSize));
    pastDue->setFixedHeight(kPastDueBandHeight);
    connect(pastDue, &QAbstractButton::clicked, this, &RedPacketViewController::btn_PastDueClick);
    layout->addWidget(pastDue);

    // Starts the first refresh only after the widgets it fills are in place.
    m_tableView->beginRefreshing();
}

void RedPacketViewController::setupFilterBar()
{
    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("filterBar"));
    // Without this attribute a plain QWidget does not paint the style sheet's background and
    // border.
    m_filterBar->setAttribute(Qt::WA_StyledBackground);
    m_filterBar->setStyleSheet(QStringLiteral("#filterBar { background: %1; border-bottom: 1px solid %2; }")
                                   .arg(Palette::css(Palette::white), Palette::css(Palette::separator)));
    m_filterBar->setFixedHeight(Metrics::rowHeight);
    auto *row = new QHBoxLayout(m_filterBar);
    // The one-pixel bottom margin keeps the buttons off the border-bottom line so that line stays
    // visible.
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(0);
    const auto makeButton = [this, row](const QString &name, const QString &title) {
        auto *button = new TopButton(title, m_filterBar);
        button->setObjectName(name);
        // Orange marks the button whose list is open, since toggleList sets that button selected.
        button->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Selected);
        button->setFont(FontHelp::systemFont(Metrics::formFontSize));
        row->addWidget(button, 1);
        return button;
    };
    m_btnAll = makeButton(QStringLiteral("btn_All"), QStringLiteral("全部"));
    m_btnDefaultSort = makeButton(QStringLiteral("btn_DefaultSort"), orders().value(0));
    connect(m_btnAll, &QAbstractButton::clicked, this, &RedPacketViewController::btn_AllClick);
    connect(m_btnDefaultSort, &QAbstractButton::clicked, this, &RedPacketViewController::btn_DefaultSortClick);
}

void RedPacketViewController::setupList()
{
    m_tableView = new PagedList(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setPageSize(kCount);
    m_tableView->setBackgroundColor(Palette::color(Palette::background));
    m_tableView->setNoMoreDataText(QStringLiteral("没有更多可用券啦"));
    m_cell = new CouponCell(m_tableView);
    m_tableView->setItemDelegate(m_cell);
    // A row's plain text is the name, validity and days left joined by blanks; a voucher without a
    // readable end date leaves those parts empty.
    m_tableView->model()->setTextFunction([](const QVariant &row) {
        const RedPacketModel red = row.value<RedPacketModel>();
        return QStringLiteral("%1 %2 %3").arg(red.redPacketName, red.validityText(), red.overdueText());
    });
    m_noView = NoInfoView::viewFromXibWithNoDataType(kNoRedPacketsType);
    m_noView->setObjectName(QStringLiteral("noView"));
    m_tableView->setEmptyView(m_noView);
    NoInfoView::failedViewOn(m_tableView);

    m_tableView->setRequest([this](int page, int, PagedList::Reply reply) {
        // The serial at send time; comparing it in the callback tells whether a newer refresh
        // started since.
        const quint64 serial = m_tableView->serial();
        const bool refresh = page == 1;
        JYWNetworkingHelp::executeUrl(
            this, QStringLiteral("red/getUnusedRedList"), paramsForPage(page),
            [this, reply, serial, refresh](const JYWResponse &response) {
                if (!AnswerCheck::acceptQuietly(response)) {
                    reply.failed();
                    return;
                }
                const QJsonObject answer = response.textDictionary();
                const auto reds = RedPacketModel::redPacketsOfAnswer(answer);
                // Types are read only when the vouchers were. Every page, not only a refresh,
                // needs a readable "redTypes" list, or it fails as a whole.
                const auto types = reds ? RedTypeModel::typesOfAnswer(answer) : std::nullopt;
                if (!types) {
                    reply.failed();
                    return;
                }
                // Only the newest refresh rebuilds the type list; the chosen
                // row and the button's title stay as they are.
                if (refresh && serial == m_tableView->serial()) {
                    // Row 0 is a default RedTypeModel titled "全部" with type 0, so the server's
                    // first type sits at row 1 and each list position is one past the server's
                    // order.
                    m_redTypes.clear();
                    RedTypeModel all;
                    all.name = QStringLiteral("全部");
                    m_redTypes.append(all);
                    m_redTypes.append(*types);
                }
                QVariantList rows;
                // Rows are stored as QVariant-wrapped models; the text function reads them back
                // with value<RedPacketModel>.
                for (const RedPacketModel &red : *reds)
                    rows.append(QVariant::fromValue(red));
                reply.rows(rows);
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    connect(m_tableView, &PagedList::rowClicked, this, &RedPacketViewController::openDetails);
    // Only a refresh commits the chosen type and order. A failed refresh leaves the applied pair
    // alone, so load-more keeps asking with the filter of the rows shown.
    connect(m_tableView, &PagedList::pageApplied, this, [this](int, bool refresh, int) {
        if (!refresh)
            return;
        m_appliedType = m_redPacketType;
        m_appliedOrder = m_redPacketOrder;
    });
    connect(m_tableView, &PagedList::requestFailed, this, &RedPacketViewController::refreshFailed);
}

void RedPacketViewController::refreshFailed(bool refresh)
{
    // Nothing needs undoing after a failed load-more, or when the failed refresh asked with the
    // choice already shown.
    if (!refresh || (m_redPacketType == m_appliedType && m_redPacketOrder == m_appliedOrder))
        return;
    // The rows shown are still those of the earlier choice: the buttons say so
    // again, and the next page continues them.
    m_redPacketType = m_appliedType;
    m_redPacketOrder = m_appliedOrder;
    // The applied row may lie past the end of m_redTypes, for instance before any refresh
    // succeeded, so the title falls back to "全部" then.
    m_btnAll->setTitle(m_appliedType < m_redTypes.size() ? m_redTypes.at(m_appliedType).name : QStringLiteral("全部"));
    // QStringList::value gives an empty title for an index outside the two orders.
    m_btnDefaultSort->setTitle(orders().value(m_appliedOrder));
}

JYWCoverView *RedPacketViewController::coverView()
{
    // Built hidden on first use; a tap on its dimmed area closes whichever list is open.
    if (!m_cover) {
        m_cover = new JYWCoverView(this);
        m_cover->setObjectName(QStringLiteral("cover"));
        m_cover->setDimColor(Palette::sheetDim);
        m_cover->hide();
        connect(m_cover, &JYWCoverView::tapped, this, &RedPacketViewController::closeOpenList);
        layoutCover();
    }
    return m_cover;
}

void RedPacketViewController::layoutCover()
{
    // resizeEvent may come before any list has opened and the cover exists.
    if (!m_cover)
        return;
    // Under the filter buttons, over the list and the bottom band.
    const int top = m_filterBar ? m_filterBar->height() : 0;
    // qMax keeps the height at zero when the screen is shorter than the filter bar.
    m_cover->setGeometry(0, top, width(), qMax(0, height() - top));
}

void RedPacketViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutCover();
}

void RedPacketViewController::btn_AllClick()
{
    // The other list open: this tap only closes it.
    if (m_btnDefaultSort->isSelected()) {
        // At this point m_btnAll is not selected, so the other handler goes on to toggleList and
        // closes its own list. One tap therefore closes the open list rather than switching to
        // this one.
        btn_DefaultSortClick();
        return;
    }
    toggleList(m_btnAll, true);
}

void RedPacketViewController::btn_DefaultSortClick()
{
    if (m_btnAll->isSelected()) {
        // Mirror of btn_AllClick: a tap here while the type list is open only closes that list.
        btn_AllClick();
        return;
    }
    toggleList(m_btnDefaultSort, false);
}

void RedPacketViewController::toggleList(TopButton *button, bool left)
{
    if (left) {
        // Drops the other side's list so that at most one list hangs on the cover.
        removeList(m_rightDropView);
        m_rightDropView = nullptr;
    } else {
        removeList(m_leftDropView);
        m_leftDropView = nullptr;
    }
    // The selection is flipped first; the branch below reads it to decide between opening and
    // closing.
    button->setSelected(!button->isSelected());
    button->turnArrow();
    JYWCoverView *cover = coverView();
    if (button->isSelected()) {
        // A new list each time one opens.
        if (left) {
            auto *list = new LeftDropView(cover);
            list->setLeftDropdelegate(this);
            list->setLeftItems(m_redTypes);
            list->show();
            m_leftDropView = list;
        } else {
            auto *list = new RightDropView(cover);
            list->setRightDropdelegate(this);
            list->setRightItems(orders());
            list->show();
            m_rightDropView = list;
        }
        layoutCover();
        // JYWCoverView::show() is the window-wide cover; this one is only made visible.
        cover->setVisible(true);
        // The cover is a child of the screen outside its layout, so raising it puts it above the
        // list and the bottom band.
        cover->raise();
    } else {
        if (left) {
            // Closing removes this button's own list and hides the cover.
            removeList(m_leftDropView);
            m_leftDropView = nullptr;
        } else {
            removeList(m_rightDropView);
            m_rightDropView = nullptr;
        }
        cover->hide();
    }
}

void RedPacketViewController::removeList(QWidget *list)
{
    if (!list)
        return;
    list->hide();
    // Uses deleteLater rather than delete, because the list may be the sender of the tap being
    // handled. The QPointer members clear by themselves once it is destroyed.
    list->deleteLater();
}

void RedPacketViewController::closeOpenList()
{
    // At most one button is selected, since each handler closes the other first; calling the
    // selected button's handler flips it back off.
    if (m_btnAll->isSelected())
        btn_AllClick();
    else if (m_btnDefaultSort->isSelected())
        btn_DefaultSortClick();
}

void RedPacketViewController::didSelectedLeftDropCell(qint64 index)
{
    // An index outside the rows given to the list changes nothing and leaves the list open.
    if (index < 0 || index >= m_redTypes.size())
        return;
    m_redPacketType = index;
    m_btnAll->setTitle(m_redTypes.at(index).name);
    // m_redPacketType is set before the refresh, so its request asks with the new type.
    m_tableView->beginRefreshing();
    closeOpenList();
}

void RedPacketViewController::didSelectedRightDropCell(qint64 index)
{
    const QStringList items = orders();
    if (index < 0 || index >= items.size())
        return;
    m_redPacketOrder = index;
    m_btnDefaultSort->setTitle(items.at(index));
    m_tableView->beginRefreshing();
    closeOpenList();
}

void RedPacketViewController::btn_PastDueClick()
{
    // Opens the expired-voucher screen by its registered class name.
    CommonHelp::pushRegistered(this, CommonHelp::kClassNames, CreditScreens::kPastDueViewController);
}

void RedPacketViewController::openDetails(int row)
{
    // A row outside the rows held opens nothing.
    if (row < 0 || row >= m_tableView->rowCount())
        return;
    CommonHelp::pushRegistered<DetailsViewController>(
        this, CommonHelp::kClassNames, CreditScreens::kDetailsViewController,
        [&](DetailsViewController *details) { details->setRedPacketModel(m_tableView->rowAt<RedPacketModel>(row)); });
}

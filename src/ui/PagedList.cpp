/*
 * Shows a paged list of records fetched through a request function the caller supplies, with
 * pull-to-refresh and load-more. PagedListModel holds the rows and, when a maker is set, builds
 * each record from its arrived value only when that row is first read. send numbers each request
 * and hands the request function a Reply. The Reply's rows() or failed() comes back to answer(),
 * which drops any answer but the newest, fills the model and moves the header and footer states.
 * Mouse drags and wheel events on the viewport drive those states, and updateChrome and
 * updateStateViews keep the labels and the empty or failed view in step.
 */
#include "ui/PagedList.h"

#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ScrollFeel.h"
#include "ui/ScrollIndicator.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// How tall the header and footer bars are while they show.
constexpr int barHeight = 44;
// The wheel's angle for one notch.
constexpr int wheelNotchAngle = 120;
// A wheel pull short of a refresh (a touchpad's small steps) is forgotten
// when no more of it comes for this long.
constexpr int wheelPullSettleMs = 400;

// Puts the view in the slot, in the parent, instead of the one there (which
// goes); false when it is there already.
bool takeInto(QPointer<QWidget> &slot, QWidget *view, QWidget *parent)
{
    // Passing the widget that is already in the slot, or null into an empty slot, does nothing, so
    // setting the same view again never deletes it.
    if (slot == view)
        return false;
    // The replaced view is destroyed, not handed back, so callers must not keep using it.
    delete slot;
    slot = view;
    if (view)
        view->setParent(parent);
    return true;
}

// The rows' view, with room for the list's header and footer views: they are
// children of the viewport that scroll with the rows, the header above the
// first row and the footer below the last, as a table's header and footer
// views do. The rows are laid out as QListView lays them out, moved down by
// the header's height.
class RowsView : public QListView
{
public:
    using QListView::QListView;

    QPointer<QWidget> header;
    QPointer<QWidget> footer;

    static int heightOf(const QWidget *view)
    {
        // The size hint is clamped between the minimum and maximum heights, so a fixed-height view
        // reports its fixed height and a missing view reports 0.
        return view ? qBound(view->minimumHeight(), view->sizeHint().height(), view->maximumHeight()) : 0;
    }
    // Where the header's bottom stands in the viewport now (0 without one).
    int headerBottom() const { return qMax(0, heightOf(header) - verticalScrollBar()->value()); }

    void placeExtras()
    {
        // The header sits at minus the scroll value, so it scrolls away with the rows, and the
        // footer starts right after the header and rows; with a header of 100, rows of 600 and a
        // scroll of 150, the header is at y -50 and the footer at y 550.
        const int value = verticalScrollBar()->value();
        const int width = viewport()->width();
        if (header)
            header->setGeometry(0, -value, width, heightOf(header));
        if (footer)
            footer->setGeometry(0, heightOf(header) + contentsSize().height() - value, width, heightOf(footer));
    }

protected:
    // Lowering the offset by the header's height shifts every row down by that much, which leaves
    // the header's band free at the top of the content.
    int verticalOffset() const override { return QListView::verticalOffset() - heightOf(header); }

    void updateGeometries() override
    {
        QListView::updateGeometries();
        const int extra = heightOf(header) + heightOf(footer);
        if (extra > 0) {
            QScrollBar *bar = verticalScrollBar();
            // QListView sizes the range for the rows alone, and this widens it by the header and
            // footer; with rows of 600, a header of 100, a footer of 50 and a viewport of 500, the
            // range becomes 0..250.
            bar->setRange(0, qMax(0, contentsSize().height() + extra - viewport()->height()));
        }
        placeExtras();
    }

    void scrollContentsBy(int dx, int dy) override
    {
        QListView::scrollContentsBy(dx, dy);
        // After each scroll, the extras are placed again from the bar's new value, whatever the
        // base class moved.
        placeExtras();
    }
};

} // namespace

// ---------------------------------------------------------------- model

PagedListModel::PagedListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_records.size())
        return {};
    if (role == RowRole)
        return row(index.row());
    // Display text comes only from m_text, applied to the made record; without m_text a delegate
    // has to read RowRole.
    if (role == Qt::DisplayRole && m_text)
        return m_text(row(index.row()));
    return {};
}

QVariant PagedListModel::row(int index) const
{
    if (index < 0 || index >= m_records.size())
        return {};
    // On the first read of a waiting row, the maker builds the record and the raw value is
    // dropped, so the maker runs at most once per row; calls after that just return the stored
    // record.
    if (index < qsizetype(m_toMake.size()) && m_toMake[size_t(index)]) {
        m_toMake[size_t(index)] = false;
        m_records[index] = m_maker(m_arrived.at(index));
        m_arrived[index] = QVariant();
        ++m_made;
    }
    return m_records.at(index);
}

const QVariantList &PagedListModel::rows() const
{
    // Every row still waiting is made before the whole list is handed out; the loop stops as soon
    // as m_made reaches the number of flags.
    for (int i = 0; m_made < qsizetype(m_toMake.size()) && i < m_records.size(); ++i)
        row(i);
    return m_records;
}

void PagedListModel::setRows(QVariantList rows)
{
    beginResetModel();
    m_made = 0;
    // With a maker, the raw rows are kept aside and every record starts empty with its flag set;
    // without one, the values themselves are the records.
    if (m_maker) {
        m_records = QVariantList(rows.size());
        m_toMake.assign(size_t(rows.size()), true);
        m_arrived = std::move(rows);
    } else {
        m_records = std::move(rows);
        m_arrived.clear();
        m_toMake.clear();
    }
    endResetModel();
}

void PagedListModel::appendRows(const QVariantList &rows)
{
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(m_records.size());
    // For example, 20 rows plus 10 arriving inserts rows 20 to 29.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    if (m_maker) {
        // The raw list and the flags may be shorter than the records (for example, after rows were
        // set with no maker), so both are brought to the old count before the new entries; padded
        // old rows are flagged false and never made.
        m_arrived.resize(first);
        m_arrived.append(rows);
        m_records.resize(first + rows.size());
        m_toMake.resize(size_t(first), false);
        m_toMake.resize(size_t(first + rows.size()), true);
    } else {
        m_records.append(rows);
    }
    endInsertRows();
}

void PagedListModel::replaceRow(int index, const QVariant &row)
{
    if (index < 0 || index >= m_records.size())
        return;
    // A row replaced before it was ever made counts as made and loses its raw value, so a later
    // read never overwrites the new value with the maker's result.
    if (index < qsizetype(m_toMake.size()) && m_toMake[size_t(index)]) {
        m_toMake[size_t(index)] = false;
        m_arrived[index] = QVariant();
        ++m_made;
    }
    m_records[index] = row;
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at);
}

void PagedListModel::changeRows(const std::function<std::optional<QVariant>(const QVariant &record)> &change)
{
    for (int i = 0; i < m_records.size(); ++i) {
        // change sees the made record; returning nullopt leaves the row alone, while any value
        // replaces it and emits dataChanged for that one row.
        if (std::optional<QVariant> changed = change(row(i)))
            replaceRow(i, *changed);
    }
}

// ---------------------------------------------------------------- reply

void PagedList::Reply::rows(const QVariantList &rows) const
{
    // The state is shared by every copy of a Reply: the first rows() or failed() answers, later
    // calls on any copy are ignored, and nothing is delivered once the list pointer is empty.
    if (!m_state || m_state->done)
        return;
    m_state->done = true;
    if (m_state->list)
        m_state->list->answer(m_state->serial, true, rows);
}

void PagedList::Reply::failed() const
{
    if (!m_state || m_state->done)
        return;
    m_state->done = true;
    if (m_state->list)
        m_state->list->answer(m_state->serial, false, {});
}

// ---------------------------------------------------------------- list

PagedList::PagedList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PagedList"));
    m_model = new PagedListModel(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_headerLabel = new QLabel(this);
    m_headerLabel->setObjectName(QStringLiteral("pagedListHeader"));
    m_headerLabel->setAlignment(Qt::AlignCenter);
    m_headerLabel->setTextFormat(Qt::PlainText);
    m_headerLabel->setFixedHeight(barHeight);
    m_headerLabel->hide();
    layout->addWidget(m_headerLabel);

    m_view = new RowsView(this);
    m_view->setObjectName(QStringLiteral("pagedListView"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollIndicator::attach(m_view);
    ScrollFeel::setWheelStep(m_view);
    m_view->setFocusPolicy(Qt::NoFocus);
    // Mouse and wheel events on the viewport pass through eventFilter first, which turns them into
    // pull-to-refresh and load-more.
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);

    m_footerLabel = new QLabel(this);
    m_footerLabel->setObjectName(QStringLiteral("pagedListFooter"));
    m_footerLabel->setAlignment(Qt::AlignCenter);
    m_footerLabel->setTextFormat(Qt::PlainText);
    m_footerLabel->setFixedHeight(barHeight);
    m_footerLabel->hide();
    layout->addWidget(m_footerLabel);

    const QString textColour = QStringLiteral("color:%1;font-size:%2px;").arg(Palette::css(Palette::textLight)).arg(Metrics::captionFontSize);
    m_headerLabel->setStyleSheet(textColour);
    m_footerLabel->setStyleSheet(textColour);

    connect(m_view, &QListView::clicked, this, [this](const QModelIndex &index) { emit rowClicked(index.row()); });
    // Reaching the bottom by any scroll, including the bar or the keyboard, asks for the next
    // page.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMoreAtEnd(); });
    updateChrome();
}

PagedList::~PagedList() = default;

void PagedList::setItemDelegate(QAbstractItemDelegate *delegate)
{
    m_view->setItemDelegate(delegate);
}

void PagedList::setUniformRowHeights(bool uniform)
{
    m_view->setUniformItemSizes(uniform);
}

void PagedList::setBackgroundColor(const QColor &colour)
{
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    m_view->setPalette(palette);
    // Without auto-fill on the viewport and the widget itself, the new colour would not paint
    // behind the rows or around them.
    m_view->viewport()->setAutoFillBackground(true);
    setAutoFillBackground(true);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, colour);
    setPalette(own);
}

void PagedList::setContentInsets(int top, int bottom)
{
    m_insetTop = qMax(0, top);
    m_insetBottom = qMax(0, bottom);
    // The insets become layout margins and also shift the area given to the empty and failed
    // views.
    layout()->setContentsMargins(0, m_insetTop, 0, m_insetBottom);
    updateStateViews();
}

void PagedList::setTableHeaderView(QWidget *view)
{
    // m_view is created as a RowsView in the constructor, and these casts rely on that.
    adoptTableView(static_cast<RowsView *>(m_view)->header, view);
}

void PagedList::setTableFooterView(QWidget *view)
{
    adoptTableView(static_cast<RowsView *>(m_view)->footer, view);
}

QWidget *PagedList::tableHeaderView() const
{
    return static_cast<RowsView *>(m_view)->header;
}

QWidget *PagedList::tableFooterView() const
{
    return static_cast<RowsView *>(m_view)->footer;
}

void PagedList::adoptTableView(QPointer<QWidget> &slot, QWidget *view)
{
    if (!takeInto(slot, view, m_view->viewport()))
        return;
    if (view)
        view->show();
    // doItemsLayout runs updateGeometries again, so the rows shift and the scroll range grows by
    // the new header or footer height.
    m_view->doItemsLayout();
    updateStateViews();
}

void PagedList::setEmptyView(QWidget *view)
{
    adoptStateView(m_emptyView, view);
}

void PagedList::setFailedView(QWidget *view)
{
    adoptStateView(m_failedView, view);
}

void PagedList::adoptStateView(QPointer<QWidget> &slot, QWidget *view)
{
    if (!takeInto(slot, view, this))
        return;
    // State views start hidden; updateStateViews decides which one, if any, shows.
    if (view)
        view->hide();
    updateStateViews();
}

int PagedList::rowCount() const
{
    return m_model->rowCount();
}

QVariant PagedList::row(int index) const
{
    return m_model->row(index);
}

void PagedList::beginRefreshing()
{
    send(true);
}

void PagedList::refreshThen(std::function<void(bool read)> done)
{
    // Both connections are shared by the two lambdas, so whichever refresh outcome comes first
    // cuts both and done runs once; the outcomes of load-more requests are ignored.
    auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
    auto end = [connections, done = std::move(done)](bool read) {
        QObject::disconnect(connections->first);
        QObject::disconnect(connections->second);
        if (done)
            done(read);
    };
    connections->first = connect(this, &PagedList::pageApplied, this, [end](int, bool refresh, int) {
        if (refresh)
            end(true);
    });
    connections->second = connect(this, &PagedList::requestFailed, this, [end](bool refresh) {
        if (refresh)
            end(false);
    });
    beginRefreshing();
}

bool PagedList::loadMore()
{
    // Refused while either control is running, after NoMoreData, with no rows, or while m_page is
    // below 1.
    if (m_header == HeaderState::Refreshing || m_footer == FooterState::Refreshing
        || m_footer == FooterState::NoMoreData || rowCount() == 0 || m_page < 1)
        return false;
    send(false);
    return true;
}

bool PagedList::loadNextPage()
{
    // Unlike loadMore, this still sends with no rows or after NoMoreData; only a running request
    // or an m_page below 1 stops it.
    if (m_header == HeaderState::Refreshing || m_footer == FooterState::Refreshing || m_page < 1)
        return false;
    send(false);
    return true;
}

void PagedList::send(bool refresh)
{
    // With neither request function set, nothing is sent and no state moves.
    if (!m_request && !m_cursorRequest)
        return;
    // answer() checks this serial with isCurrent and drops any answer that fails the check.
    const quint64 serial = m_serial.next();
    m_pendingRefresh = refresh;
    if (refresh) {
        forgetWheelPull();
        setHeaderState(HeaderState::Refreshing);
        // A refresh supersedes a running load-more; its footer goes back to
        // ready (or hidden) until the refresh's answer decides.
        if (m_footer == FooterState::Refreshing)
            setFooterState(rowCount() == 0 ? FooterState::Hidden : FooterState::Idle);
    } else {
        setFooterState(FooterState::Refreshing);
    }
    updateStateViews();
    // A refresh always asks for page 1, and a load-more asks for m_page, the page after the last
    // one applied.
    const int page = refresh ? 1 : m_page;
    Reply reply;
    reply.m_state = std::make_shared<Reply::State>();
    reply.m_state->list = this;
    reply.m_state->serial = serial;
    // The signal goes out before the request function runs, so even an answer given synchronously
    // arrives after it.
    emit requestSent(page, refresh, serial);
    // In cursor mode a refresh passes a null cursor, and a load-more passes the cursor read from
    // the last row.
    if (m_cursorRequest)
        m_cursorRequest(refresh ? QVariant() : m_cursor, m_count, reply);
    else
        m_request(page, m_count, reply);
}

void PagedList::answer(quint64 serial, bool ok, const QVariantList &rows)
{
    if (!m_serial.isCurrent(serial)) {
        emit answerDropped(serial);
        return;
    }
    // m_pendingRefresh was set by the latest send, the only one whose answer reaches this point.
    const bool refresh = m_pendingRefresh;
    // The newest request is answered: no control keeps running.
    setHeaderState(HeaderState::Idle);
    m_failed = !ok;
    if (!ok) {
        // After a failure, a running or hidden footer settles back to Idle, or to Hidden with no
        // rows; an Idle or NoMoreData footer over existing rows keeps its state.
        if (m_footer == FooterState::Refreshing || m_footer == FooterState::Hidden || rowCount() == 0)
            setFooterState(rowCount() == 0 ? FooterState::Hidden : FooterState::Idle);
        updateStateViews();
        emit requestFailed(refresh);
        return;
    }
    // For example, an answered refresh applies page 1 and sets m_page to 2; the next load-more
    // asks for page 2 and leaves m_page at 3.
    const int applied = refresh ? 1 : m_page;
    m_page = applied + 1;
    m_loaded = true;
    if (refresh)
        m_model->setRows(rows);
    else
        m_model->appendRows(rows);
    // The cursor is read from the last row's record.
    if (m_cursorOf && (refresh || !rows.isEmpty()))
        m_cursor = rows.isEmpty() ? QVariant() : m_cursorOf(m_model->row(rowCount() - 1));
    if (rowCount() == 0)
        setFooterState(FooterState::Hidden);
    else if (refresh || m_shortPageEnds ? rows.size() < m_count : rows.isEmpty())
        setFooterState(FooterState::NoMoreData);
    else
        setFooterState(FooterState::Idle);
    updateStateViews();
    emit pageApplied(applied, refresh, static_cast<int>(rows.size()));
}

void PagedList::setHeaderState(HeaderState state)
{
    // The setters refresh the labels and emit only on a real change.
    if (m_header == state)
        return;
    m_header = state;
    updateChrome();
    emit headerStateChanged(state);
}

void PagedList::setFooterState(FooterState state)
{
    if (m_footer == state)
        return;
    m_footer = state;
    updateChrome();
    emit footerStateChanged(state);
}

QString PagedList::headerText() const
{
    switch (m_header) {
    case HeaderState::Idle:
        return QStringLiteral("下拉可以刷新");
    case HeaderState::Pulling:
        return QStringLiteral("松开立即刷新");
    case HeaderState::Refreshing:
        return QStringLiteral("正在刷新数据中...");
    }
    return {};
}

QString PagedList::footerText() const
{
    switch (m_footer) {
    case FooterState::Idle:
        return QStringLiteral("上拉加载更多");
    case FooterState::Refreshing:
        return QStringLiteral("正在加载更多的数据...");
    case FooterState::NoMoreData:
        return m_noMoreDataText.isEmpty() ? QStringLiteral("已经全部加载完毕") : m_noMoreDataText;
    case FooterState::Hidden:
        return {};
    }
    return {};
}

void PagedList::setNoMoreDataText(const QString &text)
{
    m_noMoreDataText = text;
    updateChrome();
}

void PagedList::updateChrome()
{
    m_headerLabel->setText(headerText());
    // The header shows for any state but Idle, and also in Idle while a wheel pull is building.
    m_headerLabel->setVisible(m_header != HeaderState::Idle || m_wheelPull > 0);
    m_footerLabel->setText(footerText());
    // With m_hidesFooterAtEnd set, the end-of-list footer disappears instead of showing its text.
    m_footerLabel->setVisible(m_footer != FooterState::Hidden
                              && !(m_hidesFooterAtEnd && m_footer == FooterState::NoMoreData));
}

void PagedList::forgetWheelPull()
{
    // The settle timer is stopped even when no pull is left, so it cannot fire later.
    if (m_wheelSettle)
        m_wheelSettle->stop();
    if (m_wheelPull == 0)
        return;
    m_wheelPull = 0;
    updateChrome();
}

void PagedList::setHidesFooterAtEnd(bool hides)
{
    m_hidesFooterAtEnd = hides;
    updateChrome();
}

bool PagedList::isFooterShown() const
{
    return !m_footerLabel->isHidden();
}

void PagedList::updateStateViews()
{
    // Over a list without rows: nothing while it is being refreshed (the
    // header says so), the failed state after a failed answer (the empty
    // state when there is none), the empty state after an accepted one.
    QWidget *shown = nullptr;
    // A state view shows only over an empty list that is not refreshing, and only after at least
    // one answer or a failure.
    if (rowCount() == 0 && m_header != HeaderState::Refreshing) {
        if (m_failed)
            shown = m_failedView ? m_failedView : m_emptyView;
        else if (m_loaded)
            shown = m_emptyView;
    }
    // Below the header view where there is one: it stays in sight.
    const int top = m_insetTop + static_cast<const RowsView *>(m_view)->headerBottom();
    const QRect area(0, top, width(), qMax(0, height() - top - m_insetBottom));
    for (QWidget *view : {m_emptyView.data(), m_failedView.data()}) {
        if (!view)
            continue;
        view->setGeometry(area);
        view->setVisible(view == shown);
    }
    if (shown)
        shown->raise();
}

void PagedList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateStateViews();
}

bool PagedList::atTop() const
{
    return m_view->verticalScrollBar()->value() <= m_view->verticalScrollBar()->minimum();
}

void PagedList::maybeLoadMoreAtEnd()
{
    const QScrollBar *bar = m_view->verticalScrollBar();
    // A list that fits in view (maximum 0) never loads more from here.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        loadMore();
}

bool PagedList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A new left press starts a drag with no pull and no distance moved.
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_lastY = qRound(mouse->position().y());
            m_pull = 0;
            m_moved = 0;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragging)
            break;
        const int y = qRound(mouse->position().y());
        const int delta = y - m_lastY;
        m_lastY = y;
        m_moved += qAbs(delta);
        QScrollBar *bar = m_view->verticalScrollBar();
        if (delta > 0) {
            // Dragging down at the top grows the pull instead of scrolling, and the header reads
            // Pulling once the pull reaches pullThreshold; during a refresh the drag just scrolls.
            if (atTop() && m_header != HeaderState::Refreshing) {
                m_pull += delta;
                setHeaderState(m_pull >= pullThreshold ? HeaderState::Pulling : HeaderState::Idle);
            } else {
                // Anywhere else the rows follow the finger: moving down lowers the scroll value.
                bar->setValue(bar->value() - delta);
            }
        } else if (delta < 0) {
            // Moving back up first uses up the pull, and the header falls to Idle once the pull
            // drops below the threshold.
            if (m_pull > 0) {
                m_pull = qMax(0, m_pull + delta);
                if (m_header == HeaderState::Pulling && m_pull < pullThreshold)
                    setHeaderState(HeaderState::Idle);
            } else {
                // Dragging the rows up scrolls them, as a finger would; at
                // the end it asks for the next page.
                const bool wasAtEnd = bar->value() >= bar->maximum();
                bar->setValue(bar->value() - delta);
                if (wasAtEnd)
                    loadMore();
            }
        }
        // The viewport never sees the move, so QListView does none of its own drag handling.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            break;
        m_dragging = false;
        // A refresh starts only if the header reads Pulling at release.
        const bool pulled = m_header == HeaderState::Pulling;
        m_pull = 0;
        if (pulled)
            beginRefreshing();
        // A drag is not a tap on a row.
        if (pulled || m_moved > ScrollFeel::dragSlop)
            return true;
        break;
    }
    case QEvent::Wheel: {
        // A wheel has nothing to let go of: a notch up at the top refreshes
        // at once, and a shorter pull (a touchpad's) shows "下拉可以刷新"
        // until it reaches the notch or is forgotten a moment later. Never
        // "松开立即刷新", which would wait for a release that never comes.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int dy = wheel->angleDelta().y();
        // What a touchpad goes on scrolling after the fingers left pulls nothing.
        const bool momentum = wheel->phase() == Qt::ScrollMomentum;
        if (dy > 0 && atTop() && m_header != HeaderState::Refreshing && !momentum) {
            // One notch (120) adds exactly pullThreshold and refreshes at once, a 30 step adds a
            // quarter of it, and the smallest step still adds 1.
            m_wheelPull += qMax(1, dy * pullThreshold / wheelNotchAngle);
            if (m_wheelPull >= pullThreshold) {
                forgetWheelPull();
                beginRefreshing();
            } else {
                updateChrome();
                if (m_wheelSettle)
                    m_wheelSettle->stop();
                // Each further step restarts the timer, so a short pull is forgotten 400 ms after
                // its last step.
                m_wheelSettle = TimeHelp::after(wheelPullSettleMs, this, [this] { forgetWheelPull(); });
            }
            return true;
        }
        // Any other wheel step, including scrolling down or momentum, drops a pull that was
        // building.
        forgetWheelPull();
        if (dy < 0) {
            const QScrollBar *bar = m_view->verticalScrollBar();
            // A wheel step down while the list is already at its end asks for the next page.
            if (bar->value() >= bar->maximum())
                loadMore();
        }
        break;
    }
    default:
        break;
    }
    // Everything not consumed above still reaches the viewport.
    return QWidget::eventFilter(watched, event);
}

#pragma once

// PagedList: the one long list of the app, loaded page by page from a server.
//
// Underneath it is Qt model/view: a QListView over a PagedListModel whose
// rows are QVariants holding the screen's row records (any copyable type,
// e.g. a Q_GADGET record), painted by a delegate that the screen plugs in.
// Only visible rows are painted, so tens of thousands of rows stay smooth.
//
// What the screen gives:
//   - a request function: send page `page` of `count` rows and call the
//     given Reply once with the rows (Reply::rows) or with a failure
//     (Reply::failed). Send the request with the screen as context object.
//   - a delegate (QAbstractItemDelegate) that paints one row; it reads the
//     row through index.data(PagedListModel::RowRole).value<T>().
//   - optionally an empty-state widget (e.g. a NoInfoView), shown over the
//     list whenever an accepted answer leaves no rows, and a failed-state
//     widget (NoInfoView::failedViewOn) with a way to ask again, shown
//     instead when the newest answer failed and no row is shown. Without a
//     failed-state widget a failed first page shows the empty state: the
//     list is never a blank.
//   - optionally a record maker (PagedListModel::setRecordMaker): the rows
//     then arrive as the answer holds them (e.g. one JSON object each) and
//     each becomes the screen's record only when it is first painted or
//     asked for, so a long page costs its parse, not a record per row.
//
// What the list does:
//   - refresh: page 1 replaces the rows. Started by dragging the rows down
//     past the top and letting go, by a notch of the wheel up at the top (a
//     touchpad's shorter pull shows "下拉可以刷新" and is forgotten a moment
//     after it stops), or by beginRefreshing(). A notch of the wheel moves
//     the rows by ScrollFeel's notch, not by rows.
//   - load more: the next page is appended. Started when the rows are
//     scrolled to their end, or by loadMore(). Never while a refresh runs,
//     never in the no-more-data state, never on an empty list.
//   - the page counter: the number of the next page to ask for; 2 after the
//     first page arrived, n + 1 after page n. A failed or dropped request
//     leaves it as it was (a failed refresh does not lose the merchant's
//     place: a later load-more goes on where it stopped).
//   - cursor paging (setCursorRequest, for servers that page by "the rows
//     after this one"): a refresh asks without a cursor, a load-more with
//     the cursor of the last row received. An accepted refresh sets it from
//     its last row (none for an empty page), a load-more page that holds
//     rows moves it to its last row, an empty one leaves it; a failed or
//     dropped request leaves it as it was, like the page counter.
//   - request identity: every request gets a serial number; an answer is
//     applied only when it belongs to the newest request, so a late answer
//     never overwrites a newer one. A refresh supersedes a running
//     load-more; the newest answer ends whichever control was running.
//   - header states: Idle, Pulling (dragged far enough: release to refresh),
//     Refreshing. Footer states: Idle (ready to load), Refreshing,
//     NoMoreData, Hidden. After a refresh a page shorter than `count` shows
//     NoMoreData; after a load-more only an empty page does. The footer is
//     hidden while the list is empty.
//   - a failed answer keeps the rows, the page counter and the no-more-data
//     state as they were; it only ends the running control (and, on a list
//     without rows, shows the failed state).
//   - while a refresh of a list without rows runs, neither state shows: the
//     header says the list is being refreshed.
//
//   auto *list = new PagedList(this);
//   list->setRequest([this](int page, int count, PagedList::Reply reply) {
//       JYWNetworkingHelp::opiMerchantsExecuteUrl(this, "x/list", params(page, count),
//           [reply](const JYWResponse &r) { reply.rows(parse(r)); },
//           [reply](const JYWResponse &) { reply.failed(); });
//   });
//   list->setItemDelegate(new MyRowDelegate(list));
//   list->setEmptyView(NoInfoView::viewFromXibWithNoDataType(1));
//   list->beginRefreshing();
//
// Tests drive it without gestures: beginRefreshing(), loadMore(),
// headerState(), footerState(), page(), rowCount(), and the signals below.

#include "util/RequestSerial.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CountdownTicker;
class QAbstractItemDelegate;
class QLabel;
class QListView;
class QModelIndex;

// The rows of a paged list: one QVariant per row.
class PagedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { RowRole = Qt::UserRole + 1 };
    // Turns a row as it arrived into the record the delegate and the screen read.
    using RecordMaker = std::function<QVariant(const QVariant &arrived)>;

    explicit PagedListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // RowRole answers the row; Qt::DisplayRole the row's text when a text
    // function is set (for accessibility and tests), else nothing.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setTextFunction(std::function<QString(const QVariant &)> text) { m_text = std::move(text); }
    // Rows set or appended from now on are kept as they arrived and made
    // into records one by one, when first asked for (painted, read through
    // row() or rows()). Set before the first rows.
    void setRecordMaker(RecordMaker maker) { m_maker = std::move(maker); }

    // Every row's record (all of them made, when a maker is set).
    const QVariantList &rows() const;
    // The row's record; an invalid QVariant outside the rows.
    QVariant row(int index) const;
    void setRows(QVariantList rows);
    void appendRows(const QVariantList &rows);
    // Replaces one row's record in place (e.g. after its detail changed it).
    void replaceRow(int index, const QVariant &row);
    // Replaces in place every record for which `change` gives a new one (a
    // step changed what it shows since it was read); the others stay.
    void changeRows(const std::function<std::optional<QVariant>(const QVariant &record)> &change);
    // How many rows are still kept as they arrived, not yet made into records.
    qsizetype recordsToMake() const { return qsizetype(m_toMake.size()) - m_made; }

private:
    // The records, one a row; with a maker, an invalid QVariant until made
    // from the row as it arrived (m_arrived, released once made).
    mutable QVariantList m_records;
    mutable QVariantList m_arrived;
    // Per row: still to be made from m_arrived (empty without a maker).
    mutable std::vector<bool> m_toMake;
    mutable qsizetype m_made = 0;
    RecordMaker m_maker;
    std::function<QString(const QVariant &)> m_text;
};

class PagedList : public QWidget
{
    Q_OBJECT
public:
    enum class HeaderState { Idle, Pulling, Refreshing };
    Q_ENUM(HeaderState)
    enum class FooterState { Idle, Refreshing, NoMoreData, Hidden };
    Q_ENUM(FooterState)

    // The one answer of one request. Copies share their state: the first
    // call of rows() or failed() counts, later calls are ignored (the status
    // rules may run both the failure and the success callback of a request).
    class Reply
    {
    public:
        void rows(const QVariantList &rows) const;
        void failed() const;

    private:
        friend class PagedList;
        struct State
        {
            QPointer<PagedList> list;
            quint64 serial = 0;
            bool done = false;
        };
        std::shared_ptr<State> m_state;
    };
    using Request = std::function<void(int page, int count, Reply reply)>;
    // A null cursor asks for the first rows (a refresh).
    using CursorRequest = std::function<void(const QVariant &cursor, int count, Reply reply)>;
    using CursorOf = std::function<QVariant(const QVariant &row)>;

    explicit PagedList(QWidget *parent = nullptr);
    ~PagedList() override;

    void setRequest(Request request)
    {
        m_request = std::move(request);
        m_cursorRequest = {};
    }
    // Pages by cursor instead of by page number; cursorOf gives a row's cursor
    // (e.g. its id). Replaces any page request.
    void setCursorRequest(CursorOf cursorOf, CursorRequest request)
    {
        m_cursorOf = std::move(cursorOf);
        m_cursorRequest = std::move(request);
        m_request = {};
    }
    // The cursor the next load-more sends (null before the first rows).
    QVariant cursor() const { return m_cursor; }
    // Rows per page (10 unless set).
    void setPageSize(int count) { m_count = qMax(1, count); }
    int pageSize() const { return m_count; }

    // Lists whose server sends a short page only at the end: a load-more
    // page shorter than the page size ends the list too (otherwise only an
    // empty one does).
    void setShortPageEndsList(bool ends) { m_shortPageEnds = ends; }
    // Lists that show no footer once everything is loaded: the no-more-data
    // state is kept but its bar is hidden.
    void setHidesFooterAtEnd(bool hides);
    // Whether the footer bar shows now.
    bool isFooterShown() const;

    // The row painter; the list does not take ownership unless it is its parent.
    // Rows are uniform unless said otherwise (the view asks the delegate's
    // size hint once), which keeps large lists fast.
    void setItemDelegate(QAbstractItemDelegate *delegate);
    void setBackgroundColor(const QColor &colour);
    // Rows are uniform by default (fast for any number of rows); a list
    // whose delegate gives rows of different heights turns this off.
    void setUniformRowHeights(bool uniform);
    // Empty space around the rows (e.g. under a tab strip that overlaps the list).
    void setContentInsets(int top, int bottom);

    // Views that scroll with the rows, as a table's header and footer views:
    // the header above the first row, the footer below the last (a banner,
    // a statement line). The list takes ownership; each keeps its own
    // height (a fixed one, or its size hint) and takes the list's width.
    void setTableHeaderView(QWidget *view);
    void setTableFooterView(QWidget *view);
    QWidget *tableHeaderView() const;
    QWidget *tableFooterView() const;

    // The empty-state view; the list takes ownership and lays it over the
    // rows area (below the header view).
    void setEmptyView(QWidget *view);
    QWidget *emptyView() const { return m_emptyView; }
    // The failed-state view, owned and laid out the same way.
    void setFailedView(QWidget *view);
    QWidget *failedView() const { return m_failedView; }
    // The newest answer failed and no row is shown.
    bool hasFailed() const { return m_failed && rowCount() == 0; }

    PagedListModel *model() const { return m_model; }
    QListView *listView() const { return m_view; }
    int rowCount() const;
    QVariant row(int index) const;
    template <typename T> T rowAt(int index) const { return row(index).template value<T>(); }

    // Starts a refresh (page 1) now, superseding any running request.
    void beginRefreshing();
    // The same, and `done` learns once how it ended: true when rows (or
    // none) were read, false when the read failed. A refresh that a newer
    // request supersedes ends with that one.
    void refreshThen(std::function<void(bool read)> done);
    // Loads the next page when allowed (see above); true when a request was sent.
    bool loadMore();
    // Asks for the page after the last one received now, also when no row is
    // left or the end was reached (a screen that removed its last rows asks
    // what follows them); false while a request runs or before the first answer.
    bool loadNextPage();

    bool isRefreshing() const { return m_header == HeaderState::Refreshing; }
    bool isLoadingMore() const { return m_footer == FooterState::Refreshing; }
    HeaderState headerState() const { return m_header; }
    FooterState footerState() const { return m_footer; }
    // The number of the next page to ask for (0 before the first answer).
    int page() const { return m_page; }
    // The serial number of the newest request (0 before the first).
    quint64 serial() const { return m_serial.current(); }
    // Whether an accepted answer has arrived yet.
    bool hasLoaded() const { return m_loaded; }

    // The text of the header and footer as the user sees them.
    QString headerText() const;
    QString footerText() const;
    // The footer's text once nothing more is to come ("已经全部加载完毕" unless set).
    void setNoMoreDataText(const QString &text);

    // How far the rows must be dragged past the top to refresh; a notch of
    // the wheel pulls this far.
    static constexpr int pullThreshold = 60;

signals:
    void requestSent(int page, bool refresh, quint64 serial);
    // An accepted answer was applied (rows may be empty).
    void pageApplied(int page, bool refresh, int rowsInPage);
    // The newest request failed; rows and page counter stayed.
    void requestFailed(bool refresh);
    // An answer of an older request arrived and was ignored.
    void answerDropped(quint64 serial);
    void rowClicked(int row);
    void headerStateChanged(PagedList::HeaderState state);
    void footerStateChanged(PagedList::FooterState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void send(bool refresh);
    void answer(quint64 serial, bool ok, const QVariantList &rows);
    void setHeaderState(HeaderState state);
    void setFooterState(FooterState state);
    void updateStateViews();
    void adoptStateView(QPointer<QWidget> &slot, QWidget *view);
    void adoptTableView(QPointer<QWidget> &slot, QWidget *view);
    void updateChrome();
    void forgetWheelPull();
    void maybeLoadMoreAtEnd();
    bool atTop() const;

    Request m_request;
    CursorRequest m_cursorRequest;
    CursorOf m_cursorOf;
    QVariant m_cursor;
    QString m_noMoreDataText;
    PagedListModel *m_model = nullptr;
    QListView *m_view = nullptr;
    QLabel *m_headerLabel = nullptr;
    QLabel *m_footerLabel = nullptr;
    QPointer<QWidget> m_emptyView;
    QPointer<QWidget> m_failedView;
    HeaderState m_header = HeaderState::Idle;
    FooterState m_footer = FooterState::Hidden;
    int m_count = 10;
    int m_page = 0;
    RequestSerial m_serial;
    bool m_pendingRefresh = false;
    bool m_loaded = false;
    // The newest answer was a failure.
    bool m_failed = false;
    bool m_shortPageEnds = false;
    bool m_hidesFooterAtEnd = false;
    int m_insetTop = 0;
    int m_insetBottom = 0;
    // Drag and wheel tracking of a pull past the top.
    bool m_dragging = false;
    int m_lastY = 0;
    int m_pull = 0;
    int m_moved = 0;
    int m_wheelPull = 0;
    QPointer<CountdownTicker> m_wheelSettle;
};

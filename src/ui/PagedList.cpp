#include "ui/PagedList.h"

#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ScrollIndicator.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// How tall the header and footer bars are while they show.
constexpr int barHeight = 44;
// One wheel notch (120 units) pulls this far past the top.
constexpr int wheelNotchPull = 30;
// A press that moves further than this is a drag, not a tap.
constexpr int dragSlop = 10;

} // namespace

// ---------------------------------------------------------------- model

PagedListModel::PagedListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    if (role == RowRole)
        return m_rows.at(index.row());
    if (role == Qt::DisplayRole && m_text)
        return m_text(m_rows.at(index.row()));
    return {};
}

void PagedListModel::setRows(QVariantList rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void PagedListModel::appendRows(const QVariantList &rows)
{
    if (rows.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.append(rows);
    endInsertRows();
}

void PagedListModel::replaceRow(int index, const QVariant &row)
{
    if (index < 0 || index >= m_rows.size())
        return;
    m_rows[index] = row;
    const QModelIndex at = this->index(index);
    emit dataChanged(at, at);
}

// ---------------------------------------------------------------- reply

void PagedList::Reply::rows(const QVariantList &rows) const
{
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

    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("pagedListView"));
    m_view->setModel(m_model);
    m_view->setUniformItemSizes(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollIndicator::attach(m_view);
    m_view->setFocusPolicy(Qt::NoFocus);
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
    layout()->setContentsMargins(0, m_insetTop, 0, m_insetBottom);
    updateEmptyView();
}

void PagedList::setEmptyView(QWidget *view)
{
    if (m_emptyView == view)
        return;
    delete m_emptyView;
    m_emptyView = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    updateEmptyView();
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

bool PagedList::loadMore()
{
    if (m_header == HeaderState::Refreshing || m_footer == FooterState::Refreshing
        || m_footer == FooterState::NoMoreData || rowCount() == 0 || m_page < 1)
        return false;
    send(false);
    return true;
}

bool PagedList::loadNextPage()
{
    if (m_header == HeaderState::Refreshing || m_footer == FooterState::Refreshing || m_page < 1)
        return false;
    send(false);
    return true;
}

void PagedList::send(bool refresh)
{
    if (!m_request && !m_cursorRequest)
        return;
    const quint64 serial = m_serial.next();
    m_pendingRefresh = refresh;
    if (refresh) {
        m_wheelPull = 0;
        setHeaderState(HeaderState::Refreshing);
        // A refresh supersedes a running load-more; its footer goes back to
        // ready (or hidden) until the refresh's answer decides.
        if (m_footer == FooterState::Refreshing)
            setFooterState(rowCount() == 0 ? FooterState::Hidden : FooterState::Idle);
    } else {
        setFooterState(FooterState::Refreshing);
    }
    const int page = refresh ? 1 : m_page;
    Reply reply;
    reply.m_state = std::make_shared<Reply::State>();
    reply.m_state->list = this;
    reply.m_state->serial = serial;
    emit requestSent(page, refresh, serial);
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
    const bool refresh = m_pendingRefresh;
    // The newest request is answered: no control keeps running.
    setHeaderState(HeaderState::Idle);
    if (!ok) {
        if (m_footer == FooterState::Refreshing || m_footer == FooterState::Hidden || rowCount() == 0)
            setFooterState(rowCount() == 0 ? FooterState::Hidden : FooterState::Idle);
        emit requestFailed(refresh);
        return;
    }
    const int applied = refresh ? 1 : m_page;
    m_page = applied + 1;
    m_loaded = true;
    if (m_cursorOf && (refresh || !rows.isEmpty()))
        m_cursor = rows.isEmpty() ? QVariant() : m_cursorOf(rows.last());
    if (refresh)
        m_model->setRows(rows);
    else
        m_model->appendRows(rows);
    if (rowCount() == 0)
        setFooterState(FooterState::Hidden);
    else if (refresh || m_shortPageEnds ? rows.size() < m_count : rows.isEmpty())
        setFooterState(FooterState::NoMoreData);
    else
        setFooterState(FooterState::Idle);
    updateEmptyView();
    emit pageApplied(applied, refresh, static_cast<int>(rows.size()));
}

void PagedList::setHeaderState(HeaderState state)
{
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
    m_headerLabel->setVisible(m_header != HeaderState::Idle);
    m_footerLabel->setText(footerText());
    m_footerLabel->setVisible(m_footer != FooterState::Hidden
                              && !(m_hidesFooterAtEnd && m_footer == FooterState::NoMoreData));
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

void PagedList::updateEmptyView()
{
    if (!m_emptyView)
        return;
    m_emptyView->setGeometry(0, m_insetTop, width(), qMax(0, height() - m_insetTop - m_insetBottom));
    const bool show = m_loaded && rowCount() == 0;
    m_emptyView->setVisible(show);
    if (show)
        m_emptyView->raise();
}

void PagedList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateEmptyView();
}

bool PagedList::atTop() const
{
    return m_view->verticalScrollBar()->value() <= m_view->verticalScrollBar()->minimum();
}

void PagedList::maybeLoadMoreAtEnd()
{
    const QScrollBar *bar = m_view->verticalScrollBar();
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
            if (atTop() && m_header != HeaderState::Refreshing) {
                m_pull += delta;
                setHeaderState(m_pull >= pullThreshold ? HeaderState::Pulling : HeaderState::Idle);
            } else {
                bar->setValue(bar->value() - delta);
            }
        } else if (delta < 0) {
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
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            break;
        m_dragging = false;
        const bool pulled = m_header == HeaderState::Pulling;
        m_pull = 0;
        if (pulled)
            beginRefreshing();
        // A drag is not a tap on a row.
        if (pulled || m_moved > dragSlop)
            return true;
        break;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int dy = wheel->angleDelta().y();
        if (dy > 0 && atTop() && m_header != HeaderState::Refreshing) {
            m_wheelPull += qMax(1, dy * wheelNotchPull / 120);
            if (m_wheelPull >= pullThreshold)
                beginRefreshing();
            else
                setHeaderState(HeaderState::Pulling);
            return true;
        }
        if (m_header == HeaderState::Pulling)
            setHeaderState(HeaderState::Idle);
        m_wheelPull = 0;
        if (dy < 0) {
            const QScrollBar *bar = m_view->verticalScrollBar();
            if (bar->value() >= bar->maximum())
                loadMore();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Runs the message-centre screen: a PagedList asks the server for pages of messages, using the id
 * of the last message held as its cursor, and InfoCell paints them from the edit flag and swiped
 * row that this controller pushes into it. m_edit, m_selectedRow (row indices in the order they
 * were ticked) and the cursor are shared by the tap, swipe and toolbar handlers. Every server
 * change (read, delete) updates the local rows by message id once the answer is accepted, so a
 * reload in between cannot hit the wrong row. viewDidLoad must build the list before
 * viewWillAppear starts loading it.
 */
#include "merchant/messages/InfoCenterEditViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "merchant/messages/InfoCell.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "merchant/MerchantScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "ui/AnswerCheck.h"
#include "ui/ColorHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/TabBarBase.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QListView>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// A press becomes a swipe once it moves more than 40 pixels to the left while drifting less than
// 20 vertically.
constexpr int kSwipeDistance = 40;

QJsonArray idsArray(const QList<qint64> &ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(id);
    return array;
}
} // namespace

InfoCenterEditViewController::InfoCenterEditViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("InfoCenterEditViewController"));
}

void InfoCenterEditViewController::viewDidLoad()
{
    setTitle(QStringLiteral("消息中心"));
    setupUI();
}

void InfoCenterEditViewController::setupUI()
{
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("tableView"));
    m_list->setPageSize(pageCount);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    m_cell = new InfoCell(m_list);
    m_list->setItemDelegate(m_cell);
    m_noView = NoInfoView::viewFromXibWithNoDataType(0);
    m_noView->setObjectName(QStringLiteral("noView"));
    m_list->setEmptyView(m_noView);
    NoInfoView::failedViewOn(m_list);
    layout->addWidget(m_list);

    // The first page sends messageId 0, and later pages send the cursor; for example, page 2 asks
    // for messages after the last id that pageApplied stored from page 1.
    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        QJsonObject params = getParams();
        params.insert(QStringLiteral("count"), count);
        params.insert(QStringLiteral("messageId"), page <= 1 ? 0 : m_messageId);
        JYWNetworkingHelp::opiMerchantsExecuteUrl(
            this, QStringLiteral("message/getMessage"), params,
            [reply](const JYWResponse &response) {
                // Any answer the check rejects, or that cannot be read as a list below, fails the
                // whole page.
                if (!AnswerCheck::acceptQuietly(response)) {
                    reply.failed();
                    return;
                }
                const auto rows = ListAnswer::records(
                    response.textDictionary(), QLatin1StringView("messageList"), [](const QJsonObject &entry) {
                        InfoModel message = InfoModel::infoWithDictionary(entry);
                        // The row shows two lines of the content (the message page
                        // asks for the whole message again): it is cut once here,
                        // so painting never measures a long text.
                        message.content.truncate(InfoCell::kContentLength);
                        return QVariant::fromValue(message);
                    });
                if (rows)
                    reply.rows(*rows);
                else
                    reply.failed();
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    // Only the number of rows in the page is used; the other two signal arguments are ignored.
    connect(m_list, &PagedList::pageApplied, this, [this](int, bool, int rowsInPage) { pageApplied(rowsInPage); });
    connect(m_list, &PagedList::rowClicked, this, &InfoCenterEditViewController::tapRow);
    // eventFilter relies on this filter to see presses, moves and releases on the rows for swipes.
    m_list->listView()->viewport()->installEventFilter(this);

    // The edit-mode toolbar over the bottom of the list.
    m_footerView = new QWidget(this);
    m_footerView->setObjectName(QStringLiteral("footerView"));
    ViewExtension::fillBackground(m_footerView, Palette::color(Palette::editBar));
    auto *row = new QHBoxLayout(m_footerView);
    row->setContentsMargins(15, 0, 15, 0);
    m_readAllItem = UIBarButtonItem::initWithInfoTitle(QStringLiteral("全部已读"), this, [this] { readButtonClick(); });
    m_readAllItem->setObjectName(QStringLiteral("readAllItem"));
    m_deleteItem = UIBarButtonItem::initWithInfoTitle(QStringLiteral("删除"), this, [this] { removeButtonClick(); });
    m_deleteItem->setObjectName(QStringLiteral("deleteItem"));
    row->addWidget(m_readAllItem);
    row->addStretch();
    row->addWidget(m_deleteItem);
    // The footer stays hidden until showCurrent sees edit mode.
    m_footerView->hide();
    layoutToolbar();
    // With no rows yet, showCurrent adds no edit button.
    showCurrent();
}

void InfoCenterEditViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Each appearance refreshes the merchant info and reloads from the first page.
    setupMsg();
    m_list->beginRefreshing();
}

void InfoCenterEditViewController::setupMsg()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("merchant/getMerchantInfo"), getParams(),
                                              [](const JYWResponse &response) {
                                                  if (AnswerCheck::acceptQuietly(response))
                                                      UserDataHelp::updateUserInfo(response);
                                              });
}

void InfoCenterEditViewController::pageApplied(int rowsInPage)
{
    // The cursor is the last message of the newest answer that held any.
    if (rowsInPage > 0 && m_list->rowCount() > 0)
        m_messageId = modelAt(m_list->rowCount() - 1).messageId;
    mainTask();
}

void InfoCenterEditViewController::mainTask()
{
    // Selections are row indices, which a new page may have shifted, so they are dropped.
    m_selectedRow.clear();
    tableViewReloadData();
    showCurrent();
    validateBtnStatus();
}

void InfoCenterEditViewController::tableViewReloadData()
{
    // The delegate keeps its own copy of the mode; entering edit mode also closes any open delete
    // button, and the viewport update repaints because none of this is in the model.
    m_cell->setEdit(m_edit);
    if (m_edit)
        m_cell->setSwipedRow(-1);
    m_list->listView()->viewport()->update();
}

void InfoCenterEditViewController::showCurrent()
{
    const bool hasRows = m_list->rowCount() > 0;
    // The footer is placed by hand over the list rather than in the layout, so it is raised to
    // stay on top, and the tab bar is hidden while it shows.
    m_footerView->setVisible(m_edit);
    if (m_edit)
        m_footerView->raise();
    if (TabBarBase *tabs = tabBarController())
        tabs->setTabBarHidden(m_edit);
    layoutToolbar();
    if (hasRows) {
        // An existing item is kept as is, so edit() clears it first to get the other title.
        if (!rightBarButtonItem()) {
            NoHighlitedButton *item =
                UIBarButtonItem::initWithTitle(m_edit ? QStringLiteral("取消") : QStringLiteral("编辑"), QString(), this,
                                               [this] { edit(); });
            item->setObjectName(QStringLiteral("editItem"));
            setRightBarButtonItem(item);
        }
    } else if (rightBarButtonItem()) {
        setRightBarButtonItem(nullptr);
    }
    // "全选" exists only while editing a non-empty list.
    if (hasRows && m_edit) {
        if (!leftBarButtonItem()) {
            NoHighlitedButton *all = UIBarButtonItem::initWithTitle(QStringLiteral("全选"), QString(), this,
                                                                    [this] { selecteAll(); });
            all->setObjectName(QStringLiteral("selectedAll"));
            setLeftBarButtonItem(all);
        }
    } else if (leftBarButtonItem()) {
        setLeftBarButtonItem(nullptr);
    }
}

void InfoCenterEditViewController::validateBtnStatus()
{
    // Both footer actions need at least one ticked row.
    const bool any = !m_selectedRow.isEmpty();
    m_readAllItem->setEnabled(any);
    m_deleteItem->setEnabled(any);
}

void InfoCenterEditViewController::edit()
{
    m_edit = !m_edit;
    if (m_edit) {
        m_selectedRow.clear();
        validateBtnStatus();
    } else {
        // Rows that no longer exist are skipped when their ticks are cleared on leaving edit mode.
        for (int row : std::as_const(m_selectedRow)) {
            if (!isRow(row))
                continue;
            InfoModel model = modelAt(row);
            model.selected = false;
            setModel(row, model);
        }
        m_selectedRow.clear();
    }
    // The edit item shows the other title: a new one replaces it.
    setRightBarButtonItem(nullptr);
    showCurrent();
    tableViewReloadData();
}

void InfoCenterEditViewController::selecteAll()
{
    if (!m_edit)
        return;
    m_selectedRow.clear();
    // Rows are ticked in order 0 to n - 1, which also fixes the order of operationArray.
    for (int row = 0; row < m_list->rowCount(); ++row) {
        InfoModel model = modelAt(row);
        model.selected = true;
        setModel(row, model);
        m_selectedRow.append(row);
    }
    tableViewReloadData();
    validateBtnStatus();
}

QList<qint64> InfoCenterEditViewController::operationArray() const
{
    QList<qint64> ids;
    // Stale indices beyond the current rows are skipped.
    for (int row : m_selectedRow) {
        if (isRow(row))
            ids.append(modelAt(row).messageId);
    }
    return ids;
}

void InfoCenterEditViewController::readButtonClick()
{
    // selected holds every ticked id; for example, with three ticked rows of which one is unread,
    // readList carries one id, but all three are marked read below.
    const QList<qint64> selected = operationArray();
    if (selected.isEmpty())
        return;
    // Only what is still unread needs the server; a selection of read
    // messages simply leaves edit mode.
    QList<qint64> ids;
    for (int row : std::as_const(m_selectedRow)) {
        if (isRow(row) && !modelAt(row).isRead)
            ids.append(modelAt(row).messageId);
    }
    if (ids.isEmpty()) {
        if (m_edit)
            edit();
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("readList"), idsArray(ids));
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("message/readMessage"), params,
                                              [this, selected](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptQuietly(response))
                                                      return;
                                                  // setupMsg then refreshes the merchant info after
                                                  // the read.
                                                  LoadingOverlay::showSuccess(QStringLiteral("全部已阅读！"));
                                                  setupMsg();
                                                  // The rows may have moved since: mark by id.
                                                  for (int row = 0; row < m_list->rowCount(); ++row) {
                                                      InfoModel model = modelAt(row);
                                                      if (!selected.contains(model.messageId))
                                                          continue;
                                                      model.isRead = true;
                                                      model.selected = false;
                                                      setModel(row, model);
                                                  }
                                                  m_selectedRow.clear();
                                                  showCurrent();
                                                  validateBtnStatus();
                                                  // m_selectedRow is already empty, so edit() only
                                                  // switches the mode off and rebuilds the bar items.
                                                  if (m_edit)
                                                      edit();
                                              });
}

void InfoCenterEditViewController::removeButtonClick()
{
    const QList<qint64> ids = operationArray();
    if (ids.isEmpty())
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("deleteList"), idsArray(ids));
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("message/deleteMessage"), params,
                                              [this, ids](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptQuietly(response))
                                                      return;
                                                  LoadingOverlay::showSuccess(QStringLiteral("删除成功！"));
                                                  m_selectedRow.clear();
                                                  // Leaving edit mode first means removeMessages
                                                  // rebuilds the bar for normal mode.
                                                  if (m_edit)
                                                      edit();
                                                  removeMessages(ids);
                                              });
}

void InfoCenterEditViewController::swipeRow(int row)
{
    // Only one row can be open, because setting a new swiped row replaces the previous one.
    if (m_edit || !isRow(row))
        return;
    m_cell->setSwipedRow(row);
    m_list->listView()->viewport()->update();
}

void InfoCenterEditViewController::deleteSwipedRow()
{
    // The button closes at once, before the server answers; if the delete fails, the row simply
    // stays.
    const int row = m_cell->swipedRow();
    m_cell->setSwipedRow(-1);
    m_list->listView()->viewport()->update();
    if (m_edit || !isRow(row))
        return;
    m_selectedRow = {row};
    const qint64 id = modelAt(row).messageId;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("deleteList"), idsArray({id}));
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("message/deleteMessage"), params,
                                              [this, id](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptQuietly(response))
                                                      return;
                                                  LoadingOverlay::showSuccess(QStringLiteral("删除成功！"));
                                                  m_selectedRow.clear();
                                                  removeMessages({id});
                                              });
}

// For example, rows with ids 5, 4, 3 and ids {4} keep 5 and 3; the open delete button is closed
// either way.
void InfoCenterEditViewController::removeMessages(const QList<qint64> &ids)
{
    // By id, not by row: a list answer may have come in between.
    QVariantList kept;
    for (const QVariant &row : m_list->model()->rows()) {
        if (!ids.contains(row.value<InfoModel>().messageId))
            kept.append(row);
    }
    m_list->model()->setRows(kept);
    m_cell->setSwipedRow(-1);
    if (kept.isEmpty()) {
        // Nothing left on the screen: ask at once for the messages after the
        // cursor, so the merchant sees what follows (or the empty state).
        m_list->loadNextPage();
        return;
    }
    showCurrent();
    tableViewReloadData();
}

void InfoCenterEditViewController::tapRow(int row)
{
    if (!isRow(row))
        return;
    // In edit mode the swiped row is always -1, so this branch only closes a button in normal
    // mode.
    if (m_cell->swipedRow() >= 0) {
        // A tap elsewhere closes an open delete button.
        m_cell->setSwipedRow(-1);
        m_list->listView()->viewport()->update();
        return;
    }
    InfoModel model = modelAt(row);
    if (m_edit) {
        // Toggling keeps m_selectedRow in tick order: a re-ticked row moves to the end.
        model.selected = !model.selected;
        setModel(row, model);
        if (model.selected)
            m_selectedRow.append(row);
        else
            m_selectedRow.removeAll(row);
        validateBtnStatus();
        return;
    }
    auto open = [this](const InfoModel &message) {
        CommonHelp::pushRegistered<InfoDetailViewController>(
            this, CommonHelp::kClassNames, MerchantScreens::kInfoDetailViewController,
            [&message](InfoDetailViewController *detail) { detail->setInfoModel(message); });
    };
    // Read messages open at once; an unread one opens only after the server accepts the read, and
    // not at all if its row has gone from the list by then.
    if (model.isRead) {
        open(model);
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("readList"), idsArray({model.messageId}));
    const qint64 id = model.messageId;
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("message/readMessage"), params,
                                              [this, id, open](const JYWResponse &response) {
                                                  if (!AnswerCheck::acceptQuietly(response))
                                                      return;
                                                  // The row is found again by id: the list may have reloaded.
                                                  for (int r = 0; r < m_list->rowCount(); ++r) {
                                                      InfoModel current = modelAt(r);
                                                      if (current.messageId != id)
                                                          continue;
                                                      current.isRead = true;
                                                      setModel(r, current);
                                                      open(current);
                                                      return;
                                                  }
                                              });
}

QList<InfoModel> InfoCenterEditViewController::infoArray() const
{
    QList<InfoModel> models;
    for (int row = 0; row < m_list->rowCount(); ++row)
        models.append(modelAt(row));
    return models;
}

InfoModel InfoCenterEditViewController::modelAt(int row) const
{
    return m_list->rowAt<InfoModel>(row);
}

bool InfoCenterEditViewController::isRow(int row) const
{
    // This is false before setupUI has created the list.
    return m_list && row >= 0 && row < m_list->rowCount();
}

void InfoCenterEditViewController::setModel(int row, const InfoModel &model)
{
    // Out-of-range rows are ignored instead of being replaced.
    if (isRow(row))
        m_list->model()->replaceRow(row, QVariant::fromValue(model));
}

void InfoCenterEditViewController::layoutToolbar()
{
    // The footer is pinned to the bottom 48 pixels; before setupUI it does not exist yet.
    if (m_footerView)
        m_footerView->setGeometry(0, height() - kToolbarHeight, width(), kToolbarHeight);
}

void InfoCenterEditViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutToolbar();
}

bool InfoCenterEditViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_list || watched != m_list->listView()->viewport())
        return ViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressAt = mouse->position().toPoint();
        // A press on empty space gives row -1, which rules out a swipe.
        m_pressRow = m_list->listView()->indexAt(m_pressAt).row();
        m_swiped = false;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint moved = mouse->position().toPoint() - m_pressAt;
        // For example, a move of (-45, 10) swipes the pressed row, while (-45, 25) or (-30, 0)
        // does not; m_swiped makes it happen once per press.
        if (!m_edit && !m_swiped && m_pressRow >= 0 && moved.x() < -kSwipeDistance
            && qAbs(moved.y()) < kSwipeDistance / 2) {
            m_swiped = true;
            swipeRow(m_pressRow);
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (m_swiped) {
            // The swipe itself is no tap.
            m_swiped = false;
            // Consuming the release keeps it from the list view, so the swipe is not also taken as
            // a tap on the row.
            return true;
        }
        const int swiped = m_cell->swipedRow();
        if (swiped >= 0) {
            const QRect rowRect = m_list->listView()->visualRect(m_list->model()->index(swiped));
            // With a button open, any release is consumed: inside the button it deletes that row,
            // and anywhere else it only closes the button.
            if (InfoCell::deleteButtonRect(rowRect).contains(at))
                deleteSwipedRow();
            else {
                m_cell->setSwipedRow(-1);
                m_list->listView()->viewport()->update();
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    // All other events, and releases with nothing open, go on to the list as usual.
    return ViewController::eventFilter(watched, event);
}

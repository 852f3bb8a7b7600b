#pragma once

#include "controls/NoInfoView.h"
#include "merchant/messages/InfoModel.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>

class InfoCell;
class NoHighlitedButton;
class PagedList;
class QWidget;

// "消息中心", the message tab: the service's messages page by page (the
// cursor is the id of the last message held), unread dots, swipe to delete,
// and an edit mode with "全选", "全部已读" and "删除". Every appearance
// refreshes the tab's badge and reloads the first page.
class InfoCenterEditViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int pageCount = 10;
    static constexpr int kToolbarHeight = 48;

    explicit InfoCenterEditViewController(QWidget *parent = nullptr);

    PagedList *list() const { return m_list; }
    InfoCell *cell() const { return m_cell; }
    NoInfoView *noView() const { return m_noView; }
    QWidget *footerView() const { return m_footerView; }
    NoHighlitedButton *readAllItem() const { return m_readAllItem; }
    NoHighlitedButton *deleteItem() const { return m_deleteItem; }

    bool isEdit() const { return m_edit; }
    qint64 messageId() const { return m_messageId; }
    const QList<int> &selectedRow() const { return m_selectedRow; }
    QList<InfoModel> infoArray() const;
    // The ids of the selection, in the order the rows were ticked.
    QList<qint64> operationArray() const;

    // What the merchant's taps do; tests call them without gestures.
    void edit();
    void selecteAll();
    void readButtonClick();
    void removeButtonClick();
    void tapRow(int row);
    // A swipe to the left on a row shows its delete button; a tap on it deletes.
    void swipeRow(int row);
    void deleteSwipedRow();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupMsg();
    void setupUI();
    void pageApplied(int rowsInPage);
    void mainTask();
    void showCurrent();
    void validateBtnStatus();
    void tableViewReloadData();
    void setModel(int row, const InfoModel &model);
    InfoModel modelAt(int row) const;
    bool isRow(int row) const;
    // Takes the rows with these ids out of the list at once; an emptied list
    // reloads from the server.
    void removeMessages(const QList<qint64> &ids);
    void layoutToolbar();

    PagedList *m_list = nullptr;
    InfoCell *m_cell = nullptr;
    QPointer<NoInfoView> m_noView;
    QWidget *m_footerView = nullptr;
    NoHighlitedButton *m_readAllItem = nullptr;
    NoHighlitedButton *m_deleteItem = nullptr;
    QList<int> m_selectedRow;
    bool m_edit = false;
    qint64 m_messageId = 0;
    // Swipe tracking on the rows.
    QPoint m_pressAt;
    int m_pressRow = -1;
    bool m_swiped = false;
};

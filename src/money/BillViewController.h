#pragma once

#include "ui/PagedList.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class BillCell;
class JYWResponse;

// One bill list of the "我的账单" container: the bills of one state (0 for
// all), ten a page, through the shared paged list. Pulling down reloads page
// 1; reaching the end loads the next page; every time the list comes into
// view it reloads from page 1 (so a refund decided in the detail shows).
class BillViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit BillViewController(QWidget *parent = nullptr);

    qint64 billStatus() const { return m_billStatus; }
    // Set by the container before the list is shown.
    void setBillStatus(qint64 status) { m_billStatus = status; }

    PagedList *list() const { return m_list; }

    // The parameters of one page request.
    QJsonObject paramsForPage(int page) const;
    // Asks for one page of the bills of a state (0: every state) for the
    // context and hands the rows, or the failure, to the reply: the bill
    // lists' request, which the wallet's payments use too.
    static void requestPage(QObject *context, int page, int count, qint64 billStatus, PagedList::Reply reply);

    // Opens the bill at that row in the detail screen.
    void billCellDidDetailClick(int row);

    // The rows of a bill-list answer, each bill's object as it arrived (a
    // list showing them sets billRecord as its model's record maker);
    // nullopt when the answer is a failure (it carries a "des"), which must
    // never empty the list.
    static std::optional<QVariantList> billsFromAnswer(const JYWResponse &response);
    // The BillModel record of a bill as billsFromAnswer gives it.
    static QVariant billRecord(const QVariant &arrived);

    // A bill whose refund the merchant has just decided: every list of
    // bills (the wallet's payments too) shows it with those words ("已退款")
    // as its state until the list reads its bills again, never still
    // waiting for the decision, and its detail offers none.
    static void billSettled(qint64 id, const QString &words);
    // Has the list of bills follow billSettled while `context` lives.
    static void followSettledBills(QObject *context, PagedList *list);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    qint64 m_billStatus = 0;
    PagedList *m_list = nullptr;
    BillCell *m_cell = nullptr;
};

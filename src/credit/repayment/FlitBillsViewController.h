#pragma once

#include "ui/ViewController.h"

#include <QJsonObject>
#include <QVariantMap>
#include <QVariantList>

#include <optional>
#include <utility>

class FlitBillCell;
class JYWResponse;
class PagedList;

// "还款账单": the customer's instalment bills to repay, as cards, ten a page
// from the instalment server through the shared paged list. Pulling down
// reloads page 1, reaching the end loads the next page. A card's detail
// control opens the loan detail, its pay button the repayment. Back from a
// repayment or a refund application, the list reads the bills again.
class FlitBillsViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;
    // The empty-state kind "暂无账单".
    static constexpr int kNoBillsType = 7;

    explicit FlitBillsViewController(QWidget *parent = nullptr);

    PagedList *list() const { return m_list; }

    // The parameters of one page request.
    static QJsonObject paramsForPage(int page);
    // The bills of a list answer; nullopt (its "des" shown) for an answer
    // with a "des", which must never empty the list.
    static std::optional<QVariantList> billsFromAnswer(const JYWResponse &response);

    // A bill that a step has just settled (repaid, a refund applied for),
    // posted as CreditScreens::kBillsChangedNotification: the list shows it
    // with those words in place of its pay button, without the figures the
    // step changed, until it reads the bills again; the loan detail of it
    // offers nothing before it has read the bill again.
    static void billSettled(qint64 billId, const QString &words);
    // The bill and the words of such a post; none for any other post.
    static std::optional<std::pair<qint64, QString>> settledBill(const QString &name, const QVariantMap &info);
    // The words of the two steps.
    static QString repaidText();
    static QString refundAppliedText();

public slots:
    void flitBillCellDidDetailClick(int row);
    void flitBillCellDidPaymentClick(int row);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    PagedList *m_list = nullptr;
    FlitBillCell *m_cell = nullptr;
    // The bills changed while another screen covered the list.
    bool m_billsChanged = false;
};

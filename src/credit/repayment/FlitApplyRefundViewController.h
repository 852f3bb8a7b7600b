#pragma once

#include "credit/repayment/FlitRefundModel.h"
#include "ui/BaseTableViewController.h"
#include "ui/Metrics.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class QLabel;

// "申请退款": the amount of a bill as the loan detail showed it, and the four
// reasons, of which exactly one must be ticked before "确认退款" is on.
// Confirming sends the bill and the reason's words to the instalment server;
// only an answer without "des" shows "退款成功！" and goes back a second later.
// A lost answer goes back at once, to the loan detail, which reads the bill
// again (setReadBillAgain) and keeps the reason for the next application.
class FlitApplyRefundViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kSuccessPopMs = 1000;

    explicit FlitApplyRefundViewController(QWidget *parent = nullptr);

    qint64 billId() const { return m_billId; }
    void setBillId(qint64 billId) { m_billId = billId; }
    // The amount text exactly as the loan detail shows it.
    QString totalMoney() const { return m_totalMoney; }
    void setTotalMoney(const QString &text) { m_totalMoney = text; }
    // How the bill is read again when the application's answer is lost: the
    // opener reads it and shows it; `done` learns whether it could.
    using ReadBill = std::function<void(std::function<void(bool read)> done)>;
    void setReadBillAgain(ReadBill read) { m_readBillAgain = std::move(read); }
    // The reason ticked as the form opens (the one of an application whose
    // answer was lost), by its row; none ticks nothing.
    void setChosenReason(std::optional<int> row);
    std::optional<int> chosenReason() const { return m_selected >= 0 ? std::optional(m_selected) : std::nullopt; }

    const QList<FlitRefundModel> &dataItems() const { return m_dataItems; }
    std::optional<FlitRefundModel> selectedModel() const;

    BaseButton *btn_Confirm() const { return m_btnConfirm; }
    QLabel *lbl_Money() const { return m_lblMoney; }

public slots:
    void btn_ConfirmClick();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int, int) override { return Metrics::formRowHeight; }
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void returnAfterLostAnswer(const std::function<void(bool)> &done);

    qint64 m_billId = 0;
    QString m_totalMoney;
    ReadBill m_readBillAgain;
    QList<FlitRefundModel> m_dataItems;
    int m_selected = -1;
    bool m_applied = false;
    QPointer<QWidget> m_amountRow;
    QLabel *m_lblMoney = nullptr;
    QPointer<QWidget> m_footerView;
    BaseButton *m_btnConfirm = nullptr;
};

#pragma once

#include "ui/BaseTableViewController.h"

#include <QPointer>

class BaseButton;
class BaseLabel;
class JYWResponse;
class NoInfoView;
class QAbstractButton;
class QLabel;
class WaterWaveView;

// The credit limit page "分期购物": the customer's instalment limit (an
// estimate while it is not granted yet, or the granted consumption limit)
// inside a circle of moving water, the amount still available, a tip on
// raising the score and the way to borrowing. Asked afresh every time it
// shows.
class InstallmentShoppingViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // The circle's side; the wave sits inside it, kWaveInset from its edge.
    static constexpr int kCircleSide = 180;
    static constexpr int kWaveInset = 4;
    // The info button's width while shown (the constraint of the page).
    static constexpr int kAlertWidth = 25;
    static constexpr double kWavePercent = 0.4;
    // "userLimitStatus" of the credit record.
    static constexpr int kLimitEstimated = 1;
    static constexpr int kLimitGranted = 2;

    explicit InstallmentShoppingViewController(QWidget *parent = nullptr);

    BaseLabel *lbl_CreditTItle() const { return m_creditTitle; }
    QAbstractButton *btn_Alert() const { return m_alert; }
    // kAlertWidth while the info button shows, 0 while it is hidden.
    int btn_AlertWithConstraint() const { return m_alertWidth; }
    QLabel *lbl_Credit() const { return m_credit; }
    QLabel *lbl_AvailableCredit() const { return m_availableCredit; }
    BaseButton *btn_Borrow() const { return m_borrow; }
    QWidget *waterWaveContent() const { return m_waterWaveContent; }
    // Made on first use.
    WaterWaveView *waterWaveView();
    // The failed state over the page while no credit has come; nullptr (or
    // hidden) once it came.
    NoInfoView *failedView() const;

public slots:
    void btn_AlertClick();
    void btn_BorrowApplyClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView() override { return 3; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    void buildRows();
    void loadCredit();
    void creditArrived(const JYWResponse &response);
    void creditFailed();
    void openBorrowing();
    void setAlertWidth(int width);
    void setCreditText(const QString &text);

    QWidget *m_creditRow = nullptr;
    QWidget *m_availableRow = nullptr;
    QWidget *m_borrowRow = nullptr;
    BaseLabel *m_creditTitle = nullptr;
    QAbstractButton *m_alert = nullptr;
    int m_alertWidth = kAlertWidth;
    QLabel *m_credit = nullptr;
    QLabel *m_availableCredit = nullptr;
    BaseButton *m_borrow = nullptr;
    QWidget *m_waterWaveContent = nullptr;
    WaterWaveView *m_waterWaveView = nullptr;
    QPointer<NoInfoView> m_failedView;
    // A credit answer has been shown.
    bool m_creditShown = false;
};

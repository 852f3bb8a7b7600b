#pragma once

#include "controls/NoInfoView.h"
#include "credit/vouchers/RedPacketModel.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <optional>

class BaseLabel;
class HtmlTextView;
class QLabel;

// "抵扣券详情": one voucher's name, value and end date, and the service's
// description of it, which arrives as HTML and is shown without scripts or
// anything fetched. The opener hands the voucher over before the push;
// without one the page asks for nothing. A description that never came
// leaves the failed state over the page, whose "重新加载" asks again.
class DetailsViewController : public ViewController
{
    Q_OBJECT
public:
    explicit DetailsViewController(QWidget *parent = nullptr);

    const std::optional<RedPacketModel> &redPacketModel() const { return m_redPacketModel; }
    void setRedPacketModel(const RedPacketModel &redPacketModel) { m_redPacketModel = redPacketModel; }

    QLabel *lbl_name() const { return m_name; }
    BaseLabel *lbl_date() const { return m_date; }
    QLabel *lbl_money() const { return m_money; }
    QLabel *lbl_RMB() const { return m_rmb; }
    HtmlTextView *webView() const { return m_webView; }
    // The failed state laid over the page; nullptr before a load failed.
    NoInfoView *failedView() const { return m_failedView; }

protected:
    void viewDidLoad() override;

private:
    void requestInfo();
    void infoFailed();

    std::optional<RedPacketModel> m_redPacketModel;
    QLabel *m_name = nullptr;
    BaseLabel *m_date = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_rmb = nullptr;
    HtmlTextView *m_webView = nullptr;
    QPointer<NoInfoView> m_failedView;
};

#pragma once

#include "ui/ViewController.h"

#include <QJsonObject>
#include <QVariant>

class NoInfoView;
class PagedList;
class PastDueCell;

// "过期券": the vouchers that can no longer be used, marked used or expired,
// all in grey. The server pages them by the id of the last voucher held,
// ten at a time; a tap opens a voucher's details.
class PastDueViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit PastDueViewController(QWidget *parent = nullptr);

    PagedList *tableView() const { return m_tableView; }
    NoInfoView *noView() const { return m_noView; }

    // The parameters of one request; a null cursor (a refresh) sends no
    // "redPacketId".
    QJsonObject paramsForCursor(const QVariant &redPacketId) const;

protected:
    void viewDidLoad() override;

private:
    void openDetails(int row);

    PagedList *m_tableView = nullptr;
    PastDueCell *m_cell = nullptr;
    NoInfoView *m_noView = nullptr;
};

#pragma once

#include "credit/vouchers/RedPacketModel.h"
#include "ui/BaseTableViewController.h"

#include <functional>
#include <optional>

class RebateCell;

// "抵扣券": the repayment's voucher chooser. Row 0 uses no voucher, then one
// row per voucher of the opener's list. The choice lives in the chosen flags
// of that shared list; the chooser reports it through its block every time it
// goes out of view (after a tap has popped it, or on the way back).
//
//   CommonHelp::pushRegistered<RebateViewController>(
//       this, CommonHelp::kClassNames, CreditScreens::kRebateViewController, [this](RebateViewController *chooser) {
//           chooser->returnFrontVC([this](const std::optional<RedPacketModel> &red) { ... });
//           chooser->setRedModels(m_redModels);   // the opener's own list
//       });
class RebateViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // The chosen voucher, or nothing when no voucher is to be used.
    using RebateListBlock = std::function<void(const std::optional<RedPacketModel> &)>;

    explicit RebateViewController(QWidget *parent = nullptr);

    void returnFrontVC(RebateListBlock block) { m_rebateListBlcok = std::move(block); }
    // The opener's list itself (not a copy): the flags set here are its flags.
    void setRedModels(RedPacketList redModels) { m_redModels = std::move(redModels); }
    RedPacketList redModels() const { return m_redModels; }

    // The current choice: a voucher of the list, or nothing.
    std::optional<RedPacketModel> redModel() const;

    // The voucher row at table row `row` (1 and up); nullptr for row 0 or none.
    RebateCell *cellAt(int row) const;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    int voucherCount() const;

    RedPacketList m_redModels;
    RebateListBlock m_rebateListBlcok;
    // The chosen voucher's place in the list; the list owns the voucher.
    std::optional<qsizetype> m_redModel;
    bool m_closing = false;
};

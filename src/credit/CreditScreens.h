#pragma once

#include <QString>

// The customer credit screens in the registry: the scanner and instalment
// payment, the credit limit, borrowing, repayment, vouchers and the
// personal-data choosers. Other modules open them only under these names.
namespace CreditScreens {

// Scanner, instalment payment, credit limit.

// Repayment bills, loan detail, refund application, repayment.

// Vouchers.
// The repayment's voucher chooser, registered by class name.
inline const QString kRebateViewController = QStringLiteral("RebateViewController");
// "我的红包" (the 更多服务 row), the expired vouchers and a voucher's details,
// by class name.
inline const QString kRedPacketViewController = QStringLiteral("RedPacketViewController");
inline const QString kPastDueViewController = QStringLiteral("PastDueViewController");
inline const QString kDetailsViewController = QStringLiteral("DetailsViewController");

// Borrowing, choosers, personal data.
// The borrowing form, registered by class name (the credit limit page opens it).
inline const QString kBorrowApplyClass = QStringLiteral("BorrowApplyTableViewController");

} // namespace CreditScreens

// Registers the credit screens under the names above and adds their rows to
// the "更多服务" list.
void registerCreditScreens();

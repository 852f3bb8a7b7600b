#pragma once

#include <QString>

// The customer credit screens in the registry: the scanner and instalment
// payment, the credit limit, borrowing, repayment, vouchers and the
// personal-data choosers. Other modules open them only under these names.
namespace CreditScreens {

// Scanner, instalment payment, credit limit.

// Repayment bills, loan detail, refund application, repayment.
// The loan detail and the refund application live in the "Installment"
// storyboard, the repayment and its SMS check in "Borrow".
inline const QString kFlitBillStoryboard = QStringLiteral("Installment");
inline const QString kReimbursementStoryboard = QStringLiteral("Borrow");
inline const QString kFlitBillDetailVC = QStringLiteral("flitBillDetailVC");
inline const QString kFlitApplyRefundVC = QStringLiteral("flitApplyRefundVC");
inline const QString kReimbursementVC = QStringLiteral("reimbursementVC");
inline const QString kPhoneVerifiVC = QStringLiteral("PhoneVerifiVC");
// The bills list has no storyboard scene; it is registered by class name.
inline const QString kFlitBillsClass = QStringLiteral("FlitBillsViewController");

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

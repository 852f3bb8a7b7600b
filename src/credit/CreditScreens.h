#pragma once

#include "money/MoneyScreens.h"
#include "security/SecurityScreens.h"
#include "util/StartupCode.h"

#include <QString>

// The customer credit screens in the registry: the scanner and instalment
// payment, the credit limit, borrowing, repayment, vouchers and the
// personal-data choosers. Other modules open them only under these names.
// Storyboards: SecurityScreens::kInstallmentStoryboard ("Installment") and
// MoneyScreens::kBorrowStoryboard ("Borrow"); the rest by class name
// (CommonHelp::kClassNames).
namespace CreditScreens {

// Scanner, instalment payment, credit limit.
// In "Installment": the scanner ("扫一扫") and the credit limit page ("分期购物").
inline const QString kQRCodeScanningVC = QStringLiteral("QRCodeScanningVC");
inline const QString kInstallmentShoppingVC = QStringLiteral("installmentShoppingVC");
// The payment, the page of a code that is no shop's, and the payment's
// result page, which the scanner and the payment open.
inline const QString kInstallmentViewController = QStringLiteral("InstallmentViewController");
inline const QString kQRCodeNoDataViewController = QStringLiteral("QRCodeNoDataViewController");
inline const QString kInstallmentPaymentSuccessViewController = QStringLiteral("InstallmentPaymentSuccessViewController");

// Repayment bills, loan detail, refund application, repayment.
// In "Installment": the loan detail and the refund application.
inline const QString kFlitBillDetailVC = QStringLiteral("flitBillDetailVC");
inline const QString kFlitApplyRefundVC = QStringLiteral("flitApplyRefundVC");
// In "Borrow": the repayment and its SMS check.
inline const QString kReimbursementVC = QStringLiteral("reimbursementVC");
inline const QString kPhoneVerifiVC = QStringLiteral("PhoneVerifiVC");
// The bills list ("还款账单" in 更多服务) and the SMS check's two result pages.
inline const QString kFlitBillsViewController = QStringLiteral("FlitBillsViewController");
inline const QString kPaymentSuccessfulViewController = QStringLiteral("PaymentSuccessfulViewController");
inline const QString kPaymentFailViewController = QStringLiteral("PaymentFailViewController");

// Vouchers.
// The repayment's voucher chooser, "我的红包" (the 更多服务 row), the expired
// vouchers and a voucher's details.
inline const QString kRebateViewController = QStringLiteral("RebateViewController");
inline const QString kRedPacketViewController = QStringLiteral("RedPacketViewController");
inline const QString kPastDueViewController = QStringLiteral("PastDueViewController");
inline const QString kDetailsViewController = QStringLiteral("DetailsViewController");

// Borrowing, choosers, personal data.
// The borrowing form (the credit limit page and 更多服务 open it) and its
// result page ("提交成功").
inline const QString kBorrowApplyTableViewController = QStringLiteral("BorrowApplyTableViewController");
inline const QString kBorrowApplyViewController = QStringLiteral("BorrowApplyViewController");
// The page that leads to the personal-data choosers, and the choosers.
inline const QString kPersonalDataViewController = QStringLiteral("PersonalDataViewController");
inline const QString kProvinceViewController = QStringLiteral("ProvinceViewController");
inline const QString kCityViewController = QStringLiteral("CityViewController");
inline const QString kSchoolViewController = QStringLiteral("SchoolViewController");
inline const QString kInstituteViewController = QStringLiteral("InstituteViewController");
// What the choosers post on the NotificationCenter, and the user-info key of
// what they hand over: a ProvinceModel, a CityModel, a school's name, a
// department's name.
inline const QString kProvinceNotification = QStringLiteral("province");
inline const QString kProvinceModelKey = QStringLiteral("provinceModel");
inline const QString kCityNotification = QStringLiteral("city");
inline const QString kCityModelKey = QStringLiteral("cityModel");
inline const QString kSchoolNotification = QStringLiteral("school");
inline const QString kSchoolNameKey = QStringLiteral("schoolName");
inline const QString kInstituteNotification = QStringLiteral("institute");
inline const QString kInstituteNameKey = QStringLiteral("instituteName");
// Posted on the NotificationCenter when the customer's instalment bills may
// have changed: a repayment or a refund application went through, or its
// answer was lost. The bills list reads them again as it comes back. A step
// that went through names the bill and what it did to it in the post's
// information (repayment/FlitBillsViewController::billSettled).
inline const QString kBillsChangedNotification = QStringLiteral("billsChanged");

} // namespace CreditScreens

// Registers the credit screens under the names above and adds their rows to
// the "更多服务" list.
APP_STARTUP_CODE void registerCreditScreens();

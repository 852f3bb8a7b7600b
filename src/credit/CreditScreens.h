#pragma once

#include "util/StartupCode.h"

#include <QString>

// The customer credit screens in the registry: the scanner and instalment
// payment, the credit limit, borrowing, repayment, vouchers and the
// personal-data choosers. Other modules open them only under these names.
namespace CreditScreens {

// Scanner, instalment payment, credit limit.
inline const QString kInstallmentStoryboard = QStringLiteral("Installment");
// The scanner ("扫一扫") and the credit limit page ("分期购物").
inline const QString kQRCodeScanningVC = QStringLiteral("QRCodeScanningVC");
inline const QString kInstallmentShoppingVC = QStringLiteral("installmentShoppingVC");
// Made plainly by the scanner and the payment, registered by class name.
inline const QString kInstallmentViewController = QStringLiteral("InstallmentViewController");
inline const QString kQRCodeNoDataViewController = QStringLiteral("QRCodeNoDataViewController");
inline const QString kInstallmentPaymentSuccessViewController = QStringLiteral("InstallmentPaymentSuccessViewController");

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
// Its result page ("提交成功").
inline const QString kBorrowResultClass = QStringLiteral("BorrowApplyViewController");
// The personal-data choosers, by class name, and the page that leads to them.
inline const QString kPersonalDataClass = QStringLiteral("PersonalDataViewController");
inline const QString kProvinceClass = QStringLiteral("ProvinceViewController");
inline const QString kCityClass = QStringLiteral("CityViewController");
inline const QString kSchoolClass = QStringLiteral("SchoolViewController");
inline const QString kInstituteClass = QStringLiteral("InstituteViewController");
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

} // namespace CreditScreens

// Registers the credit screens under the names above and adds their rows to
// the "更多服务" list.
APP_STARTUP_CODE void registerCreditScreens();

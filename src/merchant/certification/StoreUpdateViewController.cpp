/*
 * Shows the store's submitted details on a read-only page: the constructor adds four titled rows,
 * and on load the base page is set up, titled, and setupClear and setupData run in that order.
 */
#include "merchant/certification/StoreUpdateViewController.h"

#include "ui/CellValueLabel.h"

StoreUpdateViewController::StoreUpdateViewController(QWidget *parent)
    : CertificationInfoPage(parent)
{
    setObjectName(QStringLiteral("StoreUpdateViewController"));
    m_lblName = addRow(QStringLiteral("商铺名称"), QStringLiteral("lbl_Name"), QStringLiteral("storeName"));
    m_lblTelephone = addRow(QStringLiteral("商铺电话"), QStringLiteral("lbl_Telephone"), QStringLiteral("storePhone"));
    m_lblRegister = addRow(QStringLiteral("注册号"), QStringLiteral("lbl_Register"), QStringLiteral("registrationNum"));
    m_lblAddress = addRow(QStringLiteral("商铺地址"), QStringLiteral("lbl_Address"), QStringLiteral("storeAddress"));
    // Only the address row wraps onto further lines.
    m_lblAddress->setWordWrap(true);
}

void StoreUpdateViewController::viewDidLoad()
{
    CertificationInfoPage::viewDidLoad();
    setTitle(QStringLiteral("商铺信息"));
    setupClear();
    setupData();
}

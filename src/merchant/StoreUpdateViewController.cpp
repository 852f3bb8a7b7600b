/*
 * Builds a read-only store summary of four labelled rows, each tied by addRow to a data key, and
 * fills them when the view loads.
 */
#include "merchant/StoreUpdateViewController.h"

#include "ui/CellValueLabel.h"

StoreUpdateViewController::StoreUpdateViewController(QWidget *parent)
    : CertificationInfoPage(parent)
{
    setObjectName(QStringLiteral("StoreUpdateViewController"));
    lbl_Name = addRow(QStringLiteral("商铺名称"), QStringLiteral("lbl_Name"), QStringLiteral("storeName"));
    lbl_Telephone = addRow(QStringLiteral("商铺电话"), QStringLiteral("lbl_Telephone"), QStringLiteral("storePhone"));
    lbl_Register = addRow(QStringLiteral("注册号"), QStringLiteral("lbl_Register"), QStringLiteral("registrationNum"));
    lbl_Address = addRow(QStringLiteral("商铺地址"), QStringLiteral("lbl_Address"), QStringLiteral("storeAddress"));
    // Only the address may wrap onto several lines; the other rows stay on one line.
    lbl_Address->setWordWrap(true);
}

void StoreUpdateViewController::viewDidLoad()
{
    // The base viewDidLoad runs first. The rows are then cleared before setupData fills them.
    CertificationInfoPage::viewDidLoad();
    setTitle(QStringLiteral("商铺信息"));
    setupClear();
    setupData();
}

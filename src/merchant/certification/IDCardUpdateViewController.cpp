/*
 * The constructor lists the legal person's three rows against the answer's legalPerson keys.
 * viewDidLoad clears the labels and then starts the first request.
 */
#include "merchant/certification/IDCardUpdateViewController.h"

IDCardUpdateViewController::IDCardUpdateViewController(QWidget *parent)
    : CertificationInfoPage(parent)
{
    setObjectName(QStringLiteral("IDCardUpdateViewController"));
    m_lblName = addRow(QStringLiteral("姓名"), QStringLiteral("lbl_Name"), QStringLiteral("legalPersonName"));
    m_lblIDCard = addRow(QStringLiteral("身份证号"), QStringLiteral("lbl_IDCard"), QStringLiteral("legalPersonIdCard"));
    m_lblTelephone = addRow(QStringLiteral("联系电话"), QStringLiteral("lbl_Telephone"), QStringLiteral("legalPersonPhone"));
}

void IDCardUpdateViewController::viewDidLoad()
{
    CertificationInfoPage::viewDidLoad();
    setTitle(QStringLiteral("法人信息"));
    // Blanks the labels before the request, so no stale value stays visible while loading.
    setupClear();
    setupData();
}

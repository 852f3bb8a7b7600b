/*
 * Lays out the legal-person form in two sections. Section 0 holds the three field rows under the
 * refusal header; section 1 holds the photo title row and a grid of three slots, followed by the
 * advice footer. validateConfrim enables submit once the name, the ID number and all three photos
 * are present. btn_ConfirmClick then checks the ID number and sends the text and base64 photos to
 * "auth/authLegalPersonInfo".
 */
#include "merchant/certification/IDCardViewController.h"

#include "ui/FormBuilder.h"
#include "net/ParamsExtension.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/LoadingOverlay.h"
#include "ui/Window.h"
#include "util/ValidationHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {
constexpr int kPhotoGap = 15;
constexpr int kTitleRowHeight = 44;
} // namespace

IDCardViewController::IDCardViewController(QWidget *parent)
    : CertificationForm(parent)
{
    setObjectName(QStringLiteral("IDCardViewController"));
}

int IDCardViewController::photoSide()
{
    // The 60 covers two 15-point margins and two 15-point gaps, so three slots fit across. For
    // example, a width of 375 gives (375−60)/3 = 105.
    return (Window::phoneSize().width() - 60) / 3;
}

void IDCardViewController::viewDidLoad()
{
    // The fields and slots must exist before CertificationForm::viewDidLoad builds the footer and
    // confirm button. Until then, validateConfrim returns at its null check.
    setupUI();
    setupEvent();
    CertificationForm::viewDidLoad();
    setTitle(QStringLiteral("法人信息"));
}

void IDCardViewController::setupUI()
{
    m_txtName = FormBuilder::field(QStringLiteral("txt_Name"), QStringLiteral("请输入法人姓名"));
    m_txtIDCard = FormBuilder::field(QStringLiteral("txt_IDCard"), QStringLiteral("请输入法人身份证号"));
    m_lblUserPhone = FormBuilder::field(QStringLiteral("lbl_UserPhone"), QStringLiteral("请输入联系电话"));
    m_rows[0] = fieldRow(QStringLiteral("姓名"), m_txtName, kNameCap);
    m_rows[1] = fieldRow(QStringLiteral("身份证号"), m_txtIDCard, kIDCardCap);
    // The phone row takes no cap and no length limit.
    m_rows[2] = fieldRow(QStringLiteral("联系电话"), m_lblUserPhone);

    m_photoTitleRow = FormBuilder::keep(new QWidget(this));
    auto *titleLayout = new QHBoxLayout(m_photoTitleRow);
    titleLayout->setContentsMargins(15, 0, 15, 0);
    titleLayout->addWidget(new CellLabel(QStringLiteral("身份证照片"), m_photoTitleRow));

    // Front and back side by side, the held card below the front.
    const int side = photoSide();
    m_btnFront = photoButton(QStringLiteral("btn_Front"), QStringLiteral("身份证正面"), side);
    m_btnReverse = photoButton(QStringLiteral("btn_Reverse"), QStringLiteral("身份证反面"), side);
    m_btnHold = photoButton(QStringLiteral("btn_Hold"), QStringLiteral("手持身份证"), side);
    m_photoRow = FormBuilder::keep(new QWidget(this));
    m_photoRow->setObjectName(QStringLiteral("photoRow"));
    auto *grid = new QGridLayout(m_photoRow);
    grid->setContentsMargins(kPhotoGap, kPhotoGap, kPhotoGap, kPhotoGap);
    grid->setSpacing(kPhotoGap);
    grid->addWidget(m_btnFront, 0, 0);
    grid->addWidget(m_btnReverse, 0, 1);
    grid->addWidget(m_btnHold, 1, 0);
    // Column 2 absorbs the extra width, so the two slot columns stay packed to the left.
    grid->setColumnStretch(2, 1);

    setAdviceTitle(QStringLiteral("确认以上内容为商铺真实有效信息，法人信息认证一旦修改将需要重新审核。"));
}

void IDCardViewController::setupEvent()
{
    // Return in the name field moves focus to the ID number; the chain stops there.
    connect(m_txtName, &QLineEdit::returnPressed, this, [this] { m_txtIDCard->setFocus(); });
}

int IDCardViewController::numberOfRowsInSection(int section)
{
    // Section 0 has three field rows; section 1 has the photo title and the grid.
    return section == 0 ? 3 : 2;
}

QWidget *IDCardViewController::cellForRowAtIndexPath(int section, int row)
{
    // qBound clamps any row to 0–2, so the array is never read out of range.
    if (section == 0)
        return m_rows[qBound(0, row, 2)];
    // Any row of section 1 other than 0 gets the photo grid.
    return row == 0 ? m_photoTitleRow : m_photoRow;
}

int IDCardViewController::heightForRowAtIndexPath(int section, int row)
{
    // Two slot rows plus three 15-point gaps (top margin, spacing, bottom margin); a side of 105
    // gives 45 + 210 = 255.
    if (section == 1 && row == 1)
        return 45 + 2 * photoSide();
    if (section == 1)
        return kTitleRowHeight;
    // Rows in section 0 keep the base height.
    return CertificationForm::heightForRowAtIndexPath(section, row);
}

QWidget *IDCardViewController::viewForHeaderInSection(int section)
{
    if (section != 0)
        return nullptr;
    // The header appears only when the legal person's status is 2, with that status's refusal
    // reason.
    return refusalHeader(userAuthInfoModel().getLegalPersonStatus(), userAuthInfoModel().legalNoPassReason);
}

double IDCardViewController::heightForHeaderInSection(int section)
{
    if (section != 0)
        return CertificationForm::heightForHeaderInSection(section);
    return refusalHeaderHeight(userAuthInfoModel().getLegalPersonStatus());
}

QWidget *IDCardViewController::viewForFooterInSection(int section)
{
    return section == 1 ? adviceContent() : nullptr;
}

double IDCardViewController::heightForFooterInSection(int section)
{
    return section == 1 ? adviceContentH() : CertificationForm::heightForFooterInSection(section);
}

void IDCardViewController::validateConfrim()
{
    // Null while validateConfrim runs from text changes made before the footer exists.
    if (!btn_Confirm())
        return;
    // The phone is not required for submission.
    btn_Confirm()->setEnabled(!m_txtName->text().isEmpty() && !m_txtIDCard->text().isEmpty() && isFilled(m_btnFront)
                            && isFilled(m_btnReverse) && isFilled(m_btnHold));
}

void IDCardViewController::btn_ConfirmClick()
{
    // The ID number is checked only on tap, so an enabled button can still lead to this error.
    if (!ValidationHelp::validateIdentityCard(m_txtIDCard->text())) {
        LoadingOverlay::showError(QStringLiteral("身份证号输入有误！"));
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("name"), m_txtName->text());
    params.insert(QStringLiteral("identityNum"), m_txtIDCard->text());
    // photoOf returns the full-size image stored when the slot was filled, not the cropped copy
    // shown on the button.
    params.insert(QStringLiteral("identityFrontCard"), encodedPhoto(photoOf(m_btnFront)));
    params.insert(QStringLiteral("identityBackCard"), encodedPhoto(photoOf(m_btnReverse)));
    params.insert(QStringLiteral("handCard"), encodedPhoto(photoOf(m_btnHold)));
    params.insert(QStringLiteral("phone"), m_lblUserPhone->text());
    submit(QStringLiteral("auth/authLegalPersonInfo"), params);
}

/*
 * Builds the store certification form as a three-section table: four text fields, a licence photo
 * under its title, and a map row that opens the map picker once location access is allowed. The
 * picker hands the place back through setPlace, which fills the read-only address view and re-runs
 * validateConfrim. The confirm button enables from the fields and the photo alone, so
 * btn_ConfirmClick still refuses to send until a place is picked, then submits the fields, the
 * encoded photo and the place's coordinates.
 */
#include "merchant/certification/StoreInformationViewController.h"

#include "app/CommonHelp.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/MapViewController.h"
#include "net/ParamsExtension.h"
#include "platform/LocationAccess.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TextViewPlaceHolder.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
constexpr int kTitleRowHeight = 44;
constexpr int kTitleWidth = 70;
const QString kLocationRefused = QStringLiteral("请在iPhone的”设置-隐私-定位服务“选项中，允许澄禾访问你的位置");
} // namespace

StoreInformationViewController::StoreInformationViewController(QWidget *parent)
    : CertificationForm(parent)
{
    setObjectName(QStringLiteral("StoreInformationViewController"));
}

int StoreInformationViewController::photoSide()
{
    // Two photos fit side by side after 45 points of margins: a 375-wide screen gives (375 - 45) /
    // 2 = 165, and integer division drops any half point.
    return (Window::phoneSize().width() - 45) / 2;
}

void StoreInformationViewController::viewDidLoad()
{
    // Rows and fields are built before the base class's viewDidLoad runs, so they already exist
    // whatever it does with them.
    setupUI();
    setupEvent();
    CertificationForm::viewDidLoad();
    setTitle(QStringLiteral("商铺信息"));
}

void StoreInformationViewController::setupUI()
{
    m_txtName = FormBuilder::field(QStringLiteral("txt_Name"), QStringLiteral("请输入商铺名称"));
    m_txtPhone = FormBuilder::field(QStringLiteral("txt_Phone"), QStringLiteral("请输入商铺电话"));
    m_txtRegister = FormBuilder::field(QStringLiteral("txt_Register"), QStringLiteral("请输入工商注册号"));
    m_txtAddress = FormBuilder::field(QStringLiteral("txt_Address"), QStringLiteral("请输入商铺地址"));
    // Only name and phone get a length cap (10 and 11); the registration number and the address
    // are left uncapped.
    m_rows[0] = fieldRow(QStringLiteral("商铺名称"), m_txtName, kNameCap);
    m_rows[1] = fieldRow(QStringLiteral("商铺电话"), m_txtPhone, kPhoneCap);
    m_rows[2] = fieldRow(QStringLiteral("注册号"), m_txtRegister);
    m_rows[3] = fieldRow(QStringLiteral("商铺地址"), m_txtAddress);

    m_photoTitleRow = FormBuilder::keep(new QWidget(this));
    auto *titleLayout = new QHBoxLayout(m_photoTitleRow);
    titleLayout->setContentsMargins(15, 0, 15, 0);
    titleLayout->addWidget(new CellLabel(QStringLiteral("营业执照"), m_photoTitleRow));

    m_btnPhoto = photoButton(QStringLiteral("btn_Photo"), QStringLiteral("营业执照照片"), photoSide());
    m_photoRow = FormBuilder::keep(new QWidget(this));
    m_photoRow->setObjectName(QStringLiteral("photoRow"));
    auto *photoLayout = new QHBoxLayout(m_photoRow);
    photoLayout->setContentsMargins(15, 15, 15, 15);
    photoLayout->addWidget(m_btnPhoto);
    photoLayout->addStretch();

    // The map row: a tap anywhere on it opens the map, so the text view
    // only shows the picked address.
    m_mapRow = FormBuilder::keep(new QWidget(this));
    m_mapRow->setObjectName(QStringLiteral("mapRow"));
    auto *mapLayout = new QHBoxLayout(m_mapRow);
    // The title stays level with the first line of the address.
    mapLayout->setContentsMargins(15, 8, 15, 8);
    mapLayout->setSpacing(10);
    auto *mapTitle = new CellLabel(QStringLiteral("商铺位置"), m_mapRow);
    mapTitle->setFixedWidth(kTitleWidth);
    mapTitle->setContentsMargins(0, 4, 0, 0);
    mapLayout->addWidget(mapTitle, 0, Qt::AlignTop);
    m_txtMapAddress = new QPlainTextEdit(m_mapRow);
    m_txtMapAddress->setObjectName(QStringLiteral("txt_mapAddress"));
    m_txtMapAddress->setReadOnly(true);
    m_txtMapAddress->setFrameShape(QFrame::NoFrame);
    m_txtMapAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtMapAddress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtMapAddress->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_txtMapAddress->setFocusPolicy(Qt::NoFocus);
    m_txtMapAddress->setFont(FontHelp::systemFont(Metrics::formFontSize));
    m_txtMapAddress->viewport()->setAutoFillBackground(false);
    m_txtMapAddress->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }").arg(Palette::css(Palette::textDark)));
    TextViewPlaceHolder::addPlaceHolder(m_txtMapAddress, QStringLiteral("获取商铺位置"));
    mapLayout->addWidget(m_txtMapAddress, 1);

    setAdviceTitle(QStringLiteral("确认以上内容为商铺真实有效信息，商铺信息认证一旦通过认证，再次修改需要重新审核。"));
}

void StoreInformationViewController::setupEvent()
{
    // Return in each field moves focus to the next one down the form; the address field, being
    // last, has no successor.
    connect(m_txtName, &QLineEdit::returnPressed, this, [this] { m_txtPhone->setFocus(); });
    connect(m_txtPhone, &QLineEdit::returnPressed, this, [this] { m_txtRegister->setFocus(); });
    connect(m_txtRegister, &QLineEdit::returnPressed, this, [this] { m_txtAddress->setFocus(); });
}

int StoreInformationViewController::numberOfRowsInSection(int section)
{
    switch (section) {
    case 0:
        // Section 0 holds the four field rows, section 1 the photo title and the photo, and every
        // other section (only 2 here) the single map row.
        return 4;
    case 1:
        return 2;
    default:
        return 1;
    }
}

QWidget *StoreInformationViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return m_rows[qBound(0, row, 3)];
    if (section == 1)
        return row == 0 ? m_photoTitleRow : m_photoRow;
    return m_mapRow;
}

int StoreInformationViewController::heightForRowAtIndexPath(int section, int row)
{
    if (section == 1)
        return row == 1 ? 30 + photoSide() : kTitleRowHeight;
    if (section == 2)
        return kMapRowHeight;
    return CertificationForm::heightForRowAtIndexPath(section, row);
}

void StoreInformationViewController::didSelectRowAtIndexPath(int section, int)
{
    // Editing ends on any row tap, before the map is pushed, so no field is left mid-edit behind
    // it.
    endEditing();
    if (section == 2)
        openMapIfAllowed();
}

void StoreInformationViewController::openMapIfAllowed()
{
    using Status = LocationAccess::AuthorizationStatus;
    LocationAccess *access = LocationAccess::instance();
    const Status status = access->authorizationStatus();
    // Not yet determined counts as allowed alongside both granted states, so a merchant who was
    // never asked still reaches the map; any other status, or the service being off, leads to the
    // alert.
    const bool allowed = status == Status::AuthorizedAlways || status == Status::NotDetermined
        || status == Status::AuthorizedWhenInUse;
    if (access->locationServicesEnabled() && allowed) {
        // The form is held weakly: if it closes before the picker hands back a place, the callback
        // finds the pointer null and drops the place.
        QPointer<StoreInformationViewController> self = this;
        CommonHelp::pushRegistered<MapViewController>(
            this, CommonHelp::kClassNames, MerchantScreens::kMapViewController, [self](MapViewController *map) {
                map->setAddress([self](const PlaceModel &place) {
                    if (self)
                        self->setPlace(place);
                });
            });
        return;
    }
    // Refused, or the location service switched off: either way the map
    // cannot help, so say how to allow it rather than doing nothing.
    AlertController::alertShowWithTarget(this, QStringLiteral("获取失败"), kLocationRefused, QStringLiteral("好的"), {},
                                         QStringLiteral("设置"), [] { CommonHelp::openAPPSetting(); });
}

void StoreInformationViewController::setPlace(const PlaceModel &place)
{
    m_placeModel = place;
    m_txtMapAddress->setPlainText(place.address);
    // The hint label, when there is one, is hidden here so it does not sit over the picked
    // address.
    if (QLabel *hint = TextViewPlaceHolder::placeHolderTextView(m_txtMapAddress))
        hint->hide();
    // The button check runs again after a pick, though the place itself plays no part in it.
    validateConfrim();
}

QWidget *StoreInformationViewController::viewForHeaderInSection(int section)
{
    if (section != 0)
        return nullptr;
    // Only section 0 has a header: the store's refusal state and reason, read from the model the
    // tab passed in.
    return refusalHeader(userAuthInfoModel().getStoreStatus(), userAuthInfoModel().storeNoPassReason);
}

double StoreInformationViewController::heightForHeaderInSection(int section)
{
    if (section != 0)
        return CertificationForm::heightForHeaderInSection(section);
    return refusalHeaderHeight(userAuthInfoModel().getStoreStatus());
}

QWidget *StoreInformationViewController::viewForFooterInSection(int section)
{
    // The advice text is the footer of the last section, under the map row.
    return section == 2 ? adviceContent() : nullptr;
}

double StoreInformationViewController::heightForFooterInSection(int section)
{
    return section == 2 ? adviceContentH() : CertificationForm::heightForFooterInSection(section);
}

void StoreInformationViewController::validateConfrim()
{
    if (!btn_Confirm())
        return;
    // For example, all four fields typed but no licence photo keeps the button disabled.
    btn_Confirm()->setEnabled(!m_txtName->text().isEmpty() && !m_txtPhone->text().isEmpty()
                            && !m_txtRegister->text().isEmpty() && !m_txtAddress->text().isEmpty()
                            && isFilled(m_btnPhoto));
}

void StoreInformationViewController::btn_ConfirmClick()
{
    // The button can be enabled without a place, so the place is checked here and the merchant is
    // told to mark it on the map.
    if (!m_placeModel) {
        AlertController::knowShowWithTarget(this, QStringLiteral("请从地图标出商铺位置"));
        return;
    }
    QJsonObject params = getParams();
    params.insert(QStringLiteral("name"), m_txtName->text());
    params.insert(QStringLiteral("phone"), m_txtPhone->text());
    params.insert(QStringLiteral("registrationNum"), m_txtRegister->text());
    params.insert(QStringLiteral("address"), m_txtAddress->text());
    // The licence goes as the photo encoded by the base form; the coordinates come from the picked
    // place, not from the typed address.
    params.insert(QStringLiteral("license"), encodedPhoto(photoOf(m_btnPhoto)));
    params.insert(QStringLiteral("longitude"), m_placeModel->longitude);
    params.insert(QStringLiteral("latitude"), m_placeModel->latitude);
    submit(QStringLiteral("auth/authStoreInfo"), params);
}

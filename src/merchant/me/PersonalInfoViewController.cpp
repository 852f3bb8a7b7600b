/*
 * Shows and edits the merchant profile as a three-section table whose rows are built once in the
 * constructor and handed back on every cell request: section 0 is the avatar, section 1 the rows
 * that rows() lists, section 2 the sign-out button. Each appearance reloads the cached merchant
 * info into the labels and the avatar. Tapping the avatar opens the photo sheet; a picked image is
 * uploaded, then the merchant info is fetched again, stored and redrawn. The other rows push their
 * editors through the registry or the security screens.
 */
#include "merchant/me/PersonalInfoViewController.h"

#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "controls/MenuRowCell.h"
#include "controls/PhotoViewController.h"
#include "controls/ShowInfoModel.h"
#include "merchant/MerchantScreens.h"
#include "merchant/me/PersonalInputViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "security/SecurityScreens.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/ColorHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/ImageViewExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Heights in pixels of the avatar row and of the sign-out row; the rows of section 1 use
// Metrics::formRowHeight.
constexpr int kAvatarRowHeight = 80;
constexpr int kAvatarSide = 60;
constexpr int kLoginOutRowHeight = 90;

// Builds one title-only row with an optional arrow; its detail label is filled later by setupData.
MenuRowCell *keptRow(const QString &title, bool arrow)
{
    ShowInfoModel model = ShowInfoModel::initWithTitle(title, QString());
    model.arrow = arrow;
    auto *cell = new MenuRowCell(model);
    // The rows live as long as the screen, so they carry their white themselves.
    ViewExtension::fillBackground(cell, Palette::color(Palette::white));
    FormBuilder::keep(cell);
    return cell;
}
} // namespace

PersonalInfoViewController::PersonalInfoViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("PersonalInfoViewController"));

    auto *avatarRow = keptRow(QStringLiteral("头像"), true);
    m_headerImageView = new QLabel(avatarRow);
    m_headerImageView->setObjectName(QStringLiteral("headerImageView"));
    m_headerImageView->setFixedSize(kAvatarSide, kAvatarSide);
    m_headerImageView->setScaledContents(true);
    // The cast relies on MenuRowCell laying its row out with a QHBoxLayout, so that the picture
    // sits after the title.
    static_cast<QHBoxLayout *>(avatarRow->layout())->addWidget(m_headerImageView);
    m_avatarRow = avatarRow;

    // m_rowCells is indexed by the Row value, and all five rows are built for every merchant;
    // rows() decides which of them the table shows.
    m_rowCells[int(Row::Name)] = keptRow(QStringLiteral("昵称"), true);
    m_rowCells[int(Row::Name)]->detailTextLabel()->setObjectName(QStringLiteral("lbl_NickName"));
    m_rowCells[int(Row::Phone)] = keptRow(QStringLiteral("手机号码"), false);
    m_rowCells[int(Row::Phone)]->detailTextLabel()->setObjectName(QStringLiteral("lbl_Phone"));
    m_rowCells[int(Row::LoginPassword)] = keptRow(QStringLiteral("修改登录密码"), true);
    m_rowCells[int(Row::CashPassword)] = keptRow(QStringLiteral("现金密码"), true);
    m_rowCells[int(Row::Gesture)] = keptRow(QStringLiteral("安全手势"), true);

    m_loginOut = new BaseButton(QStringLiteral("退出登录"));
    m_loginOut->setObjectName(QStringLiteral("btn_LoginOut"));
    m_loginOut->setMinimumHeight(44);
    m_loginOutRow = FormBuilder::buttonRow(kLoginOutRowHeight, {m_loginOut});

    // Every row belongs to the screen and stays hidden until the table places it.
    for (QWidget *row : {m_avatarRow, m_loginOutRow})
        row->setParent(this);
    for (QWidget *row : m_rowCells) {
        row->setParent(this);
        row->hide();
    }
    m_avatarRow->hide();
    m_loginOutRow->hide();
}

QLabel *PersonalInfoViewController::lbl_NickName() const
{
    return m_rowCells[int(Row::Name)]->detailTextLabel();
}

QLabel *PersonalInfoViewController::lbl_Phone() const
{
    return m_rowCells[int(Row::Phone)]->detailTextLabel();
}

void PersonalInfoViewController::viewDidLoad()
{
    setTitle(QStringLiteral("商家资料"));
    // The labels start empty until setupData fills them in viewWillAppear.
    lbl_NickName()->clear();
    lbl_Phone()->clear();
    m_loginOut->setButtonOrangeStyle();
    // Connected in viewDidLoad, so the click is wired once per load.
    connect(m_loginOut, &QAbstractButton::clicked, this, &PersonalInfoViewController::btn_LoginOutClick);
    BaseTableViewController::viewDidLoad();
}

void PersonalInfoViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    setupData();
}

void PersonalInfoViewController::setupData()
{
    m_merchantModel = BaseModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo());
    lbl_NickName()->setText(m_merchantModel.shownName());
    lbl_Phone()->setText(m_merchantModel.shownPhone());
    // The avatar is drawn round from the icon URL, with "face100" as the fallback image and a
    // 2-pixel border.
    ImageViewExtension::setCircleImageWithUrlString(m_headerImageView, m_merchantModel.icon, QStringLiteral("face100"),
                                                    2, Palette::color(Palette::avatarBorder));
    // Reloading makes the table ask rows() again, so the cash-password row follows the current
    // sub-merchant state.
    reloadData();
}

QList<PersonalInfoViewController::Row> PersonalInfoViewController::rows() const
{
    // A sub-merchant gets four rows and any other merchant five, so row 3 is Gesture for a
    // sub-merchant and CashPassword otherwise.
    if (UserDataHelp::isSubMerchant())
        return {Row::Name, Row::Phone, Row::LoginPassword, Row::Gesture};
    return {Row::Name, Row::Phone, Row::LoginPassword, Row::CashPassword, Row::Gesture};
}

int PersonalInfoViewController::numberOfRowsInSection(int section)
{
    // Sections 0 and 2 always hold exactly one row.
    return section == 1 ? int(rows().size()) : 1;
}

QWidget *PersonalInfoViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0)
        return m_avatarRow;
    if (section == 2)
        return m_loginOutRow;
    const auto list = rows();
    // Maps a table row to its built cell through rows(); for example, a sub-merchant's row 3 gives
    // m_rowCells[4], the gesture row.
    return row >= 0 && row < list.size() ? m_rowCells[int(list.at(row))] : nullptr;
}

int PersonalInfoViewController::heightForRowAtIndexPath(int section, int)
{
    if (section == 0)
        return kAvatarRowHeight;
    return section == 2 ? kLoginOutRowHeight : Metrics::formRowHeight;
}

void PersonalInfoViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section == 0) {
        // The sheet is made on the first tap and reused after that.
        if (PhotoViewController *sheet = photoAlert())
            sheet->present(this);
        return;
    }
    if (section != 1)
        return;
    const auto list = rows();
    if (row < 0 || row >= list.size())
        return;
    switch (list.at(row)) {
    case Row::Name: {
        // The editor reads its title and value when it loads, so both are handed over in the
        // configure callback; the name is captured by value, so the callback does not use this
        // screen.
        const QString name = m_merchantModel.name;
        CommonHelp::pushRegistered<PersonalInputViewController>(this, AccountScreens::kMeStoryboard, MerchantScreens::kPersonalInputVC,
                                                                [name](PersonalInputViewController *editor) {
                                                                    editor->setName(QStringLiteral("昵称"));
                                                                    editor->setValue(name);
                                                                });
        break;
    }
    // The phone row has no arrow and does nothing when tapped.
    case Row::Phone:
        break;
    case Row::LoginPassword:
        CommonHelp::pushRegistered(this, AccountScreens::kMeStoryboard, AccountScreens::kUpdatePasswordVC);
        break;
    case Row::CashPassword:
        SecurityScreens::checkPaywordAndOpen(this, SecurityScreens::CashPasswordCaller::Profile);
        break;
    case Row::Gesture:
        CommonHelp::pushRegistered(this, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kSecurityGesturesVC);
        break;
    }
}

PhotoViewController *PersonalInfoViewController::photoAlert()
{
    // m_photoAlert is a QPointer, so if the sheet has been destroyed, a new one is made on the
    // next call.
    if (!m_photoAlert)
        m_photoAlert = PhotoViewController::photoAlertControllerShowTargetController(this, this);
    return m_photoAlert;
}

void PersonalInfoViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                                     const PickedMediaInfo &info)
{
    const QImage image =
        ImageExtension::imageWithImagePickerController(info.sourceType, info.originalImage, info.editedImage);
    // The image is uploaded before the picker is dismissed; a missing picker only skips the
    // dismissal.
    uploadWithImage(image);
    if (picker)
        picker->dismissViewController(true);
}

void PersonalInfoViewController::uploadWithImage(const QImage &image)
{
    // A null image sends nothing.
    if (image.isNull())
        return;
    QJsonObject params = getParams();
    // The picture is sent base64-encoded in the "image" field, together with the common
    // parameters.
    params.insert(QStringLiteral("image"), ImageExtension::getBase64(image));
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("merchant/uploadIcon"), params, [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // Once the upload is accepted, the info is fetched again and stored, and setupData
            // redraws the avatar from the new icon URL; if either answer is rejected, AnswerCheck
            // shows its description and the chain stops there.
            JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("merchant/getMerchantInfo"), getParams(),
                                                      [this](const JYWResponse &info) {
                                                          if (!AnswerCheck::acceptOrShowDes(info))
                                                              return;
                                                          UserDataHelp::updateUserInfo(info);
                                                          setupData();
                                                          LoadingOverlay::showSuccess(QStringLiteral("修改成功！"));
                                                      });
        });
}

void PersonalInfoViewController::btn_LoginOutClick()
{
    // The session ends on this device whatever the server answers, offline
    // included: a merchant who asked to sign out must not stay signed in
    // because the network failed. Telling the server is best effort.
    auto signOut = [](const JYWResponse &) {
        // The same handler runs on the answer and on failure; the check skips loginOut when the
        // session has already ended.
        if (UserDataHelp::isLogin())
            CommonHelp::loginOut();
    };
    // No owner: the answer signs out even when the profile is gone by then.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, QStringLiteral("account/logout"), getParams(), signOut, signOut);
}

#include "rewards/addresses/AddAddressViewController.h"

#include "controls/PickerView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MerchantInfoRefresh.h"
#include "net/ParamsExtension.h"
#include "rewards/addresses/AddressList.h"
#include "rewards/addresses/AddressPickerView.h"
#include "rewards/addresses/JobChooseCell.h"
#include "rewards/addresses/JobFillCell.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/TableView.h"
#include "util/TimeHelp.h"
#include "util/ValidationHelp.h"

namespace {

constexpr int kPostalCodeLength = 6;
constexpr int kDetailMin = 5;
constexpr int kDetailMax = 60;

const QString kAreaSheetTitle = QStringLiteral("请选择省、市、区");
const QString kNamePlaceholder = QStringLiteral("请填写收货人姓名");
const QString kStreetPlaceholder = QStringLiteral("请输入所在街道");

// The index of a node in a column, or -1: the sheet moves only to entries it finds.
qsizetype indexOf(const AreaList &list, const AddressPtr &node)
{
    return node ? list.indexOf(node) : -1;
}

QString chosenName(const AddressPtr &node)
{
    return AddressPickerView::isNoData(node) ? QString(QLatin1String("")) : node->name;
}

} // namespace

AddAddressViewController::AddAddressViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("AddAddressViewController"));
}

AddAddressViewController::~AddAddressViewController() = default;

void AddAddressViewController::setType(int type)
{
    m_type = type;
}

void AddAddressViewController::setAddressModel(const AddressModel &address)
{
    m_addressModel = address;
}

void AddAddressViewController::viewDidLoad()
{
    setupData();
    setupUI();
    BaseTableViewController::viewDidLoad();
    FormBuilder::placeFooter(m_footerView);
}

void AddAddressViewController::setupData()
{
    loadAreas();
    for (int row = 0; row < RowCount; ++row) {
        JobCell *cell = row == RowArea ? static_cast<JobCell *>(new JobChooseCell) : new JobFillCell;
        cell->setParent(this);
        cell->hide();
        m_cells.append(static_cast<JobCell *>(FormBuilder::keep(cell)));
    }
    dataItemsData();
}

void AddAddressViewController::setupUI()
{
    setTitle(m_type == TypeEdit ? QStringLiteral("修改收货地址") : QStringLiteral("添加收货地址"));
    m_btnConfirm = new BaseButton(QStringLiteral("完成"));
    m_btnConfirm->setObjectName(QStringLiteral("btn_Confirm"));
    m_btnConfirm->setEnabled(false);
    connect(m_btnConfirm, &QAbstractButton::clicked, this, &AddAddressViewController::btn_ConfirmClick);
    m_footerView = FormBuilder::bigFooter(this, m_btnConfirm);
    // "完成" goes on exactly while every row holds text (an area of spaces
    // only shows as empty, see dataItemsData).
    QList<QLineEdit *> fields;
    for (JobCell *cell : std::as_const(m_cells))
        fields.append(cell->txt_Value());
    FormBuilder::requireFields(m_btnConfirm, fields);
}

void AddAddressViewController::dataItemsData()
{
    auto typing = [this](QString AddressModel::*field) {
        return ShowInfoModel::OperationParamBlock([this, field](const QVariant &text) {
            m_addressModel.*field = text.toString();
        });
    };
    const QString area = AddressModel::isBlank(m_addressModel.addressProCityArea) ? QString()
                                                                                  : m_addressModel.addressProCityArea;
    m_dataItems = {
        ShowInfoModel::initwithJobTitle(QStringLiteral("收货人"), kNamePlaceholder,
                                        m_addressModel.name, false, typing(&AddressModel::name)),
        ShowInfoModel::initwithJobTitle(QStringLiteral("手机号"), QStringLiteral("请输入手机号码"), m_addressModel.phone,
                                        false, typing(&AddressModel::phone)),
        ShowInfoModel::initwithJobTitle(QStringLiteral("收货地址"), kAreaSheetTitle, area, true,
                                        ShowInfoModel::OperationBlock([this] { companyAddressPickerViewShow(); })),
        ShowInfoModel::initwithJobTitle(QStringLiteral("街道"), kStreetPlaceholder,
                                        m_addressModel.addressStreet, false, typing(&AddressModel::addressStreet)),
        ShowInfoModel::initwithJobTitle(QStringLiteral("详细地址"), QStringLiteral("请输入详细地址"),
                                        m_addressModel.addressDetail, false, typing(&AddressModel::addressDetail)),
        ShowInfoModel::initwithJobTitle(QStringLiteral("邮政编码"), QStringLiteral("请入邮政编码"),
                                        m_addressModel.zipCode, false, typing(&AddressModel::zipCode)),
    };
    for (int row = 0; row < m_cells.size() && row < m_dataItems.size(); ++row)
        m_cells.at(row)->setModel(m_dataItems.at(row));
}

JobCell *AddAddressViewController::cell(int row) const
{
    return row >= 0 && row < m_cells.size() ? m_cells.at(row) : nullptr;
}

int AddAddressViewController::numberOfRowsInSection(int)
{
    return int(m_cells.size());
}

QWidget *AddAddressViewController::cellForRowAtIndexPath(int, int row)
{
    return cell(row);
}

int AddAddressViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void AddAddressViewController::didSelectRowAtIndexPath(int, int row)
{
    endEditing();
    if (row >= 0 && row < m_dataItems.size() && m_dataItems.at(row).operationBlock)
        m_dataItems.at(row).operationBlock();
}

void AddAddressViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    // The footer floats over the bottom of the screen whatever the scroll;
    // the table keeps room for it below its last row.
    FormBuilder::placeFooter(m_footerView);
}

// ------------------------------------------------------------ areas

void AddAddressViewController::loadAreas()
{
    m_areaWatcher = new QFutureWatcher<std::optional<AreaList>>(this);
    connect(m_areaWatcher, &QFutureWatcherBase::finished, this, [this] {
        m_areasRead = true;
        const std::optional<AreaList> provinces = m_areaWatcher->future().result();
        // An unreadable file leaves the form without areas: the row then opens nothing.
        if (provinces)
            addressXMLParserList(*provinces);
        emit areasLoaded();
        if (m_showAreasWhenLoaded) {
            m_showAreasWhenLoaded = false;
            companyAddressPickerViewShow();
        }
    });
    m_areaWatcher->setFuture(AddressXMLParser::handlerAddressInBackground());
}

void AddAddressViewController::addressXMLParserList(const AreaList &array)
{
    m_companyAddressItems = array;
    if (!m_addressPickerView)
        m_addressPickerView = new AddressPickerView(this);
    m_addressPickerView->initAddressArray(m_companyAddressItems);
}

void AddAddressViewController::companyAddressPickerViewShow()
{
    endEditing();
    if (!m_areasRead) {
        // The file is still being read: the sheet opens as soon as it is.
        m_showAreasWhenLoaded = true;
        return;
    }
    if (!m_addressPickerView || (m_companyAddressPickerView && !m_companyAddressPickerView->isHiding()))
        return;
    auto *sheet = new ChoosePickerView;
    m_companyAddressPickerView = sheet;
    sheet->pickerView()->setDataSource(m_addressPickerView);
    sheet->pickerView()->setDelegate(m_addressPickerView);
    sheet->setDelegate(this);
    sheet->setTitle(kAreaSheetTitle);
    moveToCurrentChoice(sheet->pickerView());
    sheet->show();
}

void AddAddressViewController::moveToCurrentChoice(PickerView *picker)
{
    // A new sheet starts at the first rows; the choice kept from the last
    // one is found in its columns. A placeholder is in none of them, so its
    // column (and, without a city, the district column) stays at the top.
    const AddressPickerView *choice = m_addressPickerView;
    const qsizetype province = indexOf(m_companyAddressItems, choice->province());
    if (province < 0)
        return;
    picker->selectRow(int(province), AddressPickerView::kProvinceColumn, true);
    const AreaList &cities = m_companyAddressItems.at(province)->sonAddress;
    const qsizetype city = indexOf(cities, choice->city());
    if (city < 0)
        return;
    picker->selectRow(int(city), AddressPickerView::kCityColumn, true);
    const qsizetype county = indexOf(cities.at(city)->sonAddress, choice->county());
    if (county >= 0)
        picker->selectRow(int(county), AddressPickerView::kCountyColumn, true);
}

void AddAddressViewController::pickerViewDidDoneClick(PickerView *)
{
    if (!m_addressPickerView)
        return;
    m_addressModel.addressProvince = chosenName(m_addressPickerView->province());
    m_addressModel.addressCity = chosenName(m_addressPickerView->city());
    m_addressModel.addressArea = chosenName(m_addressPickerView->county());
    m_addressModel.updateProCityArea();
    dataItemsData();
    reloadData();
}

// ------------------------------------------------------------ saving

bool AddAddressViewController::isPostalCode(const QString &text)
{
    if (text.size() != kPostalCodeLength)
        return false;
    bool allZero = true;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        allZero = allZero && c == u'0';
    }
    return !allZero;
}

QString AddAddressViewController::checkFailure(const AddressModel &address)
{
    // A row of blanks and marks that draw nothing holds no address: it is
    // refused with the words the row shows while it is empty.
    const auto blank = [](const QString &text) { return ValidationHelp::visibleLength(text) == 0; };
    if (blank(address.name))
        return kNamePlaceholder;
    if (!ValidationHelp::isTelNumber(address.phone))
        return QStringLiteral("请输入正确手机号！");
    if (blank(address.addressStreet))
        return kStreetPlaceholder;
    // The bound counts every character ("5号 3楼" is five); a detail that
    // shows nothing at all is none.
    const qsizetype detail = address.addressDetail.size();
    if (detail < kDetailMin || detail > kDetailMax || blank(address.addressDetail))
        return QStringLiteral("详细地址字数必须在5-60之间！");
    if (!isPostalCode(address.zipCode))
        return QStringLiteral("内地邮编必须是6位数字！");
    return {};
}

void AddAddressViewController::btn_ConfirmClick()
{
    endEditing();
    // A tap that gets past the overlay, or one while the form is leaving,
    // sends nothing more.
    if (m_leaving || JYWNetworkingHelp::isPending(this))
        return;
    if (takeConfirmTap())
        return;
    if (const QString failure = checkFailure(m_addressModel); !failure.isEmpty()) {
        LoadingOverlay::showError(failure);
        return;
    }
    // What the lost write did is not known yet: find out before sending.
    if (m_writeUnsure) {
        readSavedAddress();
        return;
    }
    save();
}

void AddAddressViewController::save()
{
    const bool edits = m_type == TypeEdit || m_saved;
    QJsonObject params = getParams();
    if (edits && m_addressModel.hasAddressId())
        params.insert(QStringLiteral("addressId"), m_addressModel.addressId);
    m_addressModel.insertAddressFields(params);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this,
        edits ? QStringLiteral("user/editAddress") : QStringLiteral("user/addAddress"), params,
        [this, edits](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // The saved address as the server keeps it; what it leaves out
            // stays as typed. Its id is one the server gave: an answer
            // without a usable one keeps the id the form knew (none for a
            // new address).
            const QJsonValue knownId = m_addressModel.addressId;
            m_addressModel.fillWithDictionary(response.textDictionary());
            if (!m_addressModel.hasUsableId())
                m_addressModel.addressId = knownId;
            m_saved = m_saved || m_addressModel.hasUsableId();
            // Added, but under an id the answer did not name: the list tells
            // it before anything more is sent.
            if (!edits && !m_saved)
                m_writeUnsure = true;
            // The address stands whatever the record's refresh answers.
            MerchantInfoRefresh::fromApplicationServer(this, [this](bool) { getDataSuccessInfo(); });
        },
        {}, [this](const auto &done) { readSavedAddress(done); });
}

void AddAddressViewController::readSavedAddress(std::function<void(bool)> then)
{
    m_writeUnsure = true;
    AddressList::read(this, [this, then](const std::optional<QList<AddressModel>> &addresses) {
        // A list that did not come tells nothing; no list at all is a user
        // without addresses.
        if (addresses) {
            m_writeUnsure = false;
            findSavedAddress(*addresses);
        }
        if (then)
            then(addresses.has_value());
        }, AddressList::Refusal::Quiet);
}

void AddAddressViewController::findSavedAddress(const QList<AddressModel> &addresses)
{
    // Only an add may have gone through without the form knowing its id.
    if (m_type == TypeEdit || m_saved)
        return;
    // The newest entry with every field as typed is the one the lost add
    // made (an older twin of it, if any, holds the same address anyway).
    for (auto it = addresses.crbegin(); it != addresses.crend(); ++it) {
        if (it->hasUsableId() && it->hasSameFields(m_addressModel)) {
            m_addressModel.addressId = it->addressId;
            m_saved = true;
            return;
        }
    }
}

void AddAddressViewController::getDataSuccessInfo()
{
    m_leaving = true;
    LoadingOverlay::showSuccess(QStringLiteral("地址保存成功！"));
    TimeHelp::after(kLeaveDelayMs, this, [this] {
        NavigationStack *stack = navigationController();
        // Left by hand meanwhile: nothing more to do.
        if (stack && stack->topViewController() == this)
            stack->popViewControllerAnimated(true);
    });
}

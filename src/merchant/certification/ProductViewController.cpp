#include "merchant/certification/ProductViewController.h"

#include "app/CommonHelp.h"
#include "controls/MenuRowCell.h"
#include "controls/NoInfoView.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/ProductHeaderView.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "money/MoneyScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QString kRefusal = QStringLiteral("很抱歉，根据您的个人资料情况，澄禾暂无法为您授予信用额度，感谢您的支持。");
const QString kLegalFirst = QStringLiteral("抱歉，需要先通过法人信息认证才能绑定银行卡");
} // namespace

ProductViewController::ProductViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("ProductViewController"));
}

void ProductViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setupNav();
    // A card bound anywhere (the wallet too) changes the card row: the tab
    // reads its states again and opens nothing.
    connect(NotificationCenter::defaultCenter(), &NotificationCenter::posted, this, [this](const QString &name) {
        if (name == kAddCardNotification) {
            m_statesOutdated = true;
            setupData();
        }
    });
}

void ProductViewController::setupNav()
{
    setTitle(QStringLiteral("认证资料"));
}

void ProductViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    setupData();
}

void ProductViewController::setupData()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("auth/getMerchantAuthInfo"), getParams(),
        [this](const JYWResponse &response) {
            // A status that still carries a reason is no answer to show.
            if (!AnswerCheck::acceptQuietly(response))
                return statesFailed();
            // A state that is no whole number cannot be read: it is never
            // shown as "not certified".
            const QJsonObject answer = response.textDictionary();
            for (const char *key : {"legalPersonStatus", "storeStatus", "bankCardNum", "percent"}) {
                if (!JsonValueHelp::isReadableWholeNumber(answer.value(QLatin1String(key))))
                    return statesFailed();
            }
            m_userAuthInfoModel = BaseModel::modelWithDictionary<UserAuthInfoModel>(response.textDictionary());
            m_statesOutdated = false;
            if (m_failedView)
                m_failedView->hide();
            headerView();
            m_productHeaderView->setModel(m_userAuthInfoModel);
            m_data = loadPersonInfo();
            reloadData();
        },
        JYWNetworkingHelp::onFailedRead([this] { statesFailed(); }));
}

void ProductViewController::statesFailed()
{
    // States shown before stay (what went wrong has been said), unless a
    // card bound since outdated them; without them the tab is no empty page
    // but the failed state, which asks again.
    if (!m_data.isEmpty() && !m_statesOutdated)
        return;
    NoInfoView::failedCover(m_failedView, [this] { setupData(); }, this);
}

QList<ShowInfoModel> ProductViewController::loadPersonInfo()
{
    m_personInfo.clear();
    m_personInfo.append(ShowInfoModel::initwithPersonInfoTitle(QStringLiteral("法人信息"),
                                                               int(m_userAuthInfoModel.getLegalPersonStatus()),
                                                               [this] { legalPersonTapped(); }));
    m_personInfo.append(ShowInfoModel::initwithPersonInfoTitle(QStringLiteral("商铺信息"),
                                                               int(m_userAuthInfoModel.getStoreStatus()),
                                                               [this] { storeTapped(); }));
    m_personInfo.append(ShowInfoModel::initwithBankTitle(QStringLiteral("银行卡"), int(m_userAuthInfoModel.bankCardNum),
                                                         [this] { bankCardTapped(); }));
    return m_personInfo;
}

void ProductViewController::legalPersonTapped()
{
    openByStatus<IDCardViewController>(m_userAuthInfoModel.getLegalPersonStatus(), MerchantScreens::kIDCardVC,
                                       MerchantScreens::kIDCardUpdateVC);
}

void ProductViewController::storeTapped()
{
    openByStatus<StoreInformationViewController>(m_userAuthInfoModel.getStoreStatus(),
                                                 MerchantScreens::kStoreInformationVC,
                                                 MerchantScreens::kStoreUpdateVC);
}

// Both rows route alike: not submitted or refused but open again → the form
// (given what the tab knows), under review → the read-only page, refused for
// good → the refusal alert; a state this build does not know does nothing.
template <class Form>
void ProductViewController::openByStatus(qint64 status, const QString &formId, const QString &pageId)
{
    switch (status) {
    case 0:
    case 2: {
        const UserAuthInfoModel model = m_userAuthInfoModel;
        CommonHelp::pushRegistered<Form>(this, MoneyScreens::kProductStoryboard, formId,
                                         [model](Form *form) { form->setUserAuthInfoModel(model); });
        break;
    }
    case 1:
        CommonHelp::pushRegistered(this, MoneyScreens::kProductStoryboard, pageId);
        break;
    case 4:
        showRefusal();
        break;
    default:
        break;
    }
}

void ProductViewController::bankCardTapped()
{
    const qint64 legal = m_userAuthInfoModel.getLegalPersonStatus();
    if (legal == 0 || legal == 2) {
        AlertController::alertShowWithTarget(this, QStringLiteral(" "), kLegalFirst, QStringLiteral("确定"), {});
        return;
    }
    // Binding is open while the legal person is under review, passed or
    // refused for good: only a missing or refused-but-fixable submission stops it.
    if (m_userAuthInfoModel.bankCardNum != 0)
        CommonHelp::pushRegistered(this, CommonHelp::kClassNames, MoneyScreens::kAddCardsViewController);
    else
        MoneyScreens::bindCard(this);
}

void ProductViewController::showRefusal()
{
    AlertController::alertShowWithTarget(this, QStringLiteral(" "), kRefusal, QStringLiteral("确定"), {});
}

QWidget *ProductViewController::headerView()
{
    if (!m_headerView) {
        auto *header = new QWidget(this);
        header->setObjectName(QStringLiteral("headerView"));
        FormBuilder::keep(header);
        header->setFixedSize(Window::phoneSize().width(), kHeaderHeight);
        auto *layout = new QVBoxLayout(header);
        layout->setContentsMargins(0, 0, 0, 0);
        m_productHeaderView = new ProductHeaderView(header);
        layout->addWidget(m_productHeaderView);
        m_headerView = header;
    }
    return m_headerView;
}

int ProductViewController::numberOfRowsInSection(int)
{
    return int(m_data.size());
}

QWidget *ProductViewController::cellForRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= m_data.size())
        return nullptr;
    const ShowInfoModel &model = m_data.at(row);
    auto *cell = new MenuRowCell(model);
    cell->setObjectName(QStringLiteral("productCell"));
    // Both texts in the 16-point font; the detail keeps its state colour.
    FontHelp::applyTextStyle(cell->detailTextLabel(), Palette::textLight, Metrics::cellFontSize);
    if (model.descColor.isValid()) {
        QPalette palette = cell->detailTextLabel()->palette();
        palette.setColor(QPalette::WindowText, model.descColor);
        cell->detailTextLabel()->setPalette(palette);
    }
    return cell;
}

int ProductViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void ProductViewController::didSelectRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= m_data.size())
        return;
    // A copy: the block may replace the rows (an answer arriving meanwhile).
    const ShowInfoModel::OperationBlock block = m_data.at(row).operationBlock;
    if (block)
        block();
}

QWidget *ProductViewController::viewForHeaderInSection(int)
{
    return headerView();
}

double ProductViewController::heightForHeaderInSection(int)
{
    return kHeaderHeight;
}

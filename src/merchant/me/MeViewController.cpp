#include "merchant/me/MeViewController.h"

#include "app/CommonHelp.h"
#include "merchant/me/InviteShare.h"
#include "merchant/me/MeHeaderView.h"
#include "merchant/MerchantScreens.h"
#include "money/MoneyScreens.h"
#include "net/MerchantModel.h"
#include "net/UserDataHelp.h"
#include "platform/AppLifecycle.h"
#include "security/SecurityScreens.h"
#include "ui/FormBuilder.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/TabBarBase.h"
#include "ui/Window.h"

namespace {
constexpr int kSectionGap = 10;
} // namespace

MeViewController::MeViewController(QWidget *parent)
    : MenuTableViewController(Metrics::formRowHeight, parent)
{
    setObjectName(QStringLiteral("MeViewController"));
}

QList<ShowInfoModel> &MeViewController::items1()
{
    if (!m_itemsBuilt) {
        m_itemsBuilt = true;
        // The rows hold the screen weakly.
        const QPointer<MeViewController> self(this);
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("我的账单"), QStringLiteral("bill"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, CommonHelp::kClassNames, MoneyScreens::kBorrowViewController);
        }));
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("我的钱包"), QStringLiteral("qianbao"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC);
        }));
        m_items2.append(ShowInfoModel::initWithTitle(QStringLiteral("设置"), QStringLiteral("shezhi"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, AccountScreens::kMeStoryboard, MerchantScreens::kSettingVC);
        }));
        m_items3.append(ShowInfoModel::initWithTitle(QStringLiteral("更多服务"), QStringLiteral("gengduo"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, AccountScreens::kMeStoryboard, MerchantScreens::kMoreServicesVC);
        }));
    }
    return m_items1;
}

QList<ShowInfoModel> &MeViewController::items2()
{
    items1();
    return m_items2;
}

QList<ShowInfoModel> &MeViewController::items3()
{
    items1();
    return m_items3;
}

QList<QList<ShowInfoModel>> MeViewController::data()
{
    return {items1(), items2(), items3()};
}

void MeViewController::viewDidLoad()
{
    MenuTableViewController::viewDidLoad();
    setTitle(QStringLiteral("我"));
    // The invitation share of the me tab: the same texts as the invitation
    // screen, without the one channel the me tab leaves out.
    NoHighlitedButton *share =
        UIBarButtonItem::initWithTitle(QStringLiteral("分享"), QString(), this, [this] { openSharePanel(); });
    share->setObjectName(QStringLiteral("shareItem"));
    setRightBarButtonItem(share);
    // Every return to the foreground asks for the gesture again, whichever
    // tab shows at the time; the connection ends with the screen.
    connect(AppLifecycle::instance(), &AppLifecycle::willEnterForeground, this,
            &MeViewController::showSecurityGesture);
    showSecurityGesture();
}

void MeViewController::viewWillAppear(bool animated)
{
    MenuTableViewController::viewWillAppear(animated);
    setupData();
}

void MeViewController::setupData()
{
    if (m_meHeaderView)
        m_meHeaderView->setMerchantModel(BaseModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo()));
}

void MeViewController::openSharePanel()
{
    InviteShare::openMeTabSharePanel(this);
}

void MeViewController::showSecurityGesture()
{
    // The unlock screen covers the tab at once and asks the keychain itself:
    // nothing of the tab is usable before the keychain has said no lock is
    // set (then it leaves by itself), however long the keychain takes.
    const QPointer<MeViewController> self(this);
    SecurityScreens::openGestureUnlock(this, {}, [self] {
        // Back leaves the tab for the home tab; the lock stays on this stack.
        if (self && self->tabBarController())
            self->tabBarController()->setSelectedIndex(0);
    });
}

QWidget *MeViewController::headerView()
{
    if (!m_headerView) {
        auto *view = new QWidget(this);
        view->setObjectName(QStringLiteral("headerView"));
        FormBuilder::keep(view);
        const int width = Window::phoneSize().width();
        view->setFixedSize(width, MeHeaderView::kHeight + kSectionGap);
        auto *header = new MeHeaderView(view);
        header->setGeometry(0, 0, width, MeHeaderView::kHeight);
        header->setNavigationVC(navigationController());
        m_headerView = view;
        m_meHeaderView = header;
        setupData();
    }
    // The stack is known only once the tab is inside it.
    if (!m_meHeaderView->navigationVC())
        m_meHeaderView->setNavigationVC(navigationController());
    return m_headerView;
}

QWidget *MeViewController::viewForHeaderInSection(int section)
{
    return section == 0 ? headerView() : nullptr;
}

double MeViewController::heightForHeaderInSection(int section)
{
    return section == 0 ? MeHeaderView::kHeight + kSectionGap : MenuTableViewController::heightForHeaderInSection(section);
}


#include "security/UpdatePaymentPasswordListViewController.h"

#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/ResponseStatus.h"
#include "security/CashPasswordEntry.h"
#include "controls/MenuRowCell.h"
#include "security/PaymentErrorViewController.h"
#include "security/SecurityScreens.h"
#include "ui/NavigationStack.h"

#include <QPointer>

namespace {
constexpr int kRowHeight = 44;
}

UpdatePaymentPasswordListViewController::UpdatePaymentPasswordListViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

QList<ShowInfoModel> &UpdatePaymentPasswordListViewController::items1()
{
    if (!m_itemsBuilt) {
        m_itemsBuilt = true;
        // The rows hold the menu weakly: an answer that comes after the menu
        // has gone opens nothing.
        const QPointer<UpdatePaymentPasswordListViewController> self(this);
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("我记得原现金密码"), QString(), [self] {
            if (self)
                self->checkPayword(Road::OldPassword);
        }));
        m_items2.append(ShowInfoModel::initWithTitle(QStringLiteral("已忘记原现金密码"), QString(), [self] {
            if (self)
                self->checkPayword(Road::Forgotten);
        }));
    }
    return m_items1;
}

QList<ShowInfoModel> &UpdatePaymentPasswordListViewController::items2()
{
    items1();
    return m_items2;
}

QList<QList<ShowInfoModel>> UpdatePaymentPasswordListViewController::data()
{
    return {items1(), items2()};
}

void UpdatePaymentPasswordListViewController::viewDidLoad()
{
    setTitle(QStringLiteral("修改现金密码"));
    BaseTableViewController::viewDidLoad();
}

int UpdatePaymentPasswordListViewController::numberOfSectionsInTableView()
{
    return int(data().size());
}

int UpdatePaymentPasswordListViewController::numberOfRowsInSection(int section)
{
    const auto sections = data();
    return section >= 0 && section < sections.size() ? int(sections.at(section).size()) : 0;
}

QWidget *UpdatePaymentPasswordListViewController::cellForRowAtIndexPath(int section, int row)
{
    const auto sections = data();
    if (section < 0 || section >= sections.size() || row < 0 || row >= sections.at(section).size())
        return nullptr;
    return new MenuRowCell(sections.at(section).at(row));
}

int UpdatePaymentPasswordListViewController::heightForRowAtIndexPath(int, int)
{
    return kRowHeight;
}

void UpdatePaymentPasswordListViewController::didSelectRowAtIndexPath(int section, int row)
{
    const auto sections = data();
    if (section < 0 || section >= sections.size() || row < 0 || row >= sections.at(section).size())
        return;
    const ShowInfoModel model = sections.at(section).at(row);
    if (model.operationBlock)
        model.operationBlock();
}

void UpdatePaymentPasswordListViewController::checkPayword(Road road)
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/checkPayword"), getParams(), [this, road](const JYWResponse &response) {
            if (!navigationController())
                return;
            if (response.status() == ResponseStatus::cashPasswordNotChangeable) {
                const QString des = response.statusDes();
                CommonHelp::pushRegistered<PaymentErrorViewController>(
                    this, SecurityScreens::storyboard, SecurityScreens::paymentError,
                    [des](PaymentErrorViewController *error) { error->setErrorDes(des); });
                return;
            }
            if (!CashPasswordEntry::acceptsAnswer(this, response))
                return;
            if (road == Road::OldPassword)
                CommonHelp::pushRegistered(this, SecurityScreens::storyboard, SecurityScreens::originPaymentPassword);
            else
                CommonHelp::pushScreen(this, CashPasswordEntry::newFirstSetScreen());
        });
}

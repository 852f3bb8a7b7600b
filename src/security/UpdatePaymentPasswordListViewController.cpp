/*
 * Shows a two-row menu whose rows each ask the server at account/checkPayword before opening the
 * next screen of their road. items1 builds the rows of both sections on its first call, so items2
 * and data go through it. Each row's closure holds the menu through a QPointer. checkPayword drops
 * taps while a request is pending. It sends the not-changeable status to an error page and stops
 * on any other answer AnswerCheck::acceptOrAskToSignIn does not accept; otherwise it pushes the
 * old-password screen or starts the first-set entry, by road.
 */
#include "security/UpdatePaymentPasswordListViewController.h"

#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/ResponseStatus.h"
#include "security/CashPasswordEntry.h"
#include "security/PaymentErrorViewController.h"
#include "security/SecurityScreens.h"
#include "ui/AnswerCheck.h"
#include "ui/NavigationStack.h"

#include <QPointer>

namespace {
constexpr int kRowHeight = 44;
}

UpdatePaymentPasswordListViewController::UpdatePaymentPasswordListViewController(QWidget *parent)
    : MenuTableViewController(kRowHeight, parent)
{
}

QList<ShowInfoModel> &UpdatePaymentPasswordListViewController::items1()
{
    // Built once, because data() runs these getters every time it is asked and would otherwise
    // append the same two rows again.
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
    // Called only so that both lists are built; m_items2 is filled inside items1, and returning it
    // first would give an empty section.
    items1();
    return m_items2;
}

QList<QList<ShowInfoModel>> UpdatePaymentPasswordListViewController::data()
{
    // items1 runs first, so items2 finds the rows already built; the lists are copied into the
    // returned value.
    return {items1(), items2()};
}

void UpdatePaymentPasswordListViewController::viewDidLoad()
{
    setTitle(QStringLiteral("修改现金密码"));
    MenuTableViewController::viewDidLoad();
}

void UpdatePaymentPasswordListViewController::checkPayword(Road road)
{
    if (JYWNetworkingHelp::isPending(this))
        return; // the last tap's request is still under way
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("account/checkPayword"), getParams(), [this, road](const JYWResponse &response) {
            // The answer may arrive after the menu has left its navigation stack; with no
            // navigation controller there is nothing to push onto.
            if (!navigationController())
                return;
            if (response.status() == ResponseStatus::cashPasswordNotChangeable) {
                // The page shows why; a 700001 without words still says that
                // the password may not be changed now.
                QString des = AnswerCheck::desOfStatus(response, ResponseStatus::cashPasswordNotChangeable);
                if (des.isEmpty())
                    des = QStringLiteral("现金密码暂不能修改");
                CommonHelp::pushRegistered<PaymentErrorViewController>(
                    this, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kPaymentErrorVC,
                    [des](PaymentErrorViewController *error) { error->setErrorDes(des); });
                return;
            }
            // Runs only after the not-changeable status was handled above, so that status reaches
            // the error page and not this check.
            if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                return;
            // The old-password road pushes the registered screen by its identifier; the other road
            // goes through CashPasswordEntry::openFirstSet.
            if (road == Road::OldPassword)
                CommonHelp::pushRegistered(this, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kOriginPaymentPasswordVC);
            else
                CashPasswordEntry::openFirstSet(this);
        });
}

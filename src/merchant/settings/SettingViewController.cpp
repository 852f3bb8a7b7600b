/*
 * Shows a two-section menu. Section 0 is one account row read from the cached merchant info, and
 * section 1 holds the rows of items1, each carrying the action its tap runs. The table asks for
 * counts, cells and taps through the overrides below. All of them reach section 1 through items1,
 * which builds the rows on first use.
 */
#include "merchant/settings/SettingViewController.h"

#include "app/CommonHelp.h"
#include "controls/MenuRowCell.h"
#include "merchant/MerchantScreens.h"
#include "net/MerchantModel.h"
#include "net/UserDataHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "app/WebPage.h"

#include <QPointer>

SettingViewController::SettingViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("SettingViewController"));
}

QList<ShowInfoModel> &SettingViewController::items1()
{
    // Every table callback calls items1, so the flag keeps the three rows from being appended
    // again on each call.
    if (!m_itemsBuilt) {
        m_itemsBuilt = true;
        // The rows hold the screen weakly.
        const QPointer<SettingViewController> self(this);
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("常见问题"), QStringLiteral("changjianwenti"), [self] {
            // Once the screen is destroyed, the QPointer reads null and the tap does nothing.
            if (self)
                WebPage::open(self, QStringLiteral("常见问题"), QStringLiteral("issue.html"));
        }));
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("联系我们"), QStringLiteral("lianxiwomen"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, AccountScreens::kMeStoryboard, MerchantScreens::kContactUsVC);
        }));
        m_items1.append(ShowInfoModel::initWithTitle(QStringLiteral("关于我们"), QStringLiteral("guanyuwomen"), [self] {
            if (self)
                CommonHelp::pushRegistered(self, AccountScreens::kMeStoryboard, MerchantScreens::kAboutVC);
        }));
    }
    return m_items1;
}

void SettingViewController::viewDidLoad()
{
    setTitle(QStringLiteral("设置"));
    BaseTableViewController::viewDidLoad();
}

int SettingViewController::numberOfSectionsInTableView()
{
    return 2;
}

int SettingViewController::numberOfRowsInSection(int section)
{
    if (section == 0)
        return 1;
    // Section 1 has as many rows as items1 holds, three; any other section has none.
    return section == 1 ? int(items1().size()) : 0;
}

QWidget *SettingViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0) {
        // The account the settings belong to, as the cache holds it.
        const auto merchant = BaseModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo());
        // The row is rebuilt from the cache on every call. An empty phone leaves the detail blank
        // instead of calling showPhone.
        const ShowInfoModel account = ShowInfoModel::initwithTitle(
            QStringLiteral("当前账号"), QString(), merchant.phone.isEmpty() ? QString() : merchant.showPhone(),
            Palette::color(Palette::textLight), false, {});
        auto *cell = new MenuRowCell(account);
        cell->setObjectName(QStringLiteral("accountCell"));
        return cell;
    }
    // Section 0 is handled above; any other section or a row out of range gets no cell.
    if (section != 1 || row < 0 || row >= items1().size())
        return nullptr;
    return new MenuRowCell(items1().at(row));
}

int SettingViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void SettingViewController::didSelectRowAtIndexPath(int section, int row)
{
    // Taps on the account row and on rows out of range are ignored.
    if (section != 1 || row < 0 || row >= items1().size())
        return;
    const ShowInfoModel model = items1().at(row);
    // A row built without an action does nothing when tapped.
    if (model.operationBlock)
        model.operationBlock();
}

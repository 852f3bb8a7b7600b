#include "money/AddCardsViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "money/BankCardCells.h"
#include "money/MoneyScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserAuthInfoModel.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"
#include "ui/TableView.h"

#include <QJsonArray>

AddCardsViewController::AddCardsViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void AddCardsViewController::addCardGate(ViewController *screen, const QString &path, const QString &refusal)
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(screen, path, getParams(), [screen, refusal](const JYWResponse &response) {
        if (!AnswerCheck::acceptQuietly(response))
            return;
        // States that cannot be read decide nothing: never a binding opened
        // as if the merchant had no card.
        for (const char *key : {"legalPersonStatus", "bankCardNum"}) {
            if (!JsonValueHelp::isReadableWholeNumber(response.textDictionary().value(QLatin1String(key)))) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                return;
            }
        }
        const auto info = BaseModel::modelWithDictionary<UserAuthInfoModel>(response.textDictionary());
        if (info.getLegalPersonStatus() == 3 || info.bankCardNum <= 0) {
            MoneyScreens::bindCard(screen);
        } else {
            AlertController::knowShowWithTarget(screen, refusal);
        }
    });
}

void AddCardsViewController::viewDidLoad()
{
    setTitle(QStringLiteral("银行卡"));
    BaseTableViewController::viewDidLoad();
}

void AddCardsViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    setupData();
}

void AddCardsViewController::setupData()
{
    loadCards({}, {});
}

void AddCardsViewController::loadCards(std::optional<qint64> marked, std::function<void(bool)> then)
{
    const auto told = [then](bool read) {
        if (then)
            then(read);
    };
    m_lastRow = -1;
    m_bankCardList.clear();
    // The rows of the last load go with their cards: no tap or delete may
    // reach a row that has no card behind it any more.
    reloadData();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("wallet/getBankCardList"), getParams(),
        [this, marked, told](const JYWResponse &response) {
            if (!AnswerCheck::acceptQuietly(response)) {
                cardsFailed();
                return told(false);
            }
            const QJsonObject answer = response.textDictionary();
            if (!answer.contains(QLatin1String("bankCardList"))) {
                TimeHelp::after(kEmptyAnswerPopMs, this, [this] {
                    if (NavigationStack *stack = navigationController(); stack && stack->topViewController() == this)
                        stack->popViewControllerAnimated(true);
                });
                return told(true);
            }
            const auto cards = BankCardModel::cardsOfAnswer(answer);
            if (!cards) {
                cardsFailed();
                return told(false);
            }
            if (m_failedView)
                m_failedView->hide();
            m_bankCardList = *cards;
            m_lastRow = -1;
            // The card still listed stays marked.
            for (qsizetype i = 0; marked && i < m_bankCardList.size(); ++i) {
                if (m_bankCardList.at(i).bankCardId == *marked) {
                    m_bankCardList[i].choose = true;
                    m_lastRow = int(i);
                }
            }
            reloadData();
            told(true);
        },
        JYWNetworkingHelp::onFailedRead([this, told] {
            cardsFailed();
            told(false);
        }));
}

void AddCardsViewController::cardsFailed()
{
    // Cards that could not be read are no "no cards": the failed state
    // covers the list (and its add row) until they are read again.
    NoInfoView::failedCover(m_failedView, [this] { setupData(); }, this);
}

int AddCardsViewController::numberOfSectionsInTableView()
{
    return hasAddRow(int(m_bankCardList.size())) ? 2 : 1;
}

int AddCardsViewController::numberOfRowsInSection(int section)
{
    return section == 0 ? int(m_bankCardList.size()) : 1;
}

QWidget *AddCardsViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section == 0 && row >= 0 && row < m_bankCardList.size()) {
        auto *cell = AddCardsCell::viewFromXib();
        cell->setModel(m_bankCardList.at(row));
        connect(cell, &AddCardsCell::deleteBtnClick, this, &AddCardsViewController::deleteBtnClick);
        return cell;
    }
    return CardRowParts::addCardRow(Palette::textMiddle, Metrics::cellFontSize);
}

int AddCardsViewController::heightForRowAtIndexPath(int, int)
{
    // The add row is as high as a card's, its text where the names start.
    return AddCardsCell::kRowHeight;
}

AddCardsCell *AddCardsViewController::cardCell(int row) const
{
    return qobject_cast<AddCardsCell *>(tableView()->cellForRow(0, row));
}

QWidget *AddCardsViewController::addRow() const
{
    return tableView()->numberOfSections() > 1 ? tableView()->cellForRow(1, 0) : nullptr;
}

void AddCardsViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section == 0) {
        if (row < 0 || row >= m_bankCardList.size())
            return;
        if (m_lastRow >= 0 && m_lastRow < m_bankCardList.size())
            m_bankCardList[m_lastRow].choose = false;
        m_bankCardList[row].choose = true;
        m_lastRow = row;
        reloadData();
        return;
    }
    if (hasAddRow(int(m_bankCardList.size())))
        addCardGate(this, QStringLiteral("auth/getMerchantAuthInfo"),
                    QStringLiteral("法人信息认证未完成，不可添加多张银行卡，请稍后再试~~"));
}

void AddCardsViewController::deleteBtnClick()
{
    if (m_lastRow < 0 || m_lastRow >= m_bankCardList.size())
        return;
    // The card asked about is the one deleted: a reload while the question is
    // open must not turn the answer onto another card.
    const qint64 cardId = m_bankCardList.at(m_lastRow).bankCardId;
    AlertController::deleteShowWithTarget(this, QStringLiteral("确定删除该张银行卡？"), [this, cardId] {
        if (m_lastRow < 0 || m_lastRow >= m_bankCardList.size() || m_bankCardList.at(m_lastRow).bankCardId != cardId)
            return;
        QJsonObject params = getParams();
        params.insert(QStringLiteral("bankCardId"), cardId);
        JYWNetworkingHelp::executeMoneyUrl(
            JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("wallet/deleteBankCard"), params,
            [this](const JYWResponse &response) {
                // 700003 asks to sign in again; other words are the server's.
                if (!AnswerCheck::acceptOrAskToSignIn(this, response))
                    return;
                LoadingOverlay::showSuccess(QStringLiteral("删除成功！"));
                // A list that does not come shows its failed state, never a
                // text that would say the card was not deleted.
                const JYWNetworkingHelp::QuietFailures quiet;
                setupData();
            },
            // The list shows whether the card went; still there, it stays marked.
            {}, [this, cardId](const auto &done) { loadCards(cardId, done); });
    });
}

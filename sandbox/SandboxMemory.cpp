/*
 * Gives the sandbox a memory for one run. Fixture answers never change, so apply rewrites each
 * answer to reflect what earlier accepted requests changed. State is kept per merchant in
 * m_merchants, keyed by merchantKey. note records a change after an accepted request, update
 * rewrites merchant, message, statistics and card reads, and applyRepayments tracks repayments and
 * refunds by bill. When a rewrite needs data the request did not ask for, such as a bank type, the
 * whole message list or a bill's instalments, it asks m_fixture directly. Rewards go to m_rewards,
 * which is built on the same fixture.
 */
#include "sandbox/SandboxMemory.h"

#include "sandbox/SandboxServer.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <optional>

namespace {

// The fixtures' page size for message/getMessage: in allMessages a shorter page marks the end, and
// update cuts its own pages to this length.
constexpr int kMessagePage = 10;
// The points a repayment made on time grants ("还款成功，积分+5").
constexpr qint64 kOnTimeRepaymentPoints = 5;

// Ids sent as "42" and as 42 share one key; a request without a merchantId gets the key "0".
QString merchantKey(const SandboxRequest &request)
{
    const QJsonValue id = request.json.value(QLatin1String("merchantId"));
    return id.isString() ? id.toString() : QString::number(id.toInteger());
}

// An answer counts as accepted only when its status is 0 or absent and its des is empty or absent.
bool accepted(const QJsonObject &answer)
{
    return answer.value(QLatin1String("status")).toInteger() == 0 &&
           answer.value(QLatin1String("des")).toString().isEmpty();
}

// Ids may come as strings or as numbers; a string that does not parse counts as 0.
QSet<qint64> idsOf(const QJsonValue &list)
{
    QSet<qint64> ids;
    for (const QJsonValue &v : list.toArray())
        ids.insert(v.isString() ? v.toString().toLongLong() : v.toInteger());
    return ids;
}

qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The first instalment left unpaid once the earliest `repaid` unpaid ones
// are paid; none when nothing is left.
std::optional<QJsonObject> nextUnpaid(const QJsonArray &instalments, qint64 repaid)
{
    // Example: with itemStatus 2, 1, 1, 1 and repaid 1, the first unpaid item is skipped and the
    // third item is returned. Items with any status other than 1 never count.
    for (const QJsonValue &v : instalments) {
        const QJsonObject item = v.toObject();
        if (item.value(QLatin1String("itemStatus")).toInteger() != 1)
            continue;
        if (repaid-- > 0)
            continue;
        return item;
    }
    return std::nullopt;
}

} // namespace

// The fixture callable is copied here and moved into the rewards, so both answer from the same
// fixtures.
SandboxMemory::SandboxMemory(FixtureAnswer fixture)
    : m_fixture(fixture)
    , m_rewards(std::move(fixture))
{
}

void SandboxMemory::apply(const SandboxRequest &request, SandboxOverride &answer)
{
    // A sign-in answer carries the merchantId, so sign-in passes without one in the request; every
    // request needs a server.
    const bool signIn = request.endpoint == QLatin1String("account/login");
    if (request.server.isEmpty() || (!signIn && !request.json.contains(QLatin1String("merchantId"))))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (!doc.isObject())
        return;
    QJsonObject json = doc.object();
    if (signIn) {
        // Signing in again: the merchant record as this run has changed it.
        SandboxRequest asMerchant = request;
        // The id comes from the fixture's sign-in answer and is copied into the request so that
        // merchantKey finds the record earlier requests built. A merchant not yet seen gets no
        // record, and neither rewards nor note run for sign-in.
        asMerchant.json.insert(QStringLiteral("merchantId"), json.value(QLatin1String("merchantId")));
        const auto known = m_merchants.find(merchantKey(asMerchant));
        if (known != m_merchants.end() && update(*known, asMerchant, json))
            answer.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
        return;
    }
    // operator[] creates an empty record on a merchant's first request.
    Merchant &merchant = m_merchants[merchantKey(request)];
    // Rewards see the answer before note and update, and a rewards change alone is enough to
    // serialize the answer again.
    const bool rewardsChanged = m_rewards.apply(merchantKey(request), request, json);
    // Only accepted requests change the record, while update and applyRepayments run on every
    // answer.
    if (accepted(json))
        note(merchant, request, json);
    bool changed = update(merchant, request, json);
    // changed stays on the right so that applyRepayments runs even after update has already
    // changed the answer.
    changed = applyRepayments(merchant.repayments, request, json) || changed;
    if (changed || rewardsChanged)
        answer.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
}

void SandboxMemory::note(Merchant &merchant, const SandboxRequest &request, const QJsonObject &answer)
{
    const QString &path = request.endpoint;
    const QJsonObject &body = request.json;
    if (path == QLatin1String("merchant/editMerchantName")) {
        // An empty name is stored, but update then inserts no name, so the fixture's name shows
        // again.
        merchant.name = body.value(QLatin1String("name")).toString();
    } else if (path == QLatin1String("merchant/uploadIcon")) {
        const QString icon = answer.value(QLatin1String("icon")).toString();
        if (!icon.isEmpty())
            merchant.icon = icon;
    } else if (path == QLatin1String("statistics/setStatistics")) {
        // Saving sets hasSettings even for an empty list, which then leaves getStatisticsInfo with
        // no tiles at all.
        merchant.hasSettings = true;
        merchant.settings = body.value(QLatin1String("settings")).toArray();
    } else if (path == QLatin1String("message/readMessage")) {
        merchant.readMessages.unite(idsOf(body.value(QLatin1String("readList"))));
    } else if (path == QLatin1String("message/getDetailMessage")) {
        merchant.readMessages.insert(idOf(body.value(QLatin1String("messageId"))));
    } else if (path == QLatin1String("message/deleteMessage")) {
        merchant.deletedMessages.unite(idsOf(body.value(QLatin1String("deleteList"))));
    } else if (path == QLatin1String("wallet/addBankCard")) {
        // The number waits here until a bind; when the answer names no id, an accepted captcha
        // later binds the card under m_nextCardId.
        merchant.pendingCardNumber = body.value(QLatin1String("bankCardNum")).toString();
        // Some phones bind at once: the answer names the new card.
        if (answer.contains(QLatin1String("id")))
            bindCard(merchant, request, idOf(answer.value(QLatin1String("id"))));
    } else if (path == QLatin1String("wallet/authAddBankCaptcha")) {
        // The counter is shared by all merchants and advances even when no card is pending and
        // bindCard returns at once.
        bindCard(merchant, request, m_nextCardId++);
    } else if (path == QLatin1String("wallet/deleteBankCard")) {
        const qint64 id = idOf(body.value(QLatin1String("bankCardId")));
        // Remembering the id as deleted hides a fixture card of that id; the loop also drops it
        // from the cards bound this run.
        merchant.deletedCards.insert(id);
        QJsonArray kept;
        for (const QJsonValue &card : std::as_const(merchant.boundCards)) {
            if (idOf(card.toObject().value(QLatin1String("bankCardId"))) != id)
                kept.append(card);
        }
        merchant.boundCards = kept;
    }
}

void SandboxMemory::bindCard(Merchant &merchant, const SandboxRequest &request, qint64 id)
{
    // Without a pending number, as on a second captcha, nothing is bound.
    if (merchant.pendingCardNumber.isEmpty())
        return;
    // The bank comes from the fixtures' own answer for the card number.
    SandboxRequest bankQuestion = request;
    bankQuestion.endpoint = QStringLiteral("wallet/getBankType");
    bankQuestion.json.insert(QStringLiteral("bankCardNum"), merchant.pendingCardNumber);
    const QJsonObject bank = QJsonDocument::fromJson(m_fixture(bankQuestion).body).object();
    QJsonObject card{{QStringLiteral("bankCardId"), id},
                     {QStringLiteral("bankCardNum"), merchant.pendingCardNumber},
                     {QStringLiteral("bankType"), bank.value(QLatin1String("bankType"))}};
    // Binding an id that was deleted earlier makes it visible again.
    merchant.deletedCards.remove(id);
    merchant.boundCards.append(card);
    merchant.pendingCardNumber.clear();
}

bool SandboxMemory::update(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer)
{
    const QString &path = request.endpoint;
    if (path == QLatin1String("merchant/getMerchantInfo") || path == QLatin1String("account/login")) {
        const bool readSome = !merchant.readMessages.isEmpty() || !merchant.deletedMessages.isEmpty();
        // Returning false leaves the answer's body as the fixture wrote it.
        if (merchant.name.isEmpty() && merchant.icon.isEmpty() && !readSome)
            return false;
        QJsonObject info = answer.value(QLatin1String("merchantInfo")).toObject();
        if (info.isEmpty())
            return false;
        if (!merchant.name.isEmpty())
            info.insert(QStringLiteral("name"), merchant.name);
        if (!merchant.icon.isEmpty())
            info.insert(QStringLiteral("icon"), merchant.icon);
        // The unread count (the message badge) drops by each unread message
        // read or deleted since.
        if (readSome && info.contains(QLatin1String("msgCount"))) {
            // Only messages unread in the fixtures count, so reading one the fixtures already mark
            // read changes nothing. Example: msgCount 5, with two such messages read and one
            // deleted, gives 2, and never less than 0.
            qint64 gone = 0;
            for (const QJsonValue &v : allMessages(request)) {
                const QJsonObject message = v.toObject();
                const qint64 id = message.value(QLatin1String("messageId")).toInteger();
                if (!message.value(QLatin1String("isRead")).toBool()
                    && (merchant.readMessages.contains(id) || merchant.deletedMessages.contains(id)))
                    ++gone;
            }
            info.insert(QStringLiteral("msgCount"), qMax<qint64>(0, idOf(info.value(QLatin1String("msgCount"))) - gone));
        }
        answer.insert(QStringLiteral("merchantInfo"), info);
        return true;
    }
    if (path == QLatin1String("statistics/getStatisticsSetting")) {
        if (!merchant.hasSettings)
            return false;
        answer.insert(QStringLiteral("settings"), merchant.settings);
        return true;
    }
    if (path == QLatin1String("statistics/getStatisticsInfo")) {
        if (!merchant.hasSettings || !answer.contains(QLatin1String("statisticses")))
            return false;
        // Only the tiles still set are shown; a moved tile keeps its figure.
        QHash<qint64, double> values;
        // Figures by tile type come from the fixture answer; a tile whose type the fixture lacks
        // gets 0.
        for (const QJsonValue &v : answer.value(QLatin1String("statisticses")).toArray())
            values.insert(v.toObject().value(QLatin1String("type")).toInteger(),
                          v.toObject().value(QLatin1String("value")).toDouble());
        const qint64 page = idOf(request.json.value(QLatin1String("page")));
        QJsonArray tiles;
        for (const QJsonValue &v : std::as_const(merchant.settings)) {
            QJsonObject tile = v.toObject();
            // Without a page in the request, the tiles of every page are returned.
            if (request.json.contains(QLatin1String("page")) && tile.value(QLatin1String("page")).toInteger() != page)
                continue;
            tile.insert(QStringLiteral("value"), values.value(tile.value(QLatin1String("type")).toInteger()));
            tiles.append(tile);
        }
        answer.insert(QStringLiteral("statisticses"), tiles);
        return true;
    }
    if (path == QLatin1String("message/getMessage")) {
        if (merchant.readMessages.isEmpty() && merchant.deletedMessages.isEmpty())
            return false;
        if (!answer.contains(QLatin1String("messageList")))
            return false;
        // The page after the cursor, counted over what is left.
        const qint64 cursor = idOf(request.json.value(QLatin1String("messageId")));
        QJsonArray page;
        for (const QJsonValue &v : allMessages(request)) {
            QJsonObject message = v.toObject();
            const qint64 id = message.value(QLatin1String("messageId")).toInteger();
            if (merchant.deletedMessages.contains(id) || (cursor > 0 && id >= cursor))
                continue;
            if (merchant.readMessages.contains(id))
                message.insert(QStringLiteral("isRead"), true);
            page.append(message);
            if (page.size() == kMessagePage)
                break;
        }
        answer.insert(QStringLiteral("messageList"), page);
        return true;
    }
    // The card lists: the wallet's, and the one the borrowing form and the
    // card chooser read with the borrowing terms.
    if (path == QLatin1String("wallet/getBankCardList")
        || (path == QLatin1String("service/getExtractCashInfo") && answer.value(QLatin1String("bankCardList")).isArray())) {
        // Fixture cards not deleted this run come first, then the cards bound this run in the
        // order they were bound.
        if (merchant.boundCards.isEmpty() && merchant.deletedCards.isEmpty())
            return false;
        QJsonArray cards;
        for (const QJsonValue &v : answer.value(QLatin1String("bankCardList")).toArray()) {
            if (!merchant.deletedCards.contains(idOf(v.toObject().value(QLatin1String("bankCardId")))))
                cards.append(v);
        }
        for (const QJsonValue &v : std::as_const(merchant.boundCards))
            cards.append(v);
        answer.insert(QStringLiteral("bankCardList"), cards);
        return true;
    }
    return false;
}

QJsonArray SandboxMemory::allMessages(const SandboxRequest &request)
{
    // Every message the fixtures hold, newest first, read page by page.
    QJsonArray all;
    SandboxRequest pageQuestion = request;
    pageQuestion.server = QStringLiteral("merchant");
    pageQuestion.endpoint = QStringLiteral("message/getMessage");
    qint64 cursor = 0;
    // At most 100 pages are read. The loop also stops on a short page, or when the last id equals
    // the cursor, since asking again would return the same page.
    for (int guard = 0; guard < 100; ++guard) {
        pageQuestion.json.insert(QStringLiteral("messageId"), cursor);
        const QJsonArray page = QJsonDocument::fromJson(m_fixture(pageQuestion).body)
                                    .object()
                                    .value(QLatin1String("messageList"))
                                    .toArray();
        qint64 last = cursor;
        for (const QJsonValue &v : page) {
            all.append(v);
            last = v.toObject().value(QLatin1String("messageId")).toInteger();
        }
        if (page.size() < kMessagePage || last == cursor)
            break;
        cursor = last;
    }
    return all;
}

bool SandboxMemory::applyRepayments(Repayments &memory, const SandboxRequest &request, QJsonObject &answer)
{
    const QString &path = request.endpoint;
    const bool app = request.server == QLatin1String("app");
    const bool opi = request.server == QLatin1String("opi");
    const qint64 billId = idOf(request.json.value(QLatin1String("billId")));
    if (app && path == QLatin1String("service/getKuaiOneKeyRepayInfo")) {
        if (accepted(answer)) {
            // The prepare step only remembers the bill, the months and whether the first repaid
            // instalment is on time; it never changes the answer. A negative month is stored as 0.
            memory.preparedBill = billId;
            memory.preparedMonths = qMax<qint64>(0, idOf(request.json.value(QLatin1String("month"))));
            // On time when the first instalment it repays is not overdue.
            const std::optional<QJsonObject> first =
                nextUnpaid(instalments(request, billId), memory.repaidMonths.value(billId));
            memory.preparedOnTime = first && first->value(QLatin1String("overdueDays")).toInteger() == 0;
        }
        return false;
    }
    if (app && path == QLatin1String("service/kuaiOneKeyRepay")) {
        // The code confirms the repayment it was sent for, once.
        if (accepted(answer) && memory.preparedBill != 0) {
            memory.repaidMonths[memory.preparedBill] += memory.preparedMonths;
            // Points are granted only when months were repaid and the first of them had 0 overdue
            // days.
            if (memory.preparedOnTime && memory.preparedMonths > 0)
                m_rewards.grant(merchantKey(request), QStringLiteral("按时还款"), kOnTimeRepaymentPoints);
            memory.preparedBill = 0;
            memory.preparedMonths = 0;
            memory.preparedOnTime = false;
        }
        return false;
    }
    if (opi && path == QLatin1String("opi/applyRefund")) {
        // A second refund for the same bill becomes an error answer, whatever the fixture said;
        // only an accepted first refund is remembered.
        if (memory.refundsApplied.contains(billId)) {
            answer = QJsonObject{{QStringLiteral("status"), 700001},
                                 {QStringLiteral("des"), QStringLiteral("退款申请已提交，请勿重复申请")}};
            return true;
        }
        if (accepted(answer))
            memory.refundsApplied.insert(billId);
        return false;
    }
    // The bill reads below are left as the fixtures wrote them until this run has repaid or
    // refunded something.
    if (memory.repaidMonths.isEmpty() && memory.refundsApplied.isEmpty())
        return false;
    if (opi && path == QLatin1String("merchant/getBillList")) {
        if (!answer.value(QLatin1String("billList")).isArray())
            return false;
        QJsonArray bills;
        for (const QJsonValue &v : answer.value(QLatin1String("billList")).toArray()) {
            QJsonObject bill = v.toObject();
            repayBillRow(memory, request, bill);
            bills.append(bill);
        }
        answer.insert(QStringLiteral("billList"), bills);
        return true;
    }
    if (opi && path == QLatin1String("opi/getBillInfo") && accepted(answer)) {
        repayDetail(memory, billId, answer);
        return true;
    }
    if (app && path == QLatin1String("service/getBillRefundPrice") && memory.repaidMonths.contains(billId)) {
        // No more months than are left to repay.
        const qint64 months = idOf(request.json.value(QLatin1String("month")));
        // Example: 6 unpaid instalments in the fixtures with 4 repaid leave 2, so asking for 3
        // months gets the error answer.
        if (months <= unpaidMonths(memory, request, billId))
            return false;
        answer = QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("des"), QStringLiteral("还款期数有误")}};
        return true;
    }
    return false;
}

void SandboxMemory::repayBillRow(const Repayments &memory, const SandboxRequest &request, QJsonObject &bill) const
{
    const qint64 id = idOf(bill.value(QLatin1String("billId")));
    // Only bills repaid this run change their figures. Example: totalMonth 12, refundMonth 3 and 2
    // months repaid give refundMonth 5, capped at 12.
    if (const qint64 repaid = memory.repaidMonths.value(id)) {
        const qint64 total = idOf(bill.value(QLatin1String("totalMonth")));
        const qint64 done = idOf(bill.value(QLatin1String("refundMonth")));
        bill.insert(QStringLiteral("refundMonth"), qMin(total, done + repaid));
        // The bill is due next on the first instalment still unpaid, with
        // its amount and its days overdue; repaid in full, it is due no more.
        if (const std::optional<QJsonObject> next = nextUnpaid(instalments(request, id), repaid)) {
            bill.insert(QStringLiteral("nextTime"), next->value(QLatin1String("endTime")));
            bill.insert(QStringLiteral("refundMoney"), next->value(QLatin1String("totalMoney")));
            bill.insert(QStringLiteral("overdueDays"), next->value(QLatin1String("overdueDays")));
            bill.insert(QStringLiteral("overdueMoney"), next->value(QLatin1String("overdueMoney")));
        } else {
            // On a full repayment nextTime is removed and the overdue figures drop to 0, while
            // refundMoney keeps its fixture value.
            bill.remove(QStringLiteral("nextTime"));
            bill.insert(QStringLiteral("overdueDays"), 0);
            bill.insert(QStringLiteral("overdueMoney"), 0);
        }
    }
    // A bill with a refund applied for carries no "isApply" (the list then
    // shows 退款申请中 instead of its pay button).
    if (memory.refundsApplied.contains(id))
        bill.remove(QStringLiteral("isApply"));
}

void SandboxMemory::repayDetail(const Repayments &memory, qint64 billId, QJsonObject &answer)
{
    // The first toMark unpaid items, in fixture order, are shown as paid with no overdue days or
    // money.
    qint64 toMark = memory.repaidMonths.value(billId);
    QJsonArray items;
    for (const QJsonValue &v : answer.value(QLatin1String("billList")).toArray()) {
        QJsonObject item = v.toObject();
        // The earliest unpaid instalments are the ones repaid.
        if (toMark > 0 && item.value(QLatin1String("itemStatus")).toInteger() == 1) {
            item.insert(QStringLiteral("itemStatus"), 2);
            item.insert(QStringLiteral("overdueDays"), 0);
            item.insert(QStringLiteral("overdueMoney"), 0);
            --toMark;
        }
        items.append(item);
    }
    answer.insert(QStringLiteral("billList"), items);
    // isRefund is set to false only for bills with a refund applied this run.
    if (memory.refundsApplied.contains(billId))
        answer.insert(QStringLiteral("isRefund"), false);
}

QJsonArray SandboxMemory::instalments(const SandboxRequest &request, qint64 billId) const
{
    SandboxRequest detailQuestion = request;
    detailQuestion.server = QStringLiteral("opi");
    detailQuestion.endpoint = QStringLiteral("opi/getBillInfo");
    // A fresh request carries only billId and merchantId, so no other field of the original
    // request reaches the fixture lookup.
    detailQuestion.json = QJsonObject{{QStringLiteral("billId"), billId},
                                      {QStringLiteral("merchantId"), request.json.value(QLatin1String("merchantId"))}};
    const QJsonObject detail = QJsonDocument::fromJson(m_fixture(detailQuestion).body).object();
    return detail.value(QLatin1String("billList")).toArray();
}

qint64 SandboxMemory::unpaidMonths(const Repayments &memory, const SandboxRequest &request, qint64 billId) const
{
    qint64 unpaid = 0;
    for (const QJsonValue &v : instalments(request, billId))
        unpaid += v.toObject().value(QLatin1String("itemStatus")).toInteger() == 1 ? 1 : 0;
    // Never below 0, even when more months were recorded than the fixtures leave unpaid.
    return qMax<qint64>(0, unpaid - memory.repaidMonths.value(billId));
}

/*
 * Keeps each merchant's changes to delivery addresses and points for this run and lays them over
 * the fixtures' answers. apply sends each request through applyAddresses and then applyPoints;
 * both rewrite the answer in place and report whether they changed it. Addresses are held as a
 * copy of the fixtures' list, taken on the first change. Points are held as a difference from the
 * fixtures' balance, with this run's records and prizes kept newest first and put ahead of every
 * fixture page before the page asked is cut out. Every fixture read goes through m_fixture with a
 * question built by questionLike.
 */
#include "sandbox/SandboxRewardsMemory.h"

#include "sandbox/SandboxServer.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

// The fixtures' goods and points records come ten to a page.
constexpr int kFixturePage = 10;
// The most pages read of any fixture list.
constexpr int kMaxPages = 50;
// The two goods lists of the mall ("type" of the goods request).
constexpr qint64 kLottery = 1;
constexpr qint64 kExchange = 2;
// A goods item shipped to the user (its "type"; 2 is a red packet).
constexpr qint64 kPhysical = 1;
// A prize's delivery state: waiting to be shipped.
constexpr qint64 kToBeShipped = 1;

// The fields an address takes from the request body: an add copies every one (a field the body
// lacks becomes an empty string), an edit only those the body contains.
const QLatin1String kAddressFields[] = {QLatin1String("name"),          QLatin1String("phone"),
                                        QLatin1String("addressProvince"), QLatin1String("addressCity"),
                                        QLatin1String("addressArea"),   QLatin1String("addressStreet"),
                                        QLatin1String("addressDetail"), QLatin1String("zipCode")};

// A missing status reads as 0 and a missing des as empty, so an answer with neither field counts
// as accepted.
bool isAccepted(const QJsonObject &answer)
{
    return answer.value(QLatin1String("status")).toInteger() == 0 &&
           answer.value(QLatin1String("des")).toString().isEmpty();
}

// Fields may arrive as numbers or as numeric text; text that does not parse gives 0.
qint64 integerOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The answer of a read request of the same merchant (its session, not its
// other fields) to another path.
SandboxRequest questionLike(const SandboxRequest &request, const QString &server, const QString &endpoint,
                            const QJsonObject &fields)
{
    // The copy keeps everything that is not overwritten below, such as the query; only the server,
    // path and body are replaced.
    SandboxRequest question = request;
    question.server = server;
    question.endpoint = endpoint;
    question.json = fields;
    // Only the session fields are carried into the new body, so the fixtures answer for the same
    // merchant; a request without them asks without them.
    for (const QLatin1String key : {QLatin1String("merchantId"), QLatin1String("token")}) {
        if (request.json.contains(key))
            question.json.insert(key, request.json.value(key));
    }
    return question;
}

// The page of the whole list that a paged request asks for ("page" from 1,
// "count" rows).
QJsonArray pageAsked(const QJsonObject &body, const QJsonArray &all)
{
    // Without "count" a page holds ten rows, and a missing or non-positive "page" reads as 1. For
    // example, page 3 with no count shows rows 20 to 29, and a page past the end is empty.
    const qint64 count = body.contains(QLatin1String("count")) ? integerOf(body.value(QLatin1String("count")))
                                                               : kFixturePage;
    const qint64 page = qMax<qint64>(1, integerOf(body.value(QLatin1String("page"))));
    QJsonArray shown;
    for (qint64 i = (page - 1) * count; i < page * count && i < all.size(); ++i)
        shown.append(all.at(i));
    return shown;
}

QJsonObject answerOf(const SandboxOverride &answer)
{
    return QJsonDocument::fromJson(answer.body).object();
}

// Ids are compared after integerOf, so "12" and 12 match; -1 when no address has the id.
qsizetype indexOfAddress(const QJsonArray &list, qint64 id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (integerOf(list.at(i).toObject().value(QLatin1String("addressId"))) == id)
            return i;
    }
    return -1;
}

} // namespace

SandboxRewardsMemory::SandboxRewardsMemory(FixtureAnswer fixture)
    : m_fixture(std::move(fixture))
{
}

bool SandboxRewardsMemory::apply(const QString &merchant, const SandboxRequest &request, QJsonObject &answer)
{
    // The first request of a merchant key creates an empty record for it.
    Merchant &held = m_merchants[merchant];
    // Both are evaluated before they are combined, so neither is skipped when the other already
    // changed the answer.
    const bool addresses = applyAddresses(held, request, answer);
    const bool points = applyPoints(held, request, answer);
    return addresses || points;
}

void SandboxRewardsMemory::grant(const QString &merchant, const QString &note, qint64 points)
{
    // The points join the same difference the balance and merchant info use, and their record's
    // flag follows their sign.
    Merchant &held = m_merchants[merchant];
    held.pointsChange += points;
    addRecord(held, note, points);
}

QJsonArray &SandboxRewardsMemory::addressesOf(Merchant &merchant, const SandboxRequest &request)
{
    // Fetched once per merchant, on the first change rather than on the first read, so
    // user/addressList answers pass through unchanged until something is changed.
    if (!merchant.addresses) {
        // The fixtures' list is where the changes start.
        const QJsonObject list = answerOf(m_fixture(questionLike(request, request.server, QStringLiteral("user/addressList"), {})));
        merchant.addresses = list.value(QLatin1String("addressList")).toArray();
    }
    return *merchant.addresses;
}

bool SandboxRewardsMemory::applyAddresses(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer)
{
    const QString &path = request.endpoint;
    // Only accepted answers on the app server's user/ paths count: a failed add or edit leaves the
    // held list alone.
    if (request.server != QLatin1String("app") || !path.startsWith(QLatin1String("user/")) || !isAccepted(answer))
        return false;
    if (path == QLatin1String("user/addressList")) {
        if (!merchant.addresses)
            return false;
        answer.insert(QStringLiteral("addressList"), *merchant.addresses);
        return true;
    }
    const QJsonObject &body = request.json;
    const qint64 id = integerOf(body.value(QLatin1String("addressId")));
    if (path == QLatin1String("user/addAddress")) {
        QJsonArray &list = addressesOf(merchant, request);
        // The counter is shared by all merchants, so ids keep increasing across them.
        const qint64 newId = m_nextAddressId++;
        QJsonObject address{{QStringLiteral("addressId"), newId},
                            {QStringLiteral("version"), 1},
                            {QStringLiteral("default"), 0}};
        for (const QLatin1String key : kAddressFields)
            address.insert(key, body.value(key).toString());
        list.append(address);
        answer.insert(QStringLiteral("addressId"), newId);
        answer.insert(QStringLiteral("version"), 1);
        answer.insert(QStringLiteral("default"), 0);
        return true;
    }
    // An edit of an id the list lacks leaves both list and answer as they were; otherwise the
    // version goes up by one (1 becomes 2) and the answer reports it.
    if (path == QLatin1String("user/editAddress")) {
        QJsonArray &list = addressesOf(merchant, request);
        const qsizetype at = indexOfAddress(list, id);
        if (at < 0)
            return false;
        QJsonObject address = list.at(at).toObject();
        for (const QLatin1String key : kAddressFields) {
            if (body.contains(key))
                address.insert(key, body.value(key).toString());
        }
        const qint64 version = integerOf(address.value(QLatin1String("version"))) + 1;
        address.insert(QStringLiteral("version"), version);
        list.replace(at, address);
        answer.insert(QStringLiteral("addressId"), id);
        answer.insert(QStringLiteral("version"), version);
        return true;
    }
    // A delete changes only the held list and leaves the answer as the fixtures gave it; an
    // unknown id changes nothing.
    if (path == QLatin1String("user/deleteAddress")) {
        QJsonArray &list = addressesOf(merchant, request);
        if (const qsizetype at = indexOfAddress(list, id); at >= 0)
            list.removeAt(at);
        return false;
    }
    if (path == QLatin1String("user/defaultAddress")) {
        QJsonArray &list = addressesOf(merchant, request);
        // An unknown id leaves the current default in place.
        if (indexOfAddress(list, id) < 0)
            return false;
        // One default: the one asked for.
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject address = list.at(i).toObject();
            address.insert(QStringLiteral("default"), integerOf(address.value(QLatin1String("addressId"))) == id ? 1 : 0);
            list.replace(i, address);
        }
        return false;
    }
    return false;
}

bool SandboxRewardsMemory::applyPoints(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer)
{
    const QString &path = request.endpoint;
    // These two paths are matched on any server. The held difference is added to the fixtures'
    // points: 500 with a change of -120 reads 380.
    if ((path == QLatin1String("merchant/getMerchantInfo") || path == QLatin1String("account/login"))) {
        QJsonObject info = answer.value(QLatin1String("merchantInfo")).toObject();
        if (merchant.pointsChange == 0 || !info.contains(QLatin1String("points")))
            return false;
        info.insert(QStringLiteral("points"), integerOf(info.value(QLatin1String("points"))) + merchant.pointsChange);
        answer.insert(QStringLiteral("merchantInfo"), info);
        return true;
    }
    if (request.server != QLatin1String("app"))
        return false;
    // A second sign-in on the same date gets flag 0 whatever the fixtures answered. The first
    // accepted one marks the date even when its flag is 0, but grants the answer's points only
    // when the flag is set.
    if (path == QLatin1String("points/sign")) {
        const QDate today = QDate::currentDate();
        if (merchant.signedIn == today) {
            answer = QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("des"), QString()},
                                 {QStringLiteral("flag"), 0}};
            return true;
        }
        if (!isAccepted(answer))
            return false;
        merchant.signedIn = today;
        if (integerOf(answer.value(QLatin1String("flag"))) != 0) {
            const qint64 granted = integerOf(answer.value(QLatin1String("points")));
            merchant.pointsChange += granted;
            addRecord(merchant, QStringLiteral("每日签到"), granted);
        }
        return false;
    }
    if (path == QLatin1String("points/exchange")) {
        if (!isAccepted(answer))
            return false;
        qint64 list = 0;
        // goodsWithId sets list to the goods list the item was found in.
        const std::optional<QJsonObject> goods =
            goodsWithId(request, integerOf(request.json.value(QLatin1String("goodsId"))), &list);
        if (!goods)
            return false;
        // A draw costs its points whatever it brings; an exchange only when
        // the prize is won.
        const bool won = answer.value(QLatin1String("result")).toBool();
        // An exchange that is not won costs nothing; a draw is charged whether or not it wins.
        if (list != kLottery && !won)
            return false;
        const qint64 price = integerOf(goods->value(QLatin1String("points")));
        // The balance is the fixtures' points plus this run's difference. With 50 points and a
        // price of 80, the answer becomes a failure and nothing is charged or recorded.
        if (balance(request, merchant) < price) {
            answer = QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("des"), QStringLiteral("积分不足")}};
            return true;
        }
        merchant.pointsChange -= price;
        const QString name = goods->value(QLatin1String("name")).toString();
        addRecord(merchant, (list == kLottery ? QStringLiteral("抽奖 ") : QStringLiteral("兑换 ")) + name, -price);
        // Only a won item of the shipped kind becomes a prize; a draw or exchange of any other
        // type only costs points.
        if (won && integerOf(goods->value(QLatin1String("type"))) == kPhysical)
            addPrize(merchant, *goods);
        return false;
    }
    if (path == QLatin1String("points/entityGoodsList")) {
        // With no prizes in this run, the fixtures' answer stands; otherwise this run's prizes
        // come before every fixture page of the same path, and then the page asked is cut out.
        if (merchant.prizes.isEmpty() || !isAccepted(answer))
            return false;
        answer.insert(QStringLiteral("entityList"),
                      pageAsked(request.json, withFixtures(request, merchant.prizes, QLatin1String("entityList"),
                                                           {{QStringLiteral("count"), kFixturePage}})));
        return true;
    }
    if (path == QLatin1String("points/getPointsRecord")) {
        if (merchant.records.isEmpty() || !isAccepted(answer))
            return false;
        // The fixture records are always read unfiltered and filtered here, so this run's records
        // and the fixtures' pass the same filter.
        answer.insert(QStringLiteral("recordList"),
                      pageAsked(request.json, records(request, merchant, integerOf(request.json.value(QLatin1String("flag"))))));
        return true;
    }
    return false;
}

std::optional<QJsonObject> SandboxRewardsMemory::goodsWithId(const SandboxRequest &request, qint64 goodsId,
                                                             qint64 *list)
{
    // The exchange list is searched before the lottery list, so an id present in both is treated
    // as an exchange. Each list is read page by page.
    for (const qint64 kind : {kExchange, kLottery}) {
        for (int page = 1; page <= kMaxPages; ++page) {
            const QJsonArray goods =
                answerOf(m_fixture(questionLike(request, QStringLiteral("public"), QStringLiteral("goods"),
                                                {{QStringLiteral("type"), kind}, {QStringLiteral("page"), page}})))
                    .value(QLatin1String("goodsList"))
                    .toArray();
            for (const QJsonValue &entry : goods) {
                if (integerOf(entry.toObject().value(QLatin1String("goodsId"))) == goodsId) {
                    *list = kind;
                    return entry.toObject();
                }
            }
            // A page shorter than ten rows is the list's last.
            if (goods.size() < kFixturePage)
                break;
        }
    }
    return std::nullopt;
}

qint64 SandboxRewardsMemory::balance(const SandboxRequest &request, const Merchant &merchant)
{
    // The fixtures' merchant info is read on every call rather than kept.
    const QJsonObject info = answerOf(m_fixture(questionLike(request, QStringLiteral("app"),
                                                             QStringLiteral("merchant/getMerchantInfo"), {})))
                                 .value(QLatin1String("merchantInfo"))
                                 .toObject();
    return integerOf(info.value(QLatin1String("points"))) + merchant.pointsChange;
}

void SandboxRewardsMemory::addRecord(Merchant &merchant, const QString &note, qint64 points)
{
    // Record ids come from one counter shared by all merchants; the date is local time.
    const QJsonObject record{
        {QStringLiteral("pointsRecordId"), m_nextRecordId++},
        {QStringLiteral("note"), note},
        {QStringLiteral("createDate"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("points"), points},
        // 1 income, 2 spending, as the records' filter counts them.
        {QStringLiteral("flag"), points >= 0 ? 1 : 2}};
    // Prepended so that the newest record is shown first.
    merchant.records.prepend(record);
}

void SandboxRewardsMemory::addPrize(Merchant &merchant, const QJsonObject &goods)
{
    const qint64 id = m_nextPrizeId++;
    // The order number is "R" followed by the prize id, so prize 7 gets "R7".
    const QJsonObject prize{{QStringLiteral("id"), id},
                            {QStringLiteral("image"), goods.value(QLatin1String("smallImage"))},
                            {QStringLiteral("name"), goods.value(QLatin1String("name"))},
                            {QStringLiteral("points"), goods.value(QLatin1String("points"))},
                            {QStringLiteral("order"), QStringLiteral("R%1").arg(id)},
                            {QStringLiteral("status"), kToBeShipped},
                            {QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate)}};
    merchant.prizes.prepend(prize);
}

QJsonArray SandboxRewardsMemory::withFixtures(const SandboxRequest &request, const QJsonArray &run, QLatin1String key,
                                              const QJsonObject &fields)
{
    // This run's rows come before all fixture rows. Each full page of ten asks for the next, up to
    // 50 pages, so at most 500 fixture rows are added.
    QJsonArray all = run;
    for (int page = 1; page <= kMaxPages; ++page) {
        QJsonObject asked = fields;
        asked.insert(QStringLiteral("page"), page);
        const QJsonArray fixture =
            answerOf(m_fixture(questionLike(request, request.server, request.endpoint, asked))).value(key).toArray();
        for (const QJsonValue &entry : fixture)
            all.append(entry);
        if (fixture.size() < kFixturePage)
            break;
    }
    return all;
}

QJsonArray SandboxRewardsMemory::records(const SandboxRequest &request, const Merchant &merchant, qint64 flag)
{
    // This run's records before the fixtures' whole list, then the ones of
    // the filter asked for.
    const QJsonArray all = withFixtures(request, merchant.records, QLatin1String("recordList"),
                                        {{QStringLiteral("flag"), 0}, {QStringLiteral("count"), kFixturePage}});
    // Flag 0 asks for every record; 1 keeps income and 2 spending.
    if (flag == 0)
        return all;
    QJsonArray filtered;
    for (const QJsonValue &entry : all) {
        if (integerOf(entry.toObject().value(QLatin1String("flag"))) == flag)
            filtered.append(entry);
    }
    return filtered;
}

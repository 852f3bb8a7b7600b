#include "net/MoneyPaths.h"

#include "net/RecordId.h"
#include "net/URLHelp.h"
#include "util/MoneyHelp.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

using Server = JYWNetworkingHelp::Server;

constexpr auto Moves = MoneyPaths::Stake::Moves;
constexpr auto Prepares = MoneyPaths::Stake::Prepares;

// A card binding's answer says the card is bound (its "id") or names the
// binding that waits for its SMS code ("tempId", sent back exactly, so only
// an id a number carries exactly). Anything else: the card may be bound.
bool namesCardOrBinding(const QJsonObject &answer)
{
    const QJsonValue id = answer.value(QLatin1String("id"));
    return (!id.isUndefined() && !id.isNull()) || RecordId::isUsable(answer.value(QLatin1String("tempId")));
}

// An exchange or a draw says whether it brought the prize ("result"); one
// that leaves it out, or sends null, may have spent the points either way.
bool saysWhetherWon(const QJsonObject &answer)
{
    const QJsonValue result = answer.value(QLatin1String("result"));
    return !result.isUndefined() && !result.isNull();
}

constexpr std::array kPaths{
    // The wallet and the merchant's bills (merchant server).
    MoneyPaths::Path{Server::Merchant, "wallet/addBankCard"_L1, "a card bound"_L1, Moves, u"绑定银行卡", u"银行卡",
                     false, namesCardOrBinding},
    MoneyPaths::Path{Server::Merchant, "wallet/authAddBankCaptcha"_L1, "a card binding's code checked"_L1, Moves,
                     u"绑定银行卡", u"银行卡"},
    MoneyPaths::Path{Server::Merchant, "wallet/deleteBankCard"_L1, "a card deleted"_L1, Moves, u"删除银行卡",
                     u"银行卡"},
    MoneyPaths::Path{Server::Merchant, "wallet/getKuaiTopUpInfo"_L1, "a top-up through the gateway"_L1, Prepares,
                     u"充值", u"钱包余额"},
    MoneyPaths::Path{Server::Merchant, "wallet/getKuaiOneKeyTopUpInfo"_L1, "a quick top-up's code"_L1, Prepares,
                     u"充值", u"钱包余额"},
    MoneyPaths::Path{Server::Merchant, "wallet/kuaiOneKeyTopUp"_L1, "a quick top-up"_L1, Moves, u"充值",
                     u"钱包余额"},
    MoneyPaths::Path{Server::Merchant, "wallet/extractCash"_L1, "a withdrawal"_L1, Moves, u"提现", u"钱包余额",
                     true},
    MoneyPaths::Path{Server::Merchant, "merchant/handleRefund"_L1, "a customer's refund agreed or refused"_L1, Moves,
                     u"退款处理", u"账单", true},
    // The customer's credit (instalment and application servers).
    MoneyPaths::Path{Server::Instalment, "opi/applyInstallment"_L1, "a shop paid by instalments"_L1, Moves,
                     u"分期付款", u"可用额度"},
    MoneyPaths::Path{Server::Instalment, "opi/applyRefund"_L1, "an instalment bill's refund applied for"_L1, Moves,
                     u"退款申请", u"账单"},
    MoneyPaths::Path{Server::Application, "service/applyExtractCash"_L1, "cash borrowed"_L1, Moves, u"借款申请",
                     u"可用额度"},
    MoneyPaths::Path{Server::Application, "service/getKuaiOneKeyRepayInfo"_L1, "a repayment's code"_L1, Prepares,
                     u"还款", u"账单"},
    MoneyPaths::Path{Server::Application, "service/kuaiOneKeyRepay"_L1, "a repayment"_L1, Moves, u"还款", u"账单"},
    // Points, and the addresses prizes are shipped to (application server).
    MoneyPaths::Path{Server::Application, "points/exchange"_L1, "points spent on an exchange or a draw"_L1, Moves,
                     u"积分兑换", u"积分", false, saysWhetherWon},
    MoneyPaths::Path{Server::Application, "points/sign"_L1, "the daily check-in's points"_L1, Moves, u"签到",
                     u"积分"},
    MoneyPaths::Path{Server::Application, "user/addAddress"_L1, "a delivery address added"_L1, Moves,
                     u"添加收货地址", u"收货地址"},
    MoneyPaths::Path{Server::Application, "user/editAddress"_L1, "a delivery address changed"_L1, Moves,
                     u"修改收货地址", u"收货地址"},
    MoneyPaths::Path{Server::Application, "user/deleteAddress"_L1, "a delivery address deleted"_L1, Moves,
                     u"删除收货地址", u"收货地址"},
    MoneyPaths::Path{Server::Application, "user/defaultAddress"_L1, "the default delivery address chosen"_L1, Moves,
                     u"设置默认地址", u"收货地址"},
};

} // namespace

std::span<const MoneyPaths::Path> MoneyPaths::all()
{
    return kPaths;
}

const MoneyPaths::Path *MoneyPaths::entry(QStringView path)
{
    const auto it = std::find_if(kPaths.cbegin(), kPaths.cend(), [path](const Path &entry) { return entry.path == path; });
    return it == kPaths.cend() ? nullptr : &*it;
}

std::optional<MoneyPaths::Path> MoneyPaths::find(QStringView path)
{
    const auto it = std::find_if(kPaths.cbegin(), kPaths.cend(), [path](const Path &entry) { return entry.path == path; });
    if (it == kPaths.cend())
        return std::nullopt;
    return *it;
}

namespace {

// An address as the list compares it: as the server reads it, and ignoring
// case, since a server may take "OPI/applyInstallment" for the listed path.
QString comparable(const QString &address)
{
    return MoneyPaths::resolvedAddress(address).toCaseFolded();
}

// The list's addresses for requests sent to one base, each with its entry:
// where the entry's path goes from that base, and where the entry's own
// request goes. Made once per base and server addresses, so that a plain
// request costs no more than reading its own address.
struct ResolvedList
{
    // The base's own address, ending with a slash, as comparable() has it.
    QString base;
    QHash<QString, qsizetype> entries;
};

const ResolvedList &resolvedList(const QString &base)
{
    static QHash<QString, ResolvedList> lists;
    const URLHelp *urls = URLHelp::shareUrlHelp();
    // Where the entries' own requests go follows the server addresses.
    const QString key = base + u'\n' + urls->rootURL() + u'\n' + urls->opiURL();
    if (const auto found = lists.constFind(key); found != lists.cend())
        return *found;
    // A handful of bases in a run; a configuration changed many times over
    // (tests) must not grow it without end.
    if (lists.size() >= 16)
        lists.clear();
    ResolvedList list;
    list.base = comparable(base);
    if (!list.base.endsWith(u'/'))
        list.base += u'/';
    // The first entry that reaches an address names it, as in the list.
    const auto add = [&list](const QString &address, qsizetype entry) {
        if (!list.entries.contains(address))
            list.entries.insert(address, entry);
    };
    for (qsizetype i = 0; i < qsizetype(kPaths.size()); ++i) {
        const QString listed(kPaths[i].path);
        add(comparable(base + listed), i);
        add(comparable(JYWNetworkingHelp::postAddress(kPaths[i].server, listed)), i);
    }
    return *lists.insert(key, list);
}

} // namespace

bool MoneyPaths::isPlainPath(QStringView path)
{
    if (path.isEmpty() || path.front() == u'/' || path.back() == u'/')
        return false;
    QChar before;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        const bool word = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                          || u == u'_' || u == u'-';
        if (!word && (u != u'/' || before == u'/'))
            return false;
        before = c;
    }
    return true;
}

std::optional<MoneyPaths::Path> MoneyPaths::reachedBy(const QString &base, const QString &path)
{
    const ResolvedList &list = resolvedList(base);
    // A plain path needs no parsing: a server reads it as it stands.
    const QString address = isPlainPath(path) ? list.base + path.toCaseFolded() : comparable(base + path);
    const auto found = list.entries.constFind(address);
    if (found == list.entries.cend())
        return std::nullopt;
    return kPaths[size_t(*found)];
}

QString MoneyPaths::resolvedAddress(const QString &address)
{
    const QUrl url(address);
    // Servers read escapes, dot segments, doubled slashes and a segment's
    // parameters alike, so every spelling of one path comes out the same.
    QStringList segments;
    const QStringList parts = url.path(QUrl::FullyDecoded).split(u'/');
    for (const QString &part : parts) {
        const QString segment = part.section(u';', 0, 0);
        if (segment.isEmpty() || segment == "."_L1)
            continue;
        if (segment == ".."_L1) {
            if (!segments.isEmpty())
                segments.removeLast();
            continue;
        }
        segments << segment;
    }
    const int defaultPort = url.scheme() == "https"_L1 ? 443 : 80;
    return QStringLiteral("%1://%2:%3/%4")
        .arg(url.scheme(), url.host(QUrl::FullyDecoded).toLower())
        .arg(url.port(defaultPort))
        .arg(segments.join(u'/'));
}

QLatin1StringView MoneyPaths::serverName(JYWNetworkingHelp::Server server)
{
    switch (server) {
    case Server::Application:
        return "application"_L1;
    case Server::Instalment:
        return "instalment"_L1;
    case Server::Merchant:
        return "merchant"_L1;
    }
    return "unknown"_L1;
}

QString MoneyPaths::outcomeText(const Path &path, OutcomeRead read, const QString &figures)
{
    const QString job = path.shownJob.toString();
    const QString outcome = path.shownOutcome.toString();
    switch (read) {
    case OutcomeRead::Reading:
        return QStringLiteral("%1的结果未能确认，可能已经成功，请不要重复提交。正在重新读取%2…").arg(job, outcome);
    case OutcomeRead::Read:
        if (!figures.isEmpty()) {
            // A figure named as the outcome is ("积分 1280" of the points)
            // is named once.
            const QString named = figures.startsWith(outcome + u' ') ? figures.mid(outcome.size() + 1) : figures;
            return QStringLiteral("%1的结果未能确认，可能已经成功。%2已重新读取：%3，请核对后再操作，不要重复提交。")
                .arg(job, outcome, named);
        }
        return QStringLiteral("%1的结果未能确认，可能已经成功。%2已重新读取，请核对后再操作，不要重复提交。")
            .arg(job, outcome);
    case OutcomeRead::NotRead:
        return QStringLiteral("%1的结果未能确认，可能已经成功。%2未能重新读取，请稍后核对，不要重复提交。")
            .arg(job, outcome);
    case OutcomeRead::NoScreen:
        return QStringLiteral("%1的结果未能确认，可能已经成功。请稍后核对%2，不要重复提交。").arg(job, outcome);
    }
    return {};
}

QString MoneyPaths::yuanFigure(QStringView name, qint64 fen)
{
    return QStringLiteral("%1 %2 元").arg(name, MoneyHelp::groupedYuanWithCentsFromFen(fen));
}

QString MoneyPaths::countFigure(QStringView name, qint64 count)
{
    return QStringLiteral("%1 %2").arg(name, MoneyHelp::countText(count));
}

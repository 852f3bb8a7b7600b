#pragma once

#include "net/JYWNetworkingHelp.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <QStringView>

#include <optional>
#include <span>

// The requests that move money or points, or decide over them, each with the
// server it goes to: the one list. A request on it goes out only through
// JYWNetworkingHelp::executeMoneyUrl (sent once, the blocking overlay, and a
// lost answer that reloads instead of claiming an outcome), and
// executeMoneyUrl sends nothing that is not on it. Either mistake is refused
// before anything leaves: the request fails, the merchant reads the server
// error, and a critical message names the path (tests turn it into a
// failure), so the list and the calls cannot drift apart.
//
// A new request of this kind: add it here, then send it with executeMoneyUrl.
namespace MoneyPaths {

// What a lost answer of a request leaves unknown.
enum class Stake {
    // It moves money or points (or binds, deletes, saves what they go
    // with): a lost answer may have done it, so the merchant gets the
    // lasting notice and the screen reads the outcome again.
    Moves,
    // It only prepares (sends an SMS code, hands over a gateway's form):
    // a lost answer moved nothing and is an ordinary failure.
    Prepares,
};

struct Path
{
    JYWNetworkingHelp::Server server;
    QLatin1StringView path;
    // What it does, for the messages.
    QLatin1StringView job;
    Stake stake = Stake::Moves;
    // For the merchant, in the notice of a lost answer: what was sent
    // ("分期付款") and what is read again to show how it ended ("可用额度").
    QStringView shownJob;
    QStringView shownOutcome;
    // Its answers may carry the statuses of a request sent with the cash
    // password (ResponseStatus::cashPasswordStatuses), which its screen reads
    // with or without a "des". Any other status but success without a "des"
    // says nothing the screen could act on.
    bool readsCashPasswordStatuses = false;
    // What an answer of success must hold to say what was done (the card
    // bound or the code sent for it, the prize won or not), for a request
    // whose screen reads that from the answer; none when the success status
    // says it all. An answer of success without it says nothing the screen
    // could act on: the money path reads it as garbled, a lost answer.
    bool (*holdsOutcome)(const QJsonObject &answer) = nullptr;
};

// The notice of a lost answer, at each step of reading the outcome again:
// while the read runs, once it has read, once it failed, and when there is
// nothing left to read it (the screen is gone). Each names the request, says
// that its outcome is unknown ("结果未能确认") and asks not to send it again
// ("不要重复"). Once read, it names the figures read where the screen gave
// them ("可用额度已重新读取：5,000.00 元"; a figure of another name than the
// outcome's with its name: "账单已重新读取：钱包余额 12,888.00 元"), so the
// merchant has them to check even where the screen shows them out of sight.
enum class OutcomeRead { Reading, Read, NotRead, NoScreen };
QString outcomeText(const Path &path, OutcomeRead read, const QString &figures = {});
// A figure read again as the notice names it: an amount in yuan with its
// cents ("可用额度 5,000.00 元"), a count ("积分 1280").
QString yuanFigure(QStringView name, qint64 fen);
QString countFigure(QStringView name, qint64 count);

// Every entry, in the order of the list.
std::span<const Path> all();

// The entry of a path spelled exactly as the list spells it (as the
// request functions take it, e.g. "opi/applyInstallment"); none for any
// other text. The money path takes only this spelling.
std::optional<Path> find(QStringView path);
// The same entry, in the list itself (it lives as long as the program).
const Path *entry(QStringView path);

// The entry that a request sent to `base` followed by `path` reaches,
// however the path is spelled ("/opi/applyInstallment",
// "x/../opi/applyInstallment", "OPI/applyInstallment", with a query...): its
// address as the server reads it (resolvedAddress), ignoring case, is
// compared with that of every entry, both on the request's own base and
// where the entry's own request goes (resolved once per base). None for an
// address no entry is sent to.
std::optional<Path> reachedBy(const QString &base, const QString &path);

// Whether a request path is plain: segments of ASCII letters, digits, '_'
// and '-' between single slashes, neither starting nor ending with one, as
// every request of the app is spelled ("merchant/getMerchantInfo"). Nothing
// else is sent as a plain request: a server may read another spelling (a
// blank, an escape, a dot, a backslash, a letter of another alphabet, an
// invisible mark) as some other path, one on the list among them.
bool isPlainPath(QStringView path);

// An address as a server reads the request: scheme, host and port, and the
// path with its query, fragment and segment parameters (";...") left off,
// its escapes decoded, "." and ".." resolved and empty segments dropped.
QString resolvedAddress(const QString &address);

// The server's name in messages ("application", "instalment", "merchant").
QLatin1StringView serverName(JYWNetworkingHelp::Server server);

} // namespace MoneyPaths

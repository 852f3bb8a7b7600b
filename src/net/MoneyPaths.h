#pragma once

#include "net/JYWNetworkingHelp.h"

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

struct Path
{
    JYWNetworkingHelp::Server server;
    QLatin1StringView path;
    // What it does, for the messages.
    QLatin1StringView job;
};

// Every entry, in the order of the list.
std::span<const Path> all();

// The entry of a path (as the request functions take it, e.g.
// "opi/applyInstallment"); none for a path that moves nothing.
std::optional<Path> find(QStringView path);

// The server's name in messages ("application", "instalment", "merchant").
QLatin1StringView serverName(JYWNetworkingHelp::Server server);

} // namespace MoneyPaths

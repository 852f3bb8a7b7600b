#pragma once

#include "rewards/addresses/AddressModel.h"

#include <QList>

#include <functional>
#include <optional>

class QObject;

// The user's delivery addresses as the server holds them
// ("user/addressList" on the application server). Every screen that needs
// them (the list, the prize's address confirmation and chooser, the prize
// details' default, the form after a lost write) reads them this one way.
namespace AddressList {

// How a refusal of the server is told: its "des" shown, for a screen that
// shows the list; or nothing, for a lookup in the background that keeps
// what its screen shows.
enum class Refusal { Shown, Quiet };

// Asks for the list for the context (no answer reaches a context that is
// gone). `then` runs once: with the addresses in the server's order (none
// for a user without any), or with nothing when the list did not come: the
// request failed, the server refused it, or the list came garbled. A failed
// request is told as for any request, a refusal as `refusal` says; the
// caller only decides what it shows instead of the rows. Only the newest
// read of a context counts: once another read for the same context has
// gone out, the earlier one's `then` never runs, however late it answers.
void read(QObject *context, std::function<void(std::optional<QList<AddressModel>> addresses)> then,
          Refusal refusal = Refusal::Shown);

} // namespace AddressList

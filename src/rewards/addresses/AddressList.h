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

// Asks for the list for the context (no answer reaches a context that is
// gone). `then` runs once: with the addresses in the server's order (none
// for a user without any), or with nothing when the list did not come: the
// request failed, the server refused it, or the list came garbled. The user
// is told as for any request (a refusal's "des" included); the caller only
// decides what it shows instead of the rows.
void read(QObject *context, std::function<void(std::optional<QList<AddressModel>> addresses)> then);

} // namespace AddressList

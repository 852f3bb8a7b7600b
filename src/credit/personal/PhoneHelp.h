#pragma once

#include "credit/personal/PhoneModel.h"

#include <QList>

#include <optional>

// The address book's contacts for the personal data: every number of every
// person who has one, through the platform's address book (on a desktop,
// the vCard file the user chose).
class PhoneHelp
{
public:
    PhoneHelp() = delete;

    // Asks for the address book when nobody has answered yet; the answer is
    // not waited for, and any other state does nothing.
    static void abAuthorizationStatus();
    // One record per number that has a value, with the person's first name
    // followed by the last (no space) and signType 0; nothing without the
    // permission.
    static std::optional<QList<PhoneModel>> getPhones();
};

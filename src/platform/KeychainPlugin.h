#pragma once

#include "platform/Keychain.h"

#include <QtPlugin>

// The system keychain backend comes from a plugin (QtKeychain and the
// libraries behind it are loaded by the first keychain call, not at start-up);
// its root object implements Keychain::Backend.
#define KeychainBackend_iid "app.chenghe.KeychainBackend/1.0"
Q_DECLARE_INTERFACE(Keychain::Backend, KeychainBackend_iid)

#pragma once

#include <functional>

class QObject;

namespace SecurityScreens {

// What the keychain says of the merchant's gesture lock on this device: a
// pattern in force, none, or not known (the keychain refused the read, or
// no keychain answered). Not known guards as set does: what the lock
// guards stays covered until the keychain can be read.
enum class GestureLock { Set, NotSet, NotKnown };

// Tells `known` what the keychain says of the gesture lock, once it has
// answered: later, on the event loop, and never once `context` is gone.
// This is the one way other modules ask (through SecurityScreens.h).
void whenGestureLockKnown(QObject *context, std::function<void(GestureLock lock)> known);

} // namespace SecurityScreens

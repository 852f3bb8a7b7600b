#pragma once

#include "platform/Keychain.h"

#include <QString>
#include <functional>

class QObject;

// Keeps gesture patterns in the system keychain: the key name is the item's
// service, the phone the merchant signed in with its account (never the
// merchant record's phone, which any answer may mask or replace). Patterns
// are secrets and never go to a settings file.
//
// Every call answers later, on the event loop, whatever the keychain takes
// (a system prompt may be up), and not at all once context is gone: a
// screen passes itself and needs no check of its own afterwards. The phone
// number is the one in the session when the call is made.
class HZNCircleViewConst
{
public:
    // The first drawing while a new pattern is being set.
    static QString gestureOneSaveKey() { return QStringLiteral("gestureOneSaveKey"); }
    // The pattern in force; while it exists the gesture lock is on.
    static QString gestureFinalSaveKey() { return QStringLiteral("gestureFinalSaveKey"); }

    // Stores gesture under key, replacing an earlier value. saved is false
    // when the keychain could not do it (no keychain answered, access
    // refused, or no phone number to store under).
    static void saveGestureAsync(const QString &gesture, const QString &key, QObject *context,
                                 std::function<void(bool saved)> done);
    // Deletes the item under key. gone is true also when there was none (or
    // no phone number to look under), false when the keychain failed.
    static void removeGestureAsync(const QString &key, QObject *context, std::function<void(bool gone)> done);
    // Ok with the text, NotFound, or a failure. Without a phone number in the
    // session there is no pattern (NotFound).
    static void readGestureAsync(const QString &key, QObject *context, Keychain::Callback done);

    // The one reading of "a pattern is stored" from a read's answer: a
    // keychain that failed holds none as far as the caller can tell.
    static bool holdsPattern(const Keychain::Result &read) { return read.ok() && !read.text().isEmpty(); }
};

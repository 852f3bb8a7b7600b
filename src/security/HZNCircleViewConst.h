#pragma once

#include "platform/Keychain.h"

#include <QString>
#include <functional>

class QObject;

// Keeps gesture patterns in the system keychain: the key name is the item's
// service, the signed-in merchant's phone number its account. Patterns are
// secrets and never go to a settings file.
class HZNCircleViewConst
{
public:
    // The first drawing while a new pattern is being set.
    static QString gestureOneSaveKey() { return QStringLiteral("gestureOneSaveKey"); }
    // The pattern in force; while it exists the gesture lock is on.
    static QString gestureFinalSaveKey() { return QStringLiteral("gestureFinalSaveKey"); }

    // Stores gesture under key, replacing an earlier value; a null gesture
    // deletes the item. Returns false when the keychain could not do it
    // (no keychain answered, access refused, or no phone number to store under).
    static bool saveGesture(const QString &gesture, const QString &key);

    // The stored text, or a null string when there is none. A keychain that
    // does not answer also yields null here; callers that must tell "nothing
    // stored" from "keychain unusable" use readGestureWithKey.
    static QString getGestureWithKey(const QString &key);

    // Ok with the text, NotFound, or a failure. Without a phone number in the
    // session there is no pattern (NotFound).
    static Keychain::Result readGestureWithKey(const QString &key);

    // The same without waiting: done runs later on the event loop (unless
    // context is gone), whatever the keychain takes, for example a prompt.
    static void saveGestureAsync(const QString &gesture, const QString &key, QObject *context,
                                 std::function<void(bool saved)> done);
    static void readGestureAsync(const QString &key, QObject *context, Keychain::Callback done);
};

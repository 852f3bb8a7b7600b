#pragma once

#include "security/HZNCircleViewConst.h"
#include "support/KeychainWait.h"

// Tests only: the gesture store of the signed-in phone, its answers waited
// for, to set up and check what the screens find in the keychain.
namespace GestureStore {

// Stores gesture under key; a null gesture deletes the item. False when
// the keychain could not do it.
inline bool save(const QString &gesture, const QString &key)
{
    const Keychain::Result done = KeychainWait::answerOf([&](QObject *context, Keychain::Callback answer) {
        const auto report = [answer](bool ok) {
            answer(Keychain::Result(ok ? Keychain::Status::Ok : Keychain::Status::Failed, QString(), QString()));
        };
        if (gesture.isNull())
            HZNCircleViewConst::removeGestureAsync(key, context, report);
        else
            HZNCircleViewConst::saveGestureAsync(gesture, key, context, report);
    });
    return done.ok();
}

// Ok with the text, NotFound, or a failure.
inline Keychain::Result read(const QString &key)
{
    return KeychainWait::answerOf([&](QObject *context, Keychain::Callback answer) {
        HZNCircleViewConst::readGestureAsync(key, context, std::move(answer));
    });
}

// The stored text; null when there is none or the keychain failed.
inline QString text(const QString &key)
{
    const Keychain::Result result = read(key);
    return result.ok() ? result.text() : QString();
}

} // namespace GestureStore

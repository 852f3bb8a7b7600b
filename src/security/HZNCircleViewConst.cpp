#include "security/HZNCircleViewConst.h"

#include "net/UserDataHelp.h"

#include <QTimer>

bool HZNCircleViewConst::saveGesture(const QString &gesture, const QString &key)
{
    const QString phone = UserDataHelp::getUserPhone();
    if (gesture.isNull()) {
        // Without a phone there is no item to delete.
        if (phone.isEmpty())
            return true;
        return !Keychain::remove(key, phone).isFailure();
    }
    if (phone.isEmpty())
        return false;
    return Keychain::store(key, phone, gesture).ok();
}

QString HZNCircleViewConst::getGestureWithKey(const QString &key)
{
    const Keychain::Result result = readGestureWithKey(key);
    return result.ok() ? result.text() : QString();
}

Keychain::Result HZNCircleViewConst::readGestureWithKey(const QString &key)
{
    const QString phone = UserDataHelp::getUserPhone();
    if (phone.isEmpty())
        return Keychain::Result(Keychain::Status::NotFound, QString(), QString());
    return Keychain::read(key, phone);
}

void HZNCircleViewConst::saveGestureAsync(const QString &gesture, const QString &key, QObject *context,
                                          std::function<void(bool saved)> done)
{
    const QString phone = UserDataHelp::getUserPhone();
    if (phone.isEmpty()) {
        // Without a phone there is nothing to delete, and nowhere to store.
        const bool saved = gesture.isNull();
        QTimer::singleShot(0, context, [done, saved] { done(saved); });
        return;
    }
    if (gesture.isNull()) {
        Keychain::removeAsync(key, phone, context,
                              [done](const Keychain::Result &result) { done(!result.isFailure()); });
        return;
    }
    Keychain::storeAsync(key, phone, gesture, context, [done](const Keychain::Result &result) { done(result.ok()); });
}

void HZNCircleViewConst::readGestureAsync(const QString &key, QObject *context, Keychain::Callback done)
{
    const QString phone = UserDataHelp::getUserPhone();
    if (phone.isEmpty()) {
        QTimer::singleShot(0, context, [done] { done(Keychain::Result(Keychain::Status::NotFound, QString(), QString())); });
        return;
    }
    Keychain::readAsync(key, phone, context, std::move(done));
}

#include "security/HZNCircleViewConst.h"

#include "net/UserDataHelp.h"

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

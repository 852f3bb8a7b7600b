/*
 * Reads, stores and deletes gesture patterns in the keychain under the signed-in phone, which is
 * looked up again at each call. Each function first checks the session phone (and, for a save, the
 * pattern itself). When that check fails, it answers through answerLater with a fixed outcome.
 * Otherwise it passes the call to the matching asynchronous Keychain call and turns the Result
 * into the caller's flag.
 */
#include "security/HZNCircleViewConst.h"

#include "net/UserDataHelp.h"

#include <QTimer>

namespace {

// An answer given without the keychain still comes on the event loop, as
// the keychain's own answers do.
void answerLater(QObject *context, std::function<void()> answer)
{
    // With a context, the timer is tied to it, so the answer is dropped if the context is
    // destroyed first. Without one, the answer always runs.
    if (context)
        QTimer::singleShot(0, context, std::move(answer));
    else
        QTimer::singleShot(0, std::move(answer));
}

} // namespace

void HZNCircleViewConst::saveGestureAsync(const QString &gesture, const QString &key, QObject *context,
                                          std::function<void(bool saved)> done)
{
    const QString phone = UserDataHelp::getSignedInPhone();
    if (phone.isEmpty() || gesture.isEmpty()) {
        // Nowhere to store, or nothing to store.
        answerLater(context, [done] {
            if (done)
                done(false);
        });
        return;
    }
    // saved is true only for an ok result; any other status reports false.
    Keychain::storeAsync(key, phone, gesture, context, [done](const Keychain::Result &result) {
        if (done)
            done(result.ok());
    });
}

void HZNCircleViewConst::removeGestureAsync(const QString &key, QObject *context, std::function<void(bool gone)> done)
{
    const QString phone = UserDataHelp::getSignedInPhone();
    if (phone.isEmpty()) {
        // Without a phone there is no item to delete.
        answerLater(context, [done] {
            if (done)
                done(true);
        });
        return;
    }
    // A NotFound answer is not a failure, so deleting an item that is not there still reports
    // gone.
    Keychain::removeAsync(key, phone, context, [done](const Keychain::Result &result) {
        if (done)
            done(!result.isFailure());
    });
}

void HZNCircleViewConst::readGestureAsync(const QString &key, QObject *context, Keychain::Callback done)
{
    const QString phone = UserDataHelp::getSignedInPhone();
    if (phone.isEmpty()) {
        answerLater(context, [done] {
            if (done)
                done(Keychain::Result(Keychain::Status::NotFound, QString(), QString()));
        });
        return;
    }
    Keychain::readAsync(key, phone, context, std::move(done));
}

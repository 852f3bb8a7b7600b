#include "platform/Keychain.h"

#include "platform/KeychainPlugin.h"
#include "platform/PluginLoader.h"

#include <QPointer>
#include <QTimer>

namespace {

// Without the keychain plugin nothing can be stored: every job answers
// Unavailable, as when no Secret Service runs.
class MissingBackend : public Keychain::Backend
{
public:
    void start(Keychain::Operation, const QString &, const QString &, const QString &,
               std::function<void(const Keychain::Result &)> done) override
    {
        done(Keychain::Result(Keychain::Status::Unavailable, QString(), QStringLiteral("No keychain plugin.")));
    }
};

Keychain::Backend *g_backend = nullptr;

Keychain::Backend *backend()
{
    if (g_backend)
        return g_backend;
    // The Secret Service plugin, loaded by the first call.
    static Keychain::Backend *system = [] () -> Keychain::Backend * {
        if (auto *found = qobject_cast<Keychain::Backend *>(
                PluginLoader::load(QStringLiteral("libchenghe_keychain.so"), "keychain")))
            return found;
        static MissingBackend missing;
        return &missing;
    }();
    return system;
}

bool namesValid(const QString &service, const QString &account)
{
    return !service.isEmpty() && !account.isEmpty();
}

Keychain::Result emptyNameResult()
{
    return Keychain::Result(Keychain::Status::Failed, QString(),
                            QStringLiteral("A keychain item needs a service and an account name."));
}

// Hands one job to the backend; the answer reaches callback on the event
// loop, unless context was given and is gone by then.
void dispatch(Keychain::Operation operation, const QString &service, const QString &account, const QString &text,
              QObject *context, Keychain::Callback callback)
{
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    // Delivered from the event loop, not from inside the finished job: the
    // keychain starts its next job only after this one has returned, so a
    // callback that asks the keychain again must not run in it.
    auto deliver = [hasContext, guard, callback = std::move(callback)](const Keychain::Result &result) {
        QTimer::singleShot(0, [hasContext, guard, callback, result] {
            if (hasContext && !guard)
                return;
            if (callback)
                callback(result);
        });
    };
    if (!namesValid(service, account)) {
        deliver(emptyNameResult());
        return;
    }
    backend()->start(operation, service, account, text, std::move(deliver));
}

} // namespace

void Keychain::setBackend(Backend *backend)
{
    g_backend = backend;
}

void Keychain::storeAsync(const QString &service, const QString &account, const QString &text, QObject *context,
                          Callback callback)
{
    dispatch(Operation::Store, service, account, text, context, std::move(callback));
}

void Keychain::readAsync(const QString &service, const QString &account, QObject *context, Callback callback)
{
    dispatch(Operation::Read, service, account, QString(), context, std::move(callback));
}

void Keychain::removeAsync(const QString &service, const QString &account, QObject *context, Callback callback)
{
    dispatch(Operation::Remove, service, account, QString(), context, std::move(callback));
}

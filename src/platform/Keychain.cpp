#include "platform/Keychain.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>

#include <qt6keychain/keychain.h>

namespace {

int g_timeoutMs = 15000;

Keychain::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return Keychain::Status::Ok;
    case QKeychain::EntryNotFound:
        return Keychain::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keychain::Status::Unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::OtherError:
        break;
    }
    return Keychain::Status::Failed;
}

// The Secret Service through QtKeychain. Each job deletes itself when it
// finishes, also when a synchronous caller stopped waiting for it.
class SystemBackend : public Keychain::Backend
{
public:
    void start(Keychain::Operation operation, const QString &service, const QString &account, const QString &text,
               std::function<void(const Keychain::Result &)> done) override
    {
        QKeychain::Job *job = nullptr;
        switch (operation) {
        case Keychain::Operation::Store: {
            auto *write = new QKeychain::WritePasswordJob(service);
            write->setTextData(text);
            job = write;
            break;
        }
        case Keychain::Operation::Read:
            job = new QKeychain::ReadPasswordJob(service);
            break;
        case Keychain::Operation::Remove:
            job = new QKeychain::DeletePasswordJob(service);
            break;
        }
        job->setKey(account);
        // The job must never park the secret in a settings file when the
        // keychain is missing.
        job->setInsecureFallback(false);
        job->setAutoDelete(true);
        QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job *j) {
            const Keychain::Status status = statusOf(j->error());
            QString value;
            if (status == Keychain::Status::Ok) {
                if (auto *readJob = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                    value = readJob->textData();
            }
            done(Keychain::Result(status, value, status == Keychain::Status::Ok ? QString() : j->errorString()));
        });
        job->start();
    }
};

Keychain::Backend *g_backend = nullptr;

Keychain::Backend *backend()
{
    static SystemBackend system;
    return g_backend ? g_backend : &system;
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

// Runs one job and waits for it, at most timeoutMs().
Keychain::Result runSync(Keychain::Operation operation, const QString &service, const QString &account,
                         const QString &text)
{
    if (!namesValid(service, account))
        return emptyNameResult();

    struct Outcome {
        bool done = false;
        Keychain::Result result;
        QPointer<QEventLoop> loop;
    };
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    outcome->loop = &loop;

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [outcome, &loop] {
        if (outcome->done)
            return;
        outcome->done = true;
        outcome->result = Keychain::Result(Keychain::Status::Unavailable, QString(),
                                           QStringLiteral("The keychain did not answer in time."));
        loop.quit();
    });
    timer.start(g_timeoutMs);

    backend()->start(operation, service, account, text, [outcome](const Keychain::Result &result) {
        if (outcome->done)
            return;
        outcome->done = true;
        outcome->result = result;
        if (outcome->loop)
            outcome->loop->quit();
    });
    if (!outcome->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome->result;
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

Keychain::Result Keychain::store(const QString &service, const QString &account, const QString &text)
{
    return runSync(Operation::Store, service, account, text);
}

Keychain::Result Keychain::read(const QString &service, const QString &account)
{
    return runSync(Operation::Read, service, account, QString());
}

Keychain::Result Keychain::remove(const QString &service, const QString &account)
{
    return runSync(Operation::Remove, service, account, QString());
}

int Keychain::timeoutMs()
{
    return g_timeoutMs;
}

void Keychain::setTimeoutMs(int ms)
{
    g_timeoutMs = ms > 0 ? ms : 1;
}

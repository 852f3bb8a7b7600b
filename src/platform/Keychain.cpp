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

// Runs a prepared job and waits for it. The job deletes itself when it
// finishes, also when we stopped waiting for it after the timeout.
Keychain::Result runJob(QKeychain::Job *job, bool wantText)
{
    // The job must never park the secret in a settings file when the
    // keychain is missing.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);

    struct Outcome {
        bool done = false;
        Keychain::Result result;
    };
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QPointer<QEventLoop> loopGuard(&loop);

    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, loopGuard, wantText](QKeychain::Job *j) {
        if (outcome->done)
            return;
        outcome->done = true;
        const Keychain::Status status = statusOf(j->error());
        QString text;
        if (status == Keychain::Status::Ok && wantText) {
            if (auto *readJob = qobject_cast<QKeychain::ReadPasswordJob *>(j))
                text = readJob->textData();
        }
        outcome->result = Keychain::Result(status, text, status == Keychain::Status::Ok ? QString() : j->errorString());
        if (loopGuard)
            loopGuard->quit();
    });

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

    job->start();
    if (!outcome->done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome->result;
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

} // namespace

Keychain::Result Keychain::store(const QString &service, const QString &account, const QString &text)
{
    if (!namesValid(service, account))
        return emptyNameResult();
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(text);
    return runJob(job, false);
}

Keychain::Result Keychain::read(const QString &service, const QString &account)
{
    if (!namesValid(service, account))
        return emptyNameResult();
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    return runJob(job, true);
}

Keychain::Result Keychain::remove(const QString &service, const QString &account)
{
    if (!namesValid(service, account))
        return emptyNameResult();
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    return runJob(job, false);
}

int Keychain::timeoutMs()
{
    return g_timeoutMs;
}

void Keychain::setTimeoutMs(int ms)
{
    g_timeoutMs = ms > 0 ? ms : 1;
}

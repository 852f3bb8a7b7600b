// The system keychain (the Secret Service through QtKeychain), built as a
// plugin so that the app starts without loading QtKeychain and the libraries
// behind it; the first keychain call loads it.

#include "platform/KeychainPlugin.h"

#include <QObject>

#include <qt6keychain/keychain.h>

namespace {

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

} // namespace

// The Secret Service through QtKeychain. Each job deletes itself when it
// finishes, also when the caller's context is gone by then.
class SecretServiceBackend : public QObject, public Keychain::Backend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KeychainBackend_iid)
    Q_INTERFACES(Keychain::Backend)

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

#include "SecretServiceBackend.moc"

#pragma once

#include <QString>
#include <functional>

class QObject;

// One secret text per (service, account) in the system keychain (the Secret
// Service on Linux). Every call answers through a callback on the event loop
// and never waits: a keychain behind a system prompt answers when the
// merchant has dealt with the prompt, however long that takes.
//
// There is no call that waits for its answer, on purpose. Waiting would mean
// a local event loop, and such a loop runs everything but the user's input:
// timers, network answers (a session-expired one replaces the whole stack),
// queued calls and deferred deletes. The screen that waited could be deleted
// before the call returned, and the code after it would run on a dead
// object. A callback with its context object cannot: it is dropped once the
// context is gone.
//
// A keychain that cannot be reached is reported as Unavailable; nothing is
// ever written to a plain file instead.
class Keychain
{
public:
    enum class Status {
        Ok,          // done; for a read, text() holds the stored text
        NotFound,    // nothing stored under (service, account)
        Unavailable, // no keychain answered (no backend, no session bus)
        Failed,      // the keychain answered with an error (denied, locked, other)
    };

    class Result
    {
    public:
        Result() = default;
        Result(Status status, QString text, QString errorString)
            : m_status(status), m_text(std::move(text)), m_errorString(std::move(errorString))
        {
        }
        Status status() const { return m_status; }
        bool ok() const { return m_status == Status::Ok; }
        // A read that found nothing; for delete, "already gone".
        bool notFound() const { return m_status == Status::NotFound; }
        // The keychain itself could not be used: callers must tell the user.
        bool isFailure() const { return m_status == Status::Unavailable || m_status == Status::Failed; }
        const QString &text() const { return m_text; }
        const QString &errorString() const { return m_errorString; }

    private:
        Status m_status = Status::Failed;
        QString m_text;
        QString m_errorString;
    };

    using Callback = std::function<void(const Result &)>;

    enum class Operation { Store, Read, Remove };

    // Where the jobs go: the Secret Service by default; tests install a
    // double that answers late or fails. start() answers exactly once through
    // done, on the event loop, never before it returns.
    class Backend
    {
    public:
        virtual ~Backend() = default;
        virtual void start(Operation operation, const QString &service, const QString &account, const QString &text,
                           std::function<void(const Result &)> done) = 0;
    };
    // Installs backend (not owned; null restores the system keychain).
    static void setBackend(Backend *backend);

    // Each callback runs once with the outcome, unless context was given and
    // is gone by then. Jobs are done in the order they were made.
    // Stores text under (service, account), replacing any earlier value.
    static void storeAsync(const QString &service, const QString &account, const QString &text, QObject *context,
                           Callback callback);
    // Reads the text stored under (service, account).
    static void readAsync(const QString &service, const QString &account, QObject *context, Callback callback);
    // Deletes the item; a missing item is reported as NotFound, not as failure.
    static void removeAsync(const QString &service, const QString &account, QObject *context, Callback callback);
};

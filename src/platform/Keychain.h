#pragma once

#include <QString>
#include <functional>

class QObject;

// One secret text per (service, account) in the system keychain (the Secret
// Service on Linux). The asynchronous calls answer through a callback on the
// event loop and never wait: a keychain behind a system prompt answers when
// the merchant has dealt with the prompt, however long that takes. The
// synchronous calls run one job inside a local event loop that ignores user
// input, so a tap cannot re-enter the caller while the keychain answers; they
// give up after timeoutMs().
//
// A keychain that does not answer is reported as Unavailable; nothing is
// ever written to a plain file instead.
class Keychain
{
public:
    enum class Status {
        Ok,          // done; for a read, text() holds the stored text
        NotFound,    // nothing stored under (service, account)
        Unavailable, // no keychain answered (no backend, no session bus, timed out)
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

    // The asynchronous forms: callback runs once with the outcome, unless
    // context is gone by then.
    static void storeAsync(const QString &service, const QString &account, const QString &text, QObject *context,
                           Callback callback);
    static void readAsync(const QString &service, const QString &account, QObject *context, Callback callback);
    static void removeAsync(const QString &service, const QString &account, QObject *context, Callback callback);

    // Stores text under (service, account), replacing any earlier value.
    static Result store(const QString &service, const QString &account, const QString &text);
    // Reads the text stored under (service, account).
    static Result read(const QString &service, const QString &account);
    // Deletes the item; a missing item is reported as NotFound, not as failure.
    static Result remove(const QString &service, const QString &account);

    // How long one job may take before the keychain counts as not answering.
    static int timeoutMs();
    static void setTimeoutMs(int ms);
};

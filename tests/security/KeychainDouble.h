#pragma once

#include "platform/Keychain.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

// A keychain in memory that stands in for the Secret Service while it lives:
// it can hold its answers back (as a keychain behind a system prompt does),
// refuse to store under chosen service names, and fail every read as a
// refused or missing keychain does. Answers keep the order of the jobs, as
// the real keychain's do.
class KeychainDouble : public Keychain::Backend
{
public:
    KeychainDouble() { Keychain::setBackend(this); }
    ~KeychainDouble() override { Keychain::setBackend(nullptr); }
    KeychainDouble(const KeychainDouble &) = delete;
    KeychainDouble &operator=(const KeychainDouble &) = delete;

    // While set, jobs wait until releaseHeld().
    bool hold = false;
    // Stores under these service names fail as a refused keychain would.
    QSet<QString> refuseStoreOf;
    QHash<QPair<QString, QString>, QString> items;
    // While set, every read answers with it: Failed as a dismissed unlock
    // prompt or a locked keyring does, Unavailable as no keychain at all.
    std::optional<Keychain::Status> readsFail;

    // Called as each read job starts (a test lets the app move on meanwhile).
    std::function<void()> onRead;
    // Called as each job starts, with its kind and service name.
    std::function<void(Keychain::Operation, const QString &service)> onStart;

    int heldCount() const { return int(m_held.size()); }

    // Answers every held job, in order.
    void releaseHeld()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto &answer : held)
            answer();
    }

    void start(Keychain::Operation operation, const QString &service, const QString &account, const QString &text,
               std::function<void(const Keychain::Result &)> done) override
    {
        if (operation == Keychain::Operation::Read && onRead)
            onRead();
        if (onStart)
            onStart(operation, service);
        auto answer = [this, operation, service, account, text, done] {
            done(perform(operation, service, account, text));
        };
        if (hold || !m_held.isEmpty())
            m_held.append(answer);
        else
            QTimer::singleShot(0, &m_alive, answer);
    }

private:
    Keychain::Result perform(Keychain::Operation operation, const QString &service, const QString &account,
                             const QString &text)
    {
        const auto key = qMakePair(service, account);
        switch (operation) {
        case Keychain::Operation::Store:
            if (refuseStoreOf.contains(service))
                return Keychain::Result(Keychain::Status::Failed, QString(), QStringLiteral("refused"));
            items.insert(key, text);
            return Keychain::Result(Keychain::Status::Ok, QString(), QString());
        case Keychain::Operation::Read:
            if (readsFail)
                return Keychain::Result(*readsFail, QString(), QStringLiteral("read refused"));
            if (!items.contains(key))
                return Keychain::Result(Keychain::Status::NotFound, QString(), QStringLiteral("not found"));
            return Keychain::Result(Keychain::Status::Ok, items.value(key), QString());
        case Keychain::Operation::Remove:
            if (items.remove(key) == 0)
                return Keychain::Result(Keychain::Status::NotFound, QString(), QStringLiteral("not found"));
            return Keychain::Result(Keychain::Status::Ok, QString(), QString());
        }
        return Keychain::Result();
    }

    QList<std::function<void()>> m_held;
    // Answers still queued when the double goes are never given.
    QObject m_alive;
};

#pragma once

#include "platform/Keychain.h"

#include <QObject>
#include <QTest>

#include <optional>

// Tests only: a keychain call whose answer the test waits for, on the event
// loop, at most kTimeoutMs (the app itself never waits; see Keychain.h). A
// call that has not answered by then counts as Unavailable.
namespace KeychainWait {

inline constexpr int kTimeoutMs = 20000;

// `start(context, callback)` makes the call.
template<typename Start>
Keychain::Result answerOf(Start start)
{
    QObject context;
    std::optional<Keychain::Result> answer;
    start(&context, [&answer](const Keychain::Result &result) { answer = result; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, kTimeoutMs))
        return Keychain::Result(Keychain::Status::Unavailable, QString(),
                                QStringLiteral("The keychain did not answer in time."));
    return *answer;
}

inline Keychain::Result store(const QString &service, const QString &account, const QString &text)
{
    return answerOf([&](QObject *context, Keychain::Callback done) {
        Keychain::storeAsync(service, account, text, context, std::move(done));
    });
}

inline Keychain::Result read(const QString &service, const QString &account)
{
    return answerOf([&](QObject *context, Keychain::Callback done) {
        Keychain::readAsync(service, account, context, std::move(done));
    });
}

inline Keychain::Result remove(const QString &service, const QString &account)
{
    return answerOf([&](QObject *context, Keychain::Callback done) {
        Keychain::removeAsync(service, account, context, std::move(done));
    });
}

} // namespace KeychainWait

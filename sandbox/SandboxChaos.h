#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

struct SandboxOverride;
struct SandboxRequest;

// The sandbox's chaos mode: with a seed and a rate it answers a share of the
// service's requests wrongly, as a merchant's phone network does every day.
// Which request gets which fault depends only on the seed and the request's
// place in the order of arrival, so a seed replays the same faults for the
// same moves. Every faulted request is recorded.
class SandboxChaos
{
public:
    enum class Fault {
        Drop,        // the connection closes before any byte of an answer
        Delay,       // the right answer, but only after the request's time-out
        Http500,     // HTTP 500 with an HTML body
        NotJson,     // HTTP 200 with text that is not JSON
        WrongTypes,  // the right answer with wrong types and nulls in its fields
        StatusDes,   // a pass-through status with a "des"
    };

    struct Record
    {
        int index = 0;     // place of the request among the faultable ones received, from 0
        QString method;
        QString server;
        QString endpoint;
        Fault fault = Fault::Drop;
        int status = 0;    // the status of a StatusDes fault, 0 otherwise
    };

    // The statuses a StatusDes fault draws from.
    static const QList<int> &passThroughStatuses();

    SandboxChaos() = default;
    SandboxChaos(std::uint64_t seed, double rate, int delayMs);

    bool enabled() const { return m_rate > 0.0; }
    std::uint64_t seed() const { return m_seed; }
    double rate() const { return m_rate; }
    int delayMs() const { return m_delayMs; }

    // Only the service's JSON servers are faulted: web pages, pictures, map
    // tiles and the store lookup answer as ever.
    static bool isFaultable(const SandboxRequest &request);

    // The fault (and for StatusDes the status) for the index-th request, or
    // nothing: a pure function of the seed, the rate and the index.
    std::optional<std::pair<Fault, int>> faultFor(int index) const;

    // The wrong answer for the next request, whose right one is `right`;
    // records it. Nothing when the request goes unharmed.
    std::optional<SandboxOverride> apply(const SandboxRequest &request, const SandboxOverride &right);

    // How many faultable requests came so far.
    int received() const { return m_next; }
    const QList<Record> &records() const { return m_records; }

    static QString faultName(Fault fault);
    // "#3 POST merchant/account/login: status 600002", for a failure's message.
    static QString describe(const Record &record);
    // The answer with every field below the top's "status" turned to a wrong
    // type or a null (strings become numbers, numbers text, and so on).
    static QByteArray garble(const QByteArray &json, std::uint64_t salt);

private:
    std::uint64_t m_seed = 0;
    double m_rate = 0.0;
    int m_delayMs = 0;
    int m_next = 0;
    QList<Record> m_records;
};

#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

struct SandboxRequest;
struct SandboxOverride;

// The part of the sandbox's memory (SandboxMemory) that keeps the customer's
// points mall and delivery addresses, per merchant: the addresses added,
// edited, deleted and made the default; the points earned by the daily
// sign-in (one a day: after it the sign-in answers that today's is done) and
// spent by exchanges and draws, each with its points record; and the
// physical prizes exchanged or won, which my prizes lists first. The fixtures
// stay the starting point: until a merchant changes something, the answers
// are the fixtures' own.
class SandboxRewardsMemory
{
public:
    using FixtureAnswer = std::function<SandboxOverride(const SandboxRequest &)>;

    explicit SandboxRewardsMemory(FixtureAnswer fixture);

    // Notes what an accepted request of these flows changed, and brings the
    // answers that show it up to date (the request's own answer included:
    // the id of a new address, a sign-in already done today). True when the
    // answer was changed.
    bool apply(const QString &merchant, const SandboxRequest &request, QJsonObject &answer);
    // Points another flow grants the merchant (a repayment on time), with
    // their record.
    void grant(const QString &merchant, const QString &note, qint64 points);

private:
    struct Merchant
    {
        // The addresses as the memory holds them, once a write has changed
        // them (before that, the fixtures answer).
        std::optional<QJsonArray> addresses;
        qint64 pointsChange = 0;
        QDate signedIn;
        // Points records of this run, newest first.
        QJsonArray records;
        // Physical prizes exchanged or won in this run, newest first.
        QJsonArray prizes;
    };

    bool applyAddresses(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer);
    bool applyPoints(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer);
    QJsonArray &addressesOf(Merchant &merchant, const SandboxRequest &request);
    // The goods of either list with this id, as the fixtures list them.
    std::optional<QJsonObject> goodsWithId(const SandboxRequest &request, qint64 goodsId, qint64 *list);
    qint64 balance(const SandboxRequest &request, const Merchant &merchant);
    void addRecord(Merchant &merchant, const QString &note, qint64 points);
    void addPrize(Merchant &merchant, const QJsonObject &goods);
    // This run's entries before every page of the fixtures' list under `key`
    // (asked with `fields` and a page number).
    QJsonArray withFixtures(const SandboxRequest &request, const QJsonArray &run, QLatin1String key,
                            const QJsonObject &fields);
    QJsonArray records(const SandboxRequest &request, const Merchant &merchant, qint64 flag);

    FixtureAnswer m_fixture;
    QHash<QString, Merchant> m_merchants;
    qint64 m_nextAddressId = 401;
    qint64 m_nextRecordId = 4001;
    qint64 m_nextPrizeId = 6001;
};

#pragma once

#include "sandbox/SandboxRewardsMemory.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>

struct SandboxRequest;
struct SandboxOverride;

// What a sandbox run remembers of the changes its user makes, so that the app
// run by hand does not seem to forget them: a new shop name or picture, the
// home tiles, read and deleted messages, bound and deleted cards, the
// instalments repaid and the loan refunds applied for, and the points mall's
// and the delivery addresses' changes (SandboxRewardsMemory). Each signed
// in merchant (the request's "merchantId") has its own; everything is held in
// memory only and ends with the server. The fixtures themselves stay as they
// are: a server that does not remember answers from them alone.
class SandboxMemory
{
public:
    // The fixtures' answer for any request (to read pages or records the
    // memory does not hold itself).
    using FixtureAnswer = std::function<SandboxOverride(const SandboxRequest &)>;

    explicit SandboxMemory(FixtureAnswer fixture);

    // Notes the change an accepted request made, and brings a read request's
    // answer up to date with the changes noted so far.
    void apply(const SandboxRequest &request, SandboxOverride &answer);

private:
    // The customer's instalment bills: what the repayment and the refund
    // application changed.
    struct Repayments
    {
        // The repayment the last code was sent for (bill, months, whether
        // it repays on time), until its code is confirmed.
        qint64 preparedBill = 0;
        qint64 preparedMonths = 0;
        bool preparedOnTime = false;
        // Instalments repaid in this run, by bill.
        QHash<qint64, qint64> repaidMonths;
        QSet<qint64> refundsApplied;
    };

    struct Merchant
    {
        QString name;
        QString icon;
        bool hasSettings = false;
        QJsonArray settings;
        QSet<qint64> readMessages;
        QSet<qint64> deletedMessages;
        QJsonArray boundCards;
        QSet<qint64> deletedCards;
        QString pendingCardNumber;
        Repayments repayments;
    };

    void note(Merchant &merchant, const SandboxRequest &request, const QJsonObject &answer);
    bool update(Merchant &merchant, const SandboxRequest &request, QJsonObject &answer);
    QJsonArray allMessages(const SandboxRequest &request);
    void bindCard(Merchant &merchant, const SandboxRequest &request, qint64 id);
    // Notes a repayment or refund and brings the bills, the loan detail and
    // the prices up to date with them (a repayment on time grants its
    // points); true when the answer changed.
    bool applyRepayments(Repayments &memory, const SandboxRequest &request, QJsonObject &answer);
    void repayBillRow(const Repayments &memory, const SandboxRequest &request, QJsonObject &bill) const;
    static void repayDetail(const Repayments &memory, qint64 billId, QJsonObject &answer);
    // The instalments of a bill as the fixtures hold them.
    QJsonArray instalments(const SandboxRequest &request, qint64 billId) const;
    qint64 unpaidMonths(const Repayments &memory, const SandboxRequest &request, qint64 billId) const;

    FixtureAnswer m_fixture;
    QHash<QString, Merchant> m_merchants;
    SandboxRewardsMemory m_rewards;
    qint64 m_nextCardId = 9001;
};

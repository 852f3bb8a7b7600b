/*
 * Reads the bank-card list from the chosen server and publishes the result through its state and
 * the changed signal. Each read takes a new serial, and an answer or a failure that does not
 * belong to the latest read is dropped, so only the newest request can set the cards or the state.
 * The refusal mode decides whether a refused answer shows its "des". readThen waits for the next
 * settled state, Known or Failed, and reports once.
 */
#include "ui/CardListRead.h"

#include "net/JYWResponse.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"

#include <memory>

namespace {
// A function, not a global: start-up runs no initialiser for it.
QString cardListPath()
{
    return QStringLiteral("wallet/getBankCardList");
}
} // namespace

CardListRead::CardListRead(JYWNetworkingHelp::Server server, QObject *screen, Refusal refusal)
    : QObject(screen)
    , m_server(server)
    , m_screen(screen)
    , m_refusal(refusal)
{
    setObjectName(QStringLiteral("cardListRead"));
}

void CardListRead::read()
{
    // A new serial makes the answers of any earlier read stale.
    const quint64 serial = m_serial.next();
    setState(State::Reading);
    auto success = [this, serial](const JYWResponse &response) { answered(serial, response); };
    auto failure = JYWNetworkingHelp::onFailedRead([this, serial] {
        if (m_serial.isCurrent(serial))
            setState(State::Failed);
    });
    const QJsonObject params = getParams();
    // The same path is sent to each server; only the executing function differs.
    switch (m_server) {
    case JYWNetworkingHelp::Server::Application:
        JYWNetworkingHelp::executeUrl(m_screen, cardListPath(), params, success, failure);
        return;
    case JYWNetworkingHelp::Server::Instalment:
        JYWNetworkingHelp::opiExecuteUrl(m_screen, cardListPath(), params, success, failure);
        return;
    case JYWNetworkingHelp::Server::Merchant:
        JYWNetworkingHelp::opiMerchantsExecuteUrl(m_screen, cardListPath(), params, success, failure);
        return;
    }
}

void CardListRead::readThen(std::function<void(bool known)> done)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &CardListRead::changed, this, [this, connection, done = std::move(done)] {
        if (m_state == State::Reading)
            return;
        QObject::disconnect(*connection);
        if (done)
            done(isKnown());
    });
    // If a read is already under way, the state stays Reading and setState emits nothing, so done
    // runs when that read or this one settles.
    read();
}

void CardListRead::answered(quint64 serial, const JYWResponse &response)
{
    // An answer to a superseded read changes nothing and shows nothing.
    if (!m_serial.isCurrent(serial))
        return;
    const bool accepted = m_refusal == Refusal::ShowDes ? AnswerCheck::acceptOrShowDes(response)
                                                        : AnswerCheck::acceptQuietly(response);
    // A refusal or a list of the wrong type says nothing about the cards.
    const auto cards = accepted ? BankCardModel::cardsOfAnswer(response.textDictionary()) : std::nullopt;
    if (!cards) {
        setState(State::Failed);
        return;
    }
    m_cards = *cards;
    // The state is set directly and changed is emitted even when it was already Known, so
    // listeners see a new list; setState would stay silent for an unchanged state.
    m_state = State::Known;
    emit changed();
}

void CardListRead::setState(State state)
{
    // An unchanged state emits nothing, so listeners see each state change only once.
    if (m_state == state)
        return;
    m_state = state;
    emit changed();
}

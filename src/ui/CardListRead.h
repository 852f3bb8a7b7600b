#pragma once

#include "net/BankCardModel.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/TwoPageSheet.h"
#include "util/RequestSerial.h"

#include <QList>
#include <QObject>

#include <functional>

// The bank cards a card choice offers, read from "wallet/getBankCardList":
// being read, failed, or known. Only an answer the server gave with a list
// of cards (which may be empty: no card is bound) makes them known; a lost
// answer, a refusal or a list of the wrong type is a failed read, never "no
// cards". The sheets that offer the cards show the state (TwoPageSheet::
// CardsState) and confirm nothing until the cards are known; the merchant
// asks for them again from the sheet. Only the answer of the newest read counts.
//
//     m_cards = new CardListRead(JYWNetworkingHelp::Server::Merchant, this);
//     connect(m_cards, &CardListRead::changed, this, [this] { ... m_cards->state() ... });
//     m_cards->read();
class CardListRead : public QObject
{
    Q_OBJECT
public:
    using State = TwoPageSheet::CardsState;

    enum class Refusal {
        Quiet,    // a refusal's "des" is not shown (a read in the background)
        ShowDes,  // a refusal's "des" is shown in the error overlay
    };

    // The requests go to the server with the screen as their owner (its
    // loading overlay, its pending requests); the read belongs to the screen.
    CardListRead(JYWNetworkingHelp::Server server, QObject *screen, Refusal refusal = Refusal::Quiet);

    State state() const { return m_state; }
    bool isKnown() const { return m_state == State::Known; }
    // The cards of the last answer that made them known (empty before).
    const QList<BankCardModel> &cards() const { return m_cards; }

    // Asks for the cards; the state is Reading until the answer. A read
    // still under way is replaced: its answer no longer counts.
    void read();
    // The same, and `done` learns once how it ended: true when the cards are
    // known, false when the read failed. A read that a newer one replaces
    // ends with that one.
    void readThen(std::function<void(bool known)> done);

signals:
    // The state changed, or a new list made the cards known.
    void changed();

private:
    void setState(State state);
    void answered(quint64 serial, const JYWResponse &response);

    JYWNetworkingHelp::Server m_server;
    QObject *m_screen;
    Refusal m_refusal;
    RequestSerial m_serial;
    State m_state = State::Reading;
    QList<BankCardModel> m_cards;
};

#pragma once

#include <QtGlobal>

// Numbers the rounds of one kind of request, so that only the answers of the
// newest round are used: a reload starts a round with next(), and an answer
// that arrives with an older number (its round was replaced while it was on
// the way) is dropped. The paged list and the home tab's tiles use it.
class RequestSerial
{
public:
    // Starts a new round; its number.
    quint64 next() { return ++m_serial; }
    // The number of the newest round (0 before the first).
    quint64 current() const { return m_serial; }
    bool isCurrent(quint64 serial) const { return serial == m_serial; }

private:
    quint64 m_serial = 0;
};

#pragma once

#include <QString>

#include <optional>

// The user's points as the mall reads them: from the cached merchant record
// (refreshed after each check-in, exchange or draw), never asked for apart.
namespace UserPoints {

// The cached balance in whole points, read exactly as a whole count
// (MoneyHelp::countFromValue): none for one that cannot be read (no number,
// a fraction, below zero, absurd), on which nothing can be exchanged or
// drawn.
// A record without points (or with null) says nothing of them: none either.
std::optional<qint64> cached();
// Whether the cached balance and the price are readable and the balance is
// at least the price.
bool covers(std::optional<qint64> price);
// The cached balance is out of date: the points changed, or may have, and
// could not be read again. It is dropped, so every screen shows "--" and
// nothing is exchanged or drawn on it until a read of the record brings
// points again.
void forget();
// A balance as the screens write it: a whole number ("1280"), or "--" for
// one that could not be read.
QString text(std::optional<qint64> points);

} // namespace UserPoints

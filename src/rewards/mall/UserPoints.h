#pragma once

#include <QString>

// The user's points as the mall reads them: from the cached merchant record
// (refreshed after each check-in, exchange or draw), never asked for apart.
namespace UserPoints {

// The cached balance; none counts as 0.
double cached();
// A balance as the screens write it: a whole number without decimals.
QString text(double points);

} // namespace UserPoints

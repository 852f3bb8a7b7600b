#pragma once

// Statuses of the cash-password answers that reach a success callback
// together with a "des".
namespace CashPasswordStatus {
// The cash password may not be changed now.
inline constexpr int notChangeable = 700001;
// The session is over: the merchant must sign in again.
inline constexpr int signInAgain = 700003;
} // namespace CashPasswordStatus

#pragma once

#include <array>

// Every "status" number of the service's answers that the app acts on, in one
// place. The request class applies the general rules; screens compare an
// answer's status with these names, never with a bare number.
namespace ResponseStatus {

// The status of an answer that did what it was asked. A request that moves
// money or points succeeded only with it (and no "des").
inline constexpr int success = 0;
// The status a transport failure gets (the answer never came, or was no
// answer of the service).
inline constexpr int transportFailure = -1;
// The account signed in on another device: the alert whose button signs out.
inline constexpr int signedInElsewhere = -103;
// The home tab's QR code asks for a certification first ("立即认证").
inline constexpr int notCertified = -300;
// Statuses that end without anything shown: the screen that expects one of
// them passes a failure callback and says what it means there.
inline constexpr std::array<int, 8> endSilently{-106, -107, -110, -201, -202, -203, -204, notCertified};

// The cash password exists but may not be changed now (account/checkPayword).
inline constexpr int cashPasswordNotChangeable = 700001;
// The wallet's balance is too low for the payment.
inline constexpr int balanceTooLow = 700002;
// The session is over: the merchant must sign in again.
inline constexpr int signInAgain = 700003;
// The cash password was wrong ("重试" or "忘记密码").
inline constexpr int wrongCashPassword = 600002;
// The home tab's QR code request has a notice to show.
inline constexpr int qrCodeNotice = 100400;
// Statuses that reach the success callback although the answer carries a
// "des": only a screen that reads them may treat such an answer as done.
inline constexpr std::array<int, 5> passToSuccess{cashPasswordNotChangeable, balanceTooLow, signInAgain,
                                                   wrongCashPassword, qrCodeNotice};

// The statuses a request sent with the cash password may answer (a refund
// agreed, a withdrawal), which its screen reads with or without a "des".
inline constexpr std::array<int, 3> cashPasswordStatuses{signInAgain, wrongCashPassword, balanceTooLow};

// Whether the status is one of the list's.
template <std::size_t N>
constexpr bool isOneOf(const std::array<int, N> &statuses, int status)
{
    for (int s : statuses) {
        if (s == status)
            return true;
    }
    return false;
}

constexpr bool isCashPasswordStatus(int status)
{
    return isOneOf(cashPasswordStatuses, status);
}

constexpr bool isSilent(int status)
{
    return isOneOf(endSilently, status);
}

constexpr bool passesToSuccess(int status)
{
    return isOneOf(passToSuccess, status);
}

} // namespace ResponseStatus

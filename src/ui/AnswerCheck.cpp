#include "ui/AnswerCheck.h"

#include "net/JYWResponse.h"
#include "net/ResponseStatus.h"
#include "net/StatusPresenter.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"

namespace {

// The message of the wrong-password alert: the server's words (they tell how
// many tries are left), or what went wrong when it sent none.
QString wrongPasswordText(const JYWResponse &response)
{
    const QString des = response.statusDes();
    return des.isEmpty() ? QStringLiteral("现金密码错误") : des;
}

} // namespace

bool AnswerCheck::acceptOrShowDes(const JYWResponse &response)
{
    if (response.isCleanSuccess())
        return true;
    if (!response.statusDes().isEmpty())
        LoadingOverlay::showError(response.statusDes());
    return false;
}

bool AnswerCheck::acceptQuietly(const JYWResponse &response)
{
    return response.isCleanSuccess();
}

QString AnswerCheck::refusalText(const JYWResponse &response)
{
    return response.statusDes();
}

bool AnswerCheck::acceptOrAskToSignIn(ViewController *target, const JYWResponse &response)
{
    if (response.isCleanSuccess())
        return true;
    if (response.status() == ResponseStatus::signInAgain && !response.statusDes().isEmpty()) {
        askToSignInAgain(target, response.statusDes());
        return false;
    }
    return acceptOrShowDes(response);
}

void AnswerCheck::askToSignInAgain(ViewController *target, const QString &des)
{
    // The server's words are the title; a 700003 that came without any
    // still needs one above "请重新登录".
    const QString title = des.isEmpty() ? QStringLiteral("温馨提示") : des;
    AlertController::alertShowWithTarget(target, title, QStringLiteral("请重新登录"), QStringLiteral("重新登录"), [] {
        if (StatusPresenter *presenter = StatusPresenter::instance())
            presenter->signOut();
    });
}

AnswerCheck::CashPasswordAnswer AnswerCheck::cashPasswordAnswer(const JYWResponse &response)
{
    // A transport failure that still brought a text: nothing moved that the
    // app knows of.
    if (response.hasError())
        return CashPasswordAnswer::Refused;
    // The status speaks first, with or without a "des": an answer that
    // passes as a success may still say the password was wrong or the
    // balance too low, and then no money moved.
    switch (response.status()) {
    case ResponseStatus::signInAgain:
        return CashPasswordAnswer::SignInAgain;
    case ResponseStatus::wrongCashPassword:
        return CashPasswordAnswer::WrongPassword;
    case ResponseStatus::balanceTooLow:
        return CashPasswordAnswer::BalanceTooLow;
    default:
        break;
    }
    // Money moved only with the success status and no "des": any other
    // status says nothing that could be acted on.
    return response.isCleanSuccess() && response.status() == ResponseStatus::success ? CashPasswordAnswer::Accepted
                                                                                     : CashPasswordAnswer::Refused;
}

bool AnswerCheck::acceptCashPasswordAnswer(ViewController *target, const JYWResponse &response,
                                           std::function<void()> retry, std::function<void()> forgotPassword)
{
    switch (cashPasswordAnswer(response)) {
    case CashPasswordAnswer::Accepted:
        return true;
    case CashPasswordAnswer::SignInAgain:
        askToSignInAgain(target, response.statusDes());
        return false;
    case CashPasswordAnswer::WrongPassword:
        AlertController::alertShowWithTarget(target, QStringLiteral(" "), wrongPasswordText(response),
                                             QStringLiteral("重试"), std::move(retry), QStringLiteral("忘记密码"),
                                             std::move(forgotPassword));
        return false;
    case CashPasswordAnswer::BalanceTooLow:
        AlertController::knowShowWithTarget(target, QStringLiteral("钱包余额不足"));
        return false;
    case CashPasswordAnswer::Refused:
        break;
    }
    acceptOrShowDes(response);
    return false;
}

QString AnswerCheck::desOfStatus(const JYWResponse &response, int status)
{
    return response.status() == status ? response.statusDes() : QString();
}

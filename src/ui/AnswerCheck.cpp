#include "ui/AnswerCheck.h"

#include "net/JYWResponse.h"
#include "net/ResponseStatus.h"
#include "net/StatusPresenter.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"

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
    AlertController::alertShowWithTarget(target, des, QStringLiteral("请重新登录"), QStringLiteral("重新登录"), [] {
        if (StatusPresenter *presenter = StatusPresenter::instance())
            presenter->signOut();
    });
}

AnswerCheck::CashPasswordAnswer AnswerCheck::cashPasswordAnswer(const JYWResponse &response)
{
    if (response.isCleanSuccess())
        return CashPasswordAnswer::Accepted;
    // A transport failure carries status -1 and no "des": nothing moved that
    // the app knows of.
    if (response.hasError() || response.statusDes().isEmpty())
        return CashPasswordAnswer::Refused;
    switch (response.status()) {
    case ResponseStatus::signInAgain:
        return CashPasswordAnswer::SignInAgain;
    case ResponseStatus::wrongCashPassword:
        return CashPasswordAnswer::WrongPassword;
    case ResponseStatus::balanceTooLow:
        return CashPasswordAnswer::BalanceTooLow;
    default:
        return CashPasswordAnswer::Refused;
    }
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
        AlertController::alertShowWithTarget(target, QStringLiteral(" "), response.statusDes(), QStringLiteral("重试"),
                                             std::move(retry), QStringLiteral("忘记密码"), std::move(forgotPassword));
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

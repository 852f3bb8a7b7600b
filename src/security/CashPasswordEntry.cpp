#include "security/CashPasswordEntry.h"

#include "app/CommonHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "net/ResponseStatus.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "security/SecurityScreens.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"

#include <QPointer>

void CashPasswordEntry::checkPaywordAndOpen(ViewController *opener, Caller caller)
{
    if (!opener)
        return;
    // A second tap before the answer would ask again, and on a bad network
    // the second answer may open a screen the first one's failure did not.
    if (JYWNetworkingHelp::isPending(opener))
        return;
    const QPointer<ViewController> weakOpener(opener);
    auto answer = [weakOpener, caller](const JYWResponse &response) {
        ViewController *from = weakOpener.data();
        if (!from)
            return;
        const Destination destination = destinationFor(response, caller);
        if (destination == Destination::None) {
            // A clean answer that names no destination could not be read:
            // the merchant is told, as for any garbled answer.
            if (AnswerCheck::acceptOrAskToSignIn(from, response))
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
            return;
        }
        if (!from->navigationController())
            return;
        if (destination == Destination::Menu)
            openMenu(from);
        else
            openFirstSet(from);
    };
    const QString path = QStringLiteral("account/checkPayword");
    if (caller == Caller::Instalment)
        JYWNetworkingHelp::opiExecuteUrl(opener, path, getParams(), answer);
    else
        JYWNetworkingHelp::opiMerchantsExecuteUrl(opener, path, getParams(), answer);
}

CashPasswordEntry::Destination CashPasswordEntry::destinationFor(const JYWResponse &response, Caller caller)
{
    // The profile's row is the way to the menu, which explains a 700001 itself.
    if (caller == Caller::Profile && response.status() == ResponseStatus::cashPasswordNotChangeable)
        return Destination::Menu;
    // Any other answer with a text is no answer to the question "does a
    // password exist": opening a screen on it would start the wrong flow.
    if (!AnswerCheck::acceptQuietly(response))
        return Destination::None;
    // Only a "true" says a password exists; one left out says none does.
    // A "result" that is no flag (a record, a list) answers nothing.
    const std::optional<bool> exists
        = JsonValueHelp::flagValue(response.textDictionary().value(QLatin1String("result")), false);
    if (!exists)
        return Destination::None;
    return *exists ? Destination::Menu : Destination::FirstSet;
}

ViewController *CashPasswordEntry::openMenu(ViewController *opener)
{
    return CommonHelp::pushRegistered(opener, CommonHelp::kClassNames, SecurityScreens::kUpdatePaymentPasswordListViewController);
}

ViewController *CashPasswordEntry::openFirstSet(ViewController *opener)
{
    return CommonHelp::pushRegistered<ForgetPaymentPasswordViewController1>(
        opener, SecurityScreens::kInstallmentStoryboard, SecurityScreens::kForgetPaymentPassword01VC,
        [](ForgetPaymentPasswordViewController1 *first) { first->setFristSetPayword(true); });
}

void CashPasswordEntry::popToDepth(ViewController *from, int depth)
{
    if (!from)
        return;
    if (NavigationStack *stack = from->navigationController())
        stack->popToDepth(depth, true);
}

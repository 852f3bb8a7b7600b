/*
 * Forwards to MoneyHelp. A limit is read as yuan that may not be negative, and the available
 * credit as signed yuan, both into fen. A missing amount turns into the unreadable text, and
 * sayUnreadable shows the error overlay.
 */
#include "credit/CreditAmounts.h"

#include "ui/LoadingOverlay.h"
#include "util/MoneyHelp.h"

std::optional<qint64> CreditAmounts::fromYuan(const QJsonValue &yuan)
{
    return MoneyHelp::amountFromValue(yuan, MoneyHelp::Unit::Yuan);
}

std::optional<qint64> CreditAmounts::availableFromYuan(const QJsonValue &yuan)
{
    return MoneyHelp::signedAmountFromValue(yuan, MoneyHelp::Unit::Yuan);
}

QString CreditAmounts::groupedText(std::optional<qint64> fen)
{
    return fen ? MoneyHelp::groupedYuanFromFen(*fen) : unreadableText();
}

QString CreditAmounts::plainText(std::optional<qint64> fen)
{
    return fen ? MoneyHelp::plainYuanByFen(*fen) : unreadableText();
}

QString CreditAmounts::unreadableText()
{
    return MoneyHelp::unreadableText();
}

void CreditAmounts::sayUnreadable()
{
    LoadingOverlay::showError(QStringLiteral("额度读取失败，请稍后再试"));
}

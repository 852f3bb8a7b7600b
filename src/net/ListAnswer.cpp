/*
 * Reads one named list out of an answer object. saysNothing decides whether a missing list means
 * an empty one or an unread answer, detail::array applies that rule and rejects non-arrays, and
 * entries passes an identity maker to the header's records template so that only object entries
 * are kept and an array without one record fails.
 */
#include "net/ListAnswer.h"

#include "net/JYWNetworkingHelp.h"
#include "net/StatusPresenter.h"

bool ListAnswer::saysNothing(const QJsonObject &answer)
{
    for (auto it = answer.constBegin(); it != answer.constEnd(); ++it) {
        if (it.value().isNull() || it.value().isUndefined())
            continue;
        // An empty "des" text counts as nothing, but a non-empty one counts as something said.
        if (it.key() == QLatin1String("des") && it.value().isString() && it.value().toString().isEmpty())
            continue;
        return false;
    }
    return true;
}

std::optional<QJsonArray> ListAnswer::detail::array(const QJsonObject &answer, QLatin1StringView key, Told told)
{
    const auto found = answer.constFind(key);
    if (found == answer.constEnd()) {
        // A missing key gives an empty list only beside a real field: {"status": 0} yields [],
        // while {} or {"status": null} fails.
        if (!saysNothing(answer))
            return QJsonArray();
        tellUnreadable(told);
        return std::nullopt;
    }
    if (found.value().isArray())
        return found.value().toArray();
    tellUnreadable(told);
    return std::nullopt;
}

void ListAnswer::detail::tellUnreadable(Told told)
{
    if (told == Told::Nobody)
        return;
    // Without a presenter nothing is shown, but the caller still gets nothing back.
    if (StatusPresenter *presenter = StatusPresenter::instance())
        presenter->showError(JYWNetworkingHelp::serverErrorText());
}

std::optional<QJsonArray> ListAnswer::entries(const QJsonObject &answer, QLatin1StringView key, Told told)
{
    const auto objects = records(answer, key, [](const QJsonObject &entry) { return entry; }, told);
    if (!objects)
        return std::nullopt;
    QJsonArray list;
    for (const QJsonObject &entry : *objects)
        list.append(entry);
    return list;
}

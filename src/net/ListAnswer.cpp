#include "net/ListAnswer.h"

#include "net/JYWNetworkingHelp.h"
#include "net/StatusPresenter.h"

#include <algorithm>

std::optional<QJsonArray> ListAnswer::entries(const QJsonObject &answer, QLatin1StringView key)
{
    const auto found = answer.constFind(key);
    if (found == answer.constEnd())
        return QJsonArray();
    const QJsonValue value = found.value();
    const QJsonArray list = value.toArray();
    if (value.isArray() && std::all_of(list.begin(), list.end(), [](const QJsonValue &entry) { return entry.isObject(); }))
        return list;
    if (StatusPresenter *presenter = StatusPresenter::instance())
        presenter->showError(JYWNetworkingHelp::serverErrorText());
    return std::nullopt;
}

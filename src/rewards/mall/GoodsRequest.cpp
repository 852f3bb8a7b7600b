#include "rewards/mall/GoodsRequest.h"

#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "ui/AnswerCheck.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <memory>

QJsonObject GoodsRequest::params(qint64 accessGoodsType, int page, int count)
{
    return {{QStringLiteral("type"), accessGoodsType}, {QStringLiteral("page"), page}, {QStringLiteral("count"), count}};
}

namespace {

// A goods id as the server sends it: a whole number, or a text of digits.
bool isGoodsId(const QJsonValue &id)
{
    if (id.isDouble())
        return std::isfinite(id.toDouble()) && id.toDouble() == std::floor(id.toDouble());
    const QString text = id.toString();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

std::optional<QList<GoodsModel>> GoodsRequest::goodsFromAnswer(const JYWResponse &response, qint64 accessGoodsType)
{
    const QJsonValue field = response.textDictionary().value(QLatin1String("goodsList"));
    if (!field.isUndefined() && !field.isArray())
        return std::nullopt;
    QList<GoodsModel> goods;
    const QJsonArray list = field.toArray();
    goods.reserve(list.size());
    for (const QJsonValue &entry : list) {
        if (!entry.isObject() || !isGoodsId(entry.toObject().value(QLatin1String("goodsId"))))
            return std::nullopt;
        GoodsModel model = GoodsModel::goodsWithDictionary(entry.toObject());
        model.accessGoodsType = accessGoodsType;
        goods.append(model);
    }
    return goods;
}

void GoodsRequest::send(QObject *context, qint64 accessGoodsType, int page, int count,
                        std::function<void(const QList<GoodsModel> &goods)> done, std::function<void()> failed)
{
    // The status rules may run both callbacks of one answer; it counts once.
    auto answered = std::make_shared<bool>(false);
    JYWNetworkingHelp::executePublicUrl(
        context, QStringLiteral("goods"), params(accessGoodsType, page, count),
        [answered, accessGoodsType, done, failed](const JYWResponse &response) {
            if (*answered)
                return;
            *answered = true;
            const std::optional<QList<GoodsModel>> goods =
                AnswerCheck::acceptQuietly(response) ? goodsFromAnswer(response, accessGoodsType) : std::nullopt;
            if (!goods) {
                if (failed)
                    failed();
                return;
            }
            if (done)
                done(*goods);
        },
        [answered, failed](const JYWResponse &) {
            if (*answered)
                return;
            *answered = true;
            if (failed)
                failed();
        });
}

namespace {

constexpr int kFindPageSize = 10;

void findFrom(QObject *context, const GoodsModel &goods, int page,
              const std::function<void(std::optional<GoodsModel>)> &done)
{
    GoodsRequest::send(
        context, goods.accessGoodsType, page, kFindPageSize,
        [context, goods, page, done](const QList<GoodsModel> &list) {
            for (const GoodsModel &entry : list) {
                if (entry.goodsId == goods.goodsId) {
                    done(entry);
                    return;
                }
            }
            if (list.size() < kFindPageSize || page >= GoodsRequest::kMaxFindPages) {
                done(std::nullopt);
                return;
            }
            findFrom(context, goods, page + 1, done);
        },
        [done] { done(std::nullopt); });
}

} // namespace

void GoodsRequest::find(QObject *context, const GoodsModel &goods,
                        std::function<void(std::optional<GoodsModel> fresh)> done)
{
    findFrom(context, goods, 1, done);
}

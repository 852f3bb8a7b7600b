/*
 * Sends the goods request and turns its answers into records. send posts the kind, page and count,
 * reads the answer's goodsList into GoodsModel records marked with the list they came from, and
 * reports at most one of done or failed per request. find builds on send, walking the pages of the
 * goods' list one at a time until it meets the same goods id, a short page or the page cap, then
 * gives done the fresh record or nothing.
 */
#include "rewards/mall/GoodsRequest.h"

#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/JYWResponse.h"
#include "net/ListAnswer.h"
#include "ui/AnswerCheck.h"

#include <memory>

QJsonObject GoodsRequest::params(qint64 accessGoodsType, int page, int count)
{
    return {{QStringLiteral("type"), accessGoodsType}, {QStringLiteral("page"), page}, {QStringLiteral("count"), count}};
}

std::optional<QList<GoodsModel>> GoodsRequest::goodsFromAnswer(const JYWResponse &response, qint64 accessGoodsType)
{
    // Goods without an id the server could name them by are garbage, not goods.
    return ListAnswer::records(response.textDictionary(), QLatin1StringView("goodsList"),
                               [accessGoodsType](const QJsonObject &entry) -> std::optional<GoodsModel> {
                                   // ListAnswer decides what counts as an unreadable list; here
                                   // only entries without a whole-number goodsId are dropped.
                                   if (!JsonValueHelp::isWholeNumber(entry.value(QLatin1String("goodsId"))))
                                       return std::nullopt;
                                   GoodsModel model = GoodsModel::goodsWithDictionary(entry);
                                   // The dictionary carries no list kind, so the record is marked
                                   // with the one it was asked for.
                                   model.accessGoodsType = accessGoodsType;
                                   return model;
                               });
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
                // Ids compare as JSON values, so a number and a string of the same digits do not
                // match.
                if (entry.goodsId == goods.goodsId) {
                    done(entry);
                    return;
                }
            }
            // A page shorter than kFindPageSize is the last; with kMaxFindPages 20 at most 200
            // goods are searched before giving up.
            if (list.size() < kFindPageSize || page >= GoodsRequest::kMaxFindPages) {
                done(std::nullopt);
                return;
            }
            // The next page is asked for only after this answer, so the pages go out one after
            // another.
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

#pragma once

#include "rewards/mall/GoodsModel.h"

#include <QJsonObject>
#include <QList>

#include <functional>
#include <optional>

class JYWResponse;
class QObject;

// The one request for goods of the points mall: "goods" on the public server
// with the kind ("type": 1 lottery, 2 exchange), the page and the page size,
// all numbers and without the session. The strips of the mall ask for the
// first four, the lists page through them ten at a time.
namespace GoodsRequest {

QJsonObject params(qint64 accessGoodsType, int page, int count);

// The records of an answer's "goodsList", in order, each marked with the
// list it belongs to; an answer without the list gives none. An entry that
// is no goods (not a dictionary, or without a goods id) is skipped; nothing
// when the list is of another type or holds no goods at all
// (ListAnswer): such an answer was garbled on its way.
std::optional<QList<GoodsModel>> goodsFromAnswer(const JYWResponse &response, qint64 accessGoodsType);

// Sends the request with `context` as owner. `done` gets the records of an
// answer without "des"; `failed` runs for anything else (transport failure,
// an answer with "des", whose text the request class shows, or one whose
// goods could not be read).
void send(QObject *context, qint64 accessGoodsType, int page, int count,
          std::function<void(const QList<GoodsModel> &goods)> done, std::function<void()> failed = {});

// The record of these goods as the server has it now: the list of their
// kind is asked for page by page (ten a page, kMaxFindPages at most) until
// a page holds their id or ends the list. `done` runs once: with the fresh
// record (marked with the goods' list), or with nothing when they are no
// longer listed or a page failed.
inline constexpr int kMaxFindPages = 20;
void find(QObject *context, const GoodsModel &goods, std::function<void(std::optional<GoodsModel> fresh)> done);

} // namespace GoodsRequest

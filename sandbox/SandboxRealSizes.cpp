#include "sandbox/SandboxRealSizes.h"

#include "sandbox/SandboxServer.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int kPageSize = 10;
// Fixture pages read at most when gathering a list (they have three or four).
constexpr int kMaxFixturePages = 100;
constexpr QSize kLargePicture(1080, 1920);
// The fixtures' bill whose detail a made-up bill shows (twelve instalments).
constexpr qint64 kLongLoanBill = 2001;

} // namespace

// A list read by page number ("page", and "count" rows when it is given).
struct SandboxRealSizes::PagedList
{
    const char *server;
    const char *endpoint;
    const char *listField;
    const char *idField;
    int total;
};

namespace {

const SandboxRealSizes::PagedList kPagedLists[] = {
    {"merchant", "merchant/getBillList", "billList", "id", SandboxRealSizes::kBills},
    {"opi", "merchant/getBillList", "billList", "billId", SandboxRealSizes::kBills},
    {"app", "red/getUnusedRedList", "reds", "redPacketId", SandboxRealSizes::kVouchers},
    {"public", "goods", "goodsList", "goodsId", SandboxRealSizes::kGoods},
    {"app", "points/entityGoodsList", "entityList", "id", SandboxRealSizes::kGoods},
};

QString fieldOf(const SandboxRequest &request, const QString &name)
{
    if (request.json.contains(name)) {
        const QJsonValue value = request.json.value(name);
        return value.isString() ? value.toString() : QString::number(value.toInteger());
    }
    return request.query.queryItemValue(name, QUrl::FullyDecoded);
}

qint64 numberOf(const SandboxRequest &request, const QString &name, qint64 otherwise)
{
    bool ok = false;
    const qint64 value = fieldOf(request, name).toLongLong(&ok);
    return ok ? value : otherwise;
}

// The request with a field set (in the body when it came there or nowhere,
// in the query otherwise), keeping the type the app sent it with.
SandboxRequest withField(SandboxRequest request, const QString &name, qint64 value)
{
    if (request.query.hasQueryItem(name) && !request.json.contains(name)) {
        request.query.removeAllQueryItems(name);
        request.query.addQueryItem(name, QString::number(value));
    } else if (request.json.value(name).isString()) {
        request.json.insert(name, QString::number(value));
    } else {
        request.json.insert(name, value);
    }
    return request;
}

SandboxRequest withoutField(SandboxRequest request, const QString &name)
{
    request.json.remove(name);
    request.query.removeAllQueryItems(name);
    return request;
}

// The request's fields but the paging ones, as one text: lists are kept by it.
QString listKey(const SandboxRequest &request, const QStringList &paging)
{
    QStringList fields;
    for (auto it = request.json.begin(); it != request.json.end(); ++it) {
        if (!paging.contains(it.key()))
            fields << it.key() + u'=' + fieldOf(request, it.key());
    }
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded)) {
        if (!paging.contains(key) && !request.json.contains(key))
            fields << key + u'=' + value;
    }
    fields.sort();
    return request.server + u'|' + request.endpoint + u'|' + fields.join(u'&');
}

QJsonObject objectOf(const SandboxOverride &answer)
{
    return QJsonDocument::fromJson(answer.body).object();
}

// The rows grown to `total` by copies of the rows there are, each with an
// id of its own; the first row marked as chosen stays the only one. The id
// each copy was made from goes into `copiedFrom` when it is given.
QJsonArray grown(const QJsonArray &rows, const QString &idField, int total, bool newestFirst = false,
                 QHash<qint64, qint64> *copiedFrom = nullptr)
{
    if (rows.isEmpty() || rows.size() >= total)
        return rows;
    const int made = total - int(rows.size());
    QJsonArray result;
    QJsonArray copies;
    for (int i = 0; i < made; ++i) {
        QJsonObject row = rows.at(i % rows.size()).toObject();
        const qint64 id = newestFirst ? SandboxRealSizes::kMadeUpIds + made - i : SandboxRealSizes::kMadeUpIds + i;
        if (copiedFrom)
            copiedFrom->insert(id, row.value(idField).toInteger());
        row.insert(idField, id);
        row.remove(QStringLiteral("choose"));
        row.remove(QStringLiteral("default"));
        copies.append(row);
    }
    if (newestFirst) {
        for (const QJsonValue &v : std::as_const(copies))
            result.append(v);
        for (const QJsonValue &v : rows)
            result.append(v);
    } else {
        result = rows;
        for (const QJsonValue &v : std::as_const(copies))
            result.append(v);
    }
    return result;
}

QJsonArray slice(const QJsonArray &rows, qsizetype from, qsizetype count)
{
    QJsonArray page;
    for (qsizetype i = from; i < rows.size() && i < from + count; ++i)
        page.append(rows.at(i));
    return page;
}

} // namespace

SandboxRealSizes::SandboxRealSizes(FixtureAnswer fixture)
    : m_fixture(std::move(fixture))
{
}

bool SandboxRealSizes::isLargePicture(const QString &server, const QString &endpoint)
{
    return server == QLatin1String("pages") && endpoint.endsWith(QLatin1String(".png"))
           && (endpoint.startsWith(QLatin1String("banner/")) || endpoint.startsWith(QLatin1String("goods/")));
}

namespace {

QByteArray drawLargePicture()
{
    // A soft gradient under noise drawn in 2×2 blocks: a photograph's
    // worth of detail, about 2 MB as a PNG.
    QImage image(kLargePicture, QImage::Format_RGB32);
    QRandomGenerator random(41);
    for (int y = 0; y < image.height(); y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        auto *next = reinterpret_cast<QRgb *>(image.scanLine(y + 1));
        for (int x = 0; x < image.width(); x += 2) {
            const quint32 noise = random.generate();
            const QRgb pixel = qRgb((x * 255 / image.width() + int(noise & 0x3f)) & 0xff,
                                    (y * 255 / image.height() + int((noise >> 8) & 0x3f)) & 0xff,
                                    (160 + int((noise >> 16) & 0x3f)) & 0xff);
            line[x] = line[x + 1] = next[x] = next[x + 1] = pixel;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drawn once for the process. Encoding it takes about half a second: real
// sizes draw it when they are turned on (prepareLargePicture), so that a
// sandbox in the app's process never holds the app's GUI thread for it while
// a flow runs.
const QByteArray &largePictureBytes()
{
    static const QByteArray bytes = drawLargePicture();
    return bytes;
}

} // namespace

void SandboxRealSizes::prepareLargePicture()
{
    largePictureBytes();
}

QByteArray SandboxRealSizes::largePicture()
{
    return largePictureBytes();
}

QJsonArray SandboxRealSizes::allRows(const PagedList &list, const SandboxRequest &request)
{
    const QStringList paging{QStringLiteral("page"), QStringLiteral("count")};
    const QString key = listKey(request, paging);
    if (const auto it = m_rows.constFind(key); it != m_rows.cend())
        return *it;
    const QString listField = QString::fromLatin1(list.listField);
    const QString idField = QString::fromLatin1(list.idField);
    QJsonArray rows;
    QJsonValue firstId;
    const SandboxRequest unpaged = withoutField(request, QStringLiteral("count"));
    for (int page = 1; page <= kMaxFixturePages; ++page) {
        const QJsonArray answered =
            objectOf(m_fixture(withField(unpaged, QStringLiteral("page"), page))).value(listField).toArray();
        // A fixture that answers the same rows for every page has one page.
        if (answered.isEmpty() || (page > 1 && answered.first().toObject().value(idField) == firstId))
            break;
        if (page == 1)
            firstId = answered.first().toObject().value(idField);
        for (const QJsonValue &v : answered)
            rows.append(v);
        if (answered.size() < kPageSize)
            break;
    }
    rows = grown(rows, idField, list.total);
    m_rows.insert(key, rows);
    return rows;
}

QJsonArray SandboxRealSizes::allMessages(const SandboxRequest &request)
{
    const QString key = listKey(request, {QStringLiteral("messageId")});
    if (const auto it = m_rows.constFind(key); it != m_rows.cend())
        return *it;
    QJsonArray rows;
    qint64 cursor = 0;
    for (int page = 0; page < kMaxFixturePages; ++page) {
        const QJsonArray answered = objectOf(m_fixture(withField(request, QStringLiteral("messageId"), cursor)))
                                        .value(QLatin1String("messageList"))
                                        .toArray();
        for (const QJsonValue &v : answered)
            rows.append(v);
        if (answered.size() < kPageSize)
            break;
        cursor = answered.last().toObject().value(QLatin1String("messageId")).toInteger();
    }
    rows = grown(rows, QStringLiteral("messageId"), kMessages, true, &m_messageCopiedFrom);
    m_rows.insert(key, rows);
    return rows;
}

void SandboxRealSizes::apply(const SandboxRequest &request, SandboxOverride &answer)
{
    if (!answer.contentType.startsWith("application/json"))
        return;
    const QString &server = request.server;
    const QString &endpoint = request.endpoint;
    // A made-up bill is a long loan: the first bill's detail with every
    // instalment of a real-sized list.
    if (server == QLatin1String("opi") && endpoint == QLatin1String("opi/getBillInfo")
        && numberOf(request, QStringLiteral("billId"), 0) >= kMadeUpIds) {
        QJsonObject detail = objectOf(m_fixture(withField(request, QStringLiteral("billId"), kLongLoanBill)));
        detail.insert(QStringLiteral("billList"),
                      grown(detail.value(QLatin1String("billList")).toArray(), QStringLiteral("itemId"), kBills));
        answer.body = QJsonDocument(detail).toJson(QJsonDocument::Compact);
        return;
    }
    // A made-up message reads as the message it was copied from.
    if (server == QLatin1String("merchant") && endpoint == QLatin1String("message/getDetailMessage")) {
        const qint64 id = numberOf(request, QStringLiteral("messageId"), 0);
        if (const auto it = m_messageCopiedFrom.constFind(id); it != m_messageCopiedFrom.cend())
            answer = m_fixture(withField(request, QStringLiteral("messageId"), *it));
        return;
    }
    QJsonObject object = objectOf(answer);
    if (object.isEmpty() || object.value(QLatin1String("status")).toInteger() != 0)
        return;
    bool changed = false;

    for (const PagedList &rule : kPagedLists) {
        if (server != QLatin1String(rule.server) || endpoint != QLatin1String(rule.endpoint))
            continue;
        const QString listField = QString::fromLatin1(rule.listField);
        if (!object.value(listField).isArray())
            return;
        const QJsonArray rows = allRows(rule, request);
        const qint64 page = std::max<qint64>(1, numberOf(request, QStringLiteral("page"), 1));
        const qint64 count = std::max<qint64>(1, numberOf(request, QStringLiteral("count"), kPageSize));
        object.insert(listField, slice(rows, (page - 1) * count, count));
        changed = true;
    }
    if (server == QLatin1String("merchant") && endpoint == QLatin1String("message/getMessage")
        && object.value(QLatin1String("messageList")).isArray()) {
        const QJsonArray rows = allMessages(request);
        const qint64 cursor = numberOf(request, QStringLiteral("messageId"), 0);
        qsizetype from = 0;
        if (cursor > 0) {
            while (from < rows.size() && rows.at(from).toObject().value(QLatin1String("messageId")).toInteger() != cursor)
                ++from;
            ++from;
        }
        object.insert(QStringLiteral("messageList"), slice(rows, from, kPageSize));
        changed = true;
    }
    if (server == QLatin1String("app") && endpoint == QLatin1String("red/getRefundUsableRedList")) {
        object.insert(QStringLiteral("reds"),
                      grown(object.value(QLatin1String("reds")).toArray(), QStringLiteral("redPacketId"), kVouchers));
        changed = true;
    }
    if (server == QLatin1String("app") && endpoint == QLatin1String("user/addressList")) {
        object.insert(QStringLiteral("addressList"), grown(object.value(QLatin1String("addressList")).toArray(),
                                                           QStringLiteral("addressId"), kAddresses));
        changed = true;
    }
    if (changed)
        answer.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
}

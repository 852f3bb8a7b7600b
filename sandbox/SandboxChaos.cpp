/*
 * Turns a share of the sandbox's answers into faults that a seed replays. apply skips requests
 * that isFaultable rejects and gives each other one the next index from m_next. It then asks
 * faultFor whether that index is hit, appends a Record and builds the wrong answer. faultFor
 * hashes only the seed and the index, so a fault never depends on timing or on earlier faults.
 * garble and garbleValue serve WrongTypes by walking the right answer's JSON with one evolving
 * hash state.
 */
#include "sandbox/SandboxChaos.h"

#include "sandbox/SandboxServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A well-mixed 64-bit value of one input (splitmix64): the draws of a request
// depend on nothing but the seed and its index.
std::uint64_t mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Must equal the number of Fault enumerators, since faultFor casts pick % kFaultCount straight to
// Fault.
constexpr int kFaultCount = 6;

// The state advances once per visited value, depth-first in key order, so one starting state
// always garbles a document the same way; nulls become {"x": 1} and undefined values become null.
QJsonValue garbleValue(const QJsonValue &value, std::uint64_t &state)
{
    state = mix(state);
    switch (value.type()) {
    case QJsonValue::Object: {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), garbleValue(it.value(), state));
        return out;
    }
    case QJsonValue::Array: {
        // Either the list's items each go wrong, or the list itself does.
        if (state % 3 == 0)
            return QJsonValue(QJsonValue::Null);
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(garbleValue(item, state));
        return out;
    }
    case QJsonValue::String:
        // An even state gives null and an odd one gives a value of another type; the Double and
        // Bool cases follow the same rule.
        return (state % 2 == 0) ? QJsonValue(QJsonValue::Null) : QJsonValue(123456789.25);
    case QJsonValue::Double:
        return (state % 2 == 0) ? QJsonValue(QJsonValue::Null) : QJsonValue(QStringLiteral("不是数字"));
    case QJsonValue::Bool:
        return (state % 2 == 0) ? QJsonValue(QJsonValue::Null) : QJsonValue(QStringLiteral("yes"));
    case QJsonValue::Null:
        return QJsonObject{{QStringLiteral("x"), 1}};
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

} // namespace

const QList<int> &SandboxChaos::passThroughStatuses()
{
    // faultFor indexes into this list, so its order and length decide which status a seed replays.
    static const QList<int> statuses{700001, 700002, 700003, 600002, 100400};
    return statuses;
}

SandboxChaos::SandboxChaos(std::uint64_t seed, double rate, int delayMs)
    : m_seed(seed)
    , m_rate(rate < 0.0 ? 0.0 : (rate > 1.0 ? 1.0 : rate))
    , m_delayMs(delayMs)
{
}

bool SandboxChaos::isFaultable(const SandboxRequest &request)
{
    static const QStringList servers{QStringLiteral("app"), QStringLiteral("opi"), QStringLiteral("merchant"),
                                     QStringLiteral("public")};
    return servers.contains(request.server) && !request.endpoint.endsWith(QLatin1String(".png"));
}

std::optional<std::pair<SandboxChaos::Fault, int>> SandboxChaos::faultFor(int index) const
{
    if (!enabled() || index < 0)
        return std::nullopt;
    // The index is mixed before the XOR so that neighbouring indices draw far apart. With rate
    // 0.25 about one index in four is faulted; with rate 1 every share is faulted, since each
    // share is below 1.
    const std::uint64_t draw = mix(m_seed ^ mix(std::uint64_t(index)));
    // The top 53 bits as a share in [0, 1).
    const double share = double(draw >> 11) / double(1ULL << 53);
    if (share >= m_rate)
        return std::nullopt;
    // A second mix picks the fault by remainder and, for StatusDes, the status from the quotient,
    // so the two choices use different parts of pick.
    const std::uint64_t pick = mix(draw);
    const auto fault = static_cast<Fault>(pick % kFaultCount);
    int status = 0;
    if (fault == Fault::StatusDes) {
        const QList<int> &statuses = passThroughStatuses();
        status = statuses.at(int((pick / kFaultCount) % std::uint64_t(statuses.size())));
    }
    return std::make_pair(fault, status);
}

std::optional<SandboxOverride> SandboxChaos::apply(const SandboxRequest &request, const SandboxOverride &right)
{
    if (!enabled() || !isFaultable(request))
        return std::nullopt;
    // Every faultable request takes an index while chaos is on, whether it is hit or not, so
    // record indices count all of them, as received() does.
    const int index = m_next++;
    const auto drawn = faultFor(index);
    if (!drawn)
        return std::nullopt;
    const auto [fault, status] = *drawn;
    m_records.append(Record{index, request.method, request.server, request.endpoint, fault, status});

    switch (fault) {
    case Fault::Drop:
        return SandboxOverride::drop();
    case Fault::Delay:
        return right.delayed(m_delayMs);
    case Fault::Http500:
        return SandboxOverride::httpError(500, QByteArrayLiteral("<html><body>500 Internal Server Error</body></html>"));
    case Fault::NotJson:
        return SandboxOverride::text(QByteArrayLiteral("<html><body>网关维护中</body></html>"), "text/html", 200);
    case Fault::WrongTypes: {
        SandboxOverride wrong = right;
        // Salting with seed XOR index garbles each faulted request differently, yet the same way
        // on replay.
        wrong.body = garble(right.body, m_seed ^ std::uint64_t(index));
        return wrong;
    }
    case Fault::StatusDes:
        return SandboxOverride::json(QJsonObject{{QStringLiteral("status"), status},
                                                 {QStringLiteral("des"), QStringLiteral("沙盒故障：状态 %1").arg(status)}});
    }
    return std::nullopt;
}

QString SandboxChaos::faultName(Fault fault)
{
    switch (fault) {
    case Fault::Drop:
        return QStringLiteral("drop");
    case Fault::Delay:
        return QStringLiteral("delay");
    case Fault::Http500:
        return QStringLiteral("http 500");
    case Fault::NotJson:
        return QStringLiteral("not json");
    case Fault::WrongTypes:
        return QStringLiteral("wrong types");
    case Fault::StatusDes:
        return QStringLiteral("status");
    }
    return QString();
}

QString SandboxChaos::describe(const Record &record)
{
    // The four strings go to one arg call, which fills them in a single pass, so a '%1' inside an
    // endpoint is never substituted again.
    QString text = QStringLiteral("#%1 %2 %3/%4: %5")
                       .arg(record.index)
                       .arg(record.method, record.server, record.endpoint, faultName(record.fault));
    if (record.fault == Fault::StatusDes)
        text += u' ' + QString::number(record.status);
    return text;
}

QByteArray SandboxChaos::garble(const QByteArray &json, std::uint64_t salt)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    // Anything but a JSON object, including unparsable text, comes back unchanged.
    if (!doc.isObject())
        return json;
    const QJsonObject in = doc.object();
    QJsonObject out;
    std::uint64_t state = mix(salt);
    for (auto it = in.begin(); it != in.end(); ++it) {
        // The status stays, so the answer reaches the screen as a success
        // and the screen has to cope with what it reads.
        if (it.key() == QLatin1String("status"))
            out.insert(it.key(), it.value());
        else
            out.insert(it.key(), garbleValue(it.value(), state));
    }
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QString>

#include <functional>

struct SandboxRequest;
struct SandboxOverride;

// The sandbox at the sizes a real server gives (`sandbox-server
// --real-sizes`, SANDBOX_REAL_SIZES=1): the fixtures' lists grown to
//   200 vouchers (the repayment's voucher list and 我的红包),
//   100 goods (exchange goods, lottery goods, prizes),
//   1,000 messages,
//   10,000 bills of each kind (the merchant's bills, the customer's
//   instalment bills, and the instalments of a loan),
//   10 delivery addresses (the cap),
// paged as the fixtures are, and the banner, goods and prize pictures as
// 1080×1920 PNGs of about 2 MB. The fixtures' own rows come first where a
// list is read by page number (the tenth bill is still the tenth); the new
// messages are newer than the fixtures' (a message list shows the newest
// first), and a made-up message's detail is that of the message it copies.
// A list the fixtures leave empty or failed stays so.
class SandboxRealSizes
{
public:
    static constexpr int kVouchers = 200;
    static constexpr int kGoods = 100;
    static constexpr int kMessages = 1000;
    static constexpr int kBills = 10000;
    static constexpr int kAddresses = 10;
    // The first id of a row made up beyond the fixtures' (far above theirs).
    static constexpr qint64 kMadeUpIds = 1000000;

    // The fixtures' answers, not grown.
    using FixtureAnswer = std::function<SandboxOverride(const SandboxRequest &)>;
    explicit SandboxRealSizes(FixtureAnswer fixture);

    // Grows the lists of a JSON answer from the fixtures to the real sizes.
    void apply(const SandboxRequest &request, SandboxOverride &answer);

    // Whether a picture of the fixtures is served large (banners, goods,
    // prizes), and that picture: the same bytes every time.
    static bool isLargePicture(const QString &server, const QString &endpoint);
    static QByteArray largePicture();
    // Draws that picture now (once for the process).
    static void prepareLargePicture();

    // A list read by page number (the rules are in the source).
    struct PagedList;

private:
    QJsonArray allRows(const PagedList &list, const SandboxRequest &request);
    QJsonArray allMessages(const SandboxRequest &request);

    FixtureAnswer m_fixture;
    // Every row of a list (keyed by the request without its page), made once.
    QHash<QString, QJsonArray> m_rows;
    // The fixture message each made-up message copies (its detail is that one's).
    QHash<qint64, qint64> m_messageCopiedFrom;
};

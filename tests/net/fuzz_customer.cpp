// The customer's answers under the fuzzer: the instalment bills and a loan's
// detail, the payment plans and their price, the vouchers, the points mall's
// goods, points records and prizes, the delivery addresses, the area file
// of the address form and the pinyin search of the school chooser. Every
// reader takes the whole answer; a broken promise aborts.
#include "fuzz_customer.h"

#include "credit/repayment/BillItemModel.h"
#include "credit/repayment/ConsumeBillModel.h"
#include "credit/CreditAmounts.h"
#include "credit/scan/InstallmentModel.h"
#include "credit/personal/PinYinHelp.h"
#include "credit/vouchers/RedPacketModel.h"
#include "credit/personal/SearchResultHandle.h"
#include "net/BillModel.h"
#include "net/JYWResponse.h"
#include "net/ListAnswer.h"
#include "net/StatusPresenter.h"
#include "rewards/addresses/AddressModel.h"
#include "rewards/addresses/AddressXMLParser.h"
#include "rewards/mall/EntityGoodModel.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/mall/GoodsRequest.h"
#include "rewards/mall/ScoreModel.h"
#include "util/MoneyHelp.h"

#include <QBuffer>
#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

void require(bool promise)
{
    if (!promise)
        std::abort();
}

// Counts what the list readers tell the merchant.
class CountingPresenter final : public StatusPresenter
{
public:
    int errors = 0;
    bool hasLoadingOverlay() const override { return false; }
    void showLoading(const QString &) override {}
    void hideLoading() override {}
    void showError(const QString &) override { ++errors; }
    void showAlert(const QString &, const QString &, const QString &, std::function<void()>) override {}
    void showOutcomeNotice(int, QObject *, const QString &, bool) override {}
    void signOut() override {}
};

CountingPresenter &presenter()
{
    static CountingPresenter counting;
    static const bool installed = [] {
        StatusPresenter::install(&counting);
        return true;
    }();
    (void)installed;
    return counting;
}

// What the shared reading of list answers promises for the list under key:
// left out of an answer that says something, an empty list (of one that
// says nothing, nothing, and the merchant told once); an array, one record
// for each of its objects, in order; anything else, nothing, and the
// merchant told once.
template <typename Records>
void requireListRule(const QJsonObject &answer, QLatin1StringView key, const Records &records, int errorsBefore)
{
    const auto found = answer.constFind(key);
    if (found == answer.constEnd()) {
        if (ListAnswer::saysNothing(answer))
            require(!records && presenter().errors == errorsBefore + 1);
        else
            require(records && records->isEmpty() && presenter().errors == errorsBefore);
        return;
    }
    // An array keeps its objects and skips the rest; one with entries but
    // no object, or no array at all, is a failed answer that is told.
    const QJsonValue value = found.value();
    const QJsonArray list = value.toArray();
    const auto objects = std::count_if(list.begin(), list.end(), [](const QJsonValue &entry) { return entry.isObject(); });
    if (value.isArray() && (objects > 0 || list.isEmpty()))
        require(records && records->size() == objects && presenter().errors == errorsBefore);
    else
        require(!records && presenter().errors == errorsBefore + 1);
}

// A shown yuan amount: digits with grouping commas, an optional sign and
// at most two decimals.
bool readableYuan(const QString &shown)
{
    QString plain = shown;
    plain.remove(u',');
    if (plain.startsWith(u'-'))
        plain.remove(0, 1);
    return MoneyHelp::fenFromYuanText(plain).has_value();
}

void checkBills(const QJsonObject &answer)
{
    int before = presenter().errors;
    const auto rows = BillModel::billRowsOfAnswer(answer);
    requireListRule(answer, QLatin1StringView("billList"), rows, before);
    before = presenter().errors;
    requireListRule(answer, QLatin1StringView("billList"), BillModel::billDictionariesOfAnswer(answer), before);

    // A loan's detail: the bill, its shop and its instalments.
    const ConsumeBillModel bill = ConsumeBillModel::billWithDictionary(answer);
    (void)bill.merchantInfo().showPhone();
    for (const QJsonValue &entry : answer.value(QLatin1String("itemList")).toArray()) {
        const BillItemModel item = BillItemModel::itemWithDictionary(entry.toObject());
        // An amount is shown as a number of yuan or as unreadable, never as
        // "nan", "inf" or "1e+300".
        for (const QString &shown : {item.totalMoneyText(), item.overdueMoneyText()})
            require(shown == CreditAmounts::unreadableText() || readableYuan(shown));
        require(item.installCellHeight() > 0);
    }
}

// The credit left and the amounts: exact within the bounds, or unreadable.
void checkAmounts(const QJsonObject &answer)
{
    for (const QLatin1String key : {QLatin1String("opiInfoMoney"), QLatin1String("money"), QLatin1String("price"),
                                    QLatin1String("totalMoney")}) {
        const QJsonValue value = answer.value(key);
        const std::optional<qint64> fen = CreditAmounts::fromYuan(value);
        const QString grouped = CreditAmounts::groupedText(fen);
        const QString plain = CreditAmounts::plainText(fen);
        require(fen.has_value() == (plain != CreditAmounts::unreadableText()));
        if (fen)
            require(MoneyHelp::fenFromYuanText(plain) == fen && QString(grouped).remove(u',') == plain);
        // The credit available is the same amount, or one below zero of a
        // size no larger than the bound.
        const std::optional<qint64> available = CreditAmounts::availableFromYuan(value);
        require(!fen || available == fen);
        if (available && !fen)
            require(*available <= 0 && *available >= -MoneyHelp::kMaxAmountFen
                    && (*available == 0 || CreditAmounts::plainText(available).startsWith(u'-')));
        (void)MoneyHelp::fenFromValue(value);
    }
}

void checkPlans(const QJsonObject &answer)
{
    for (const QJsonValue &entry : answer.value(QLatin1String("installmentList")).toArray()) {
        const auto plan = BaseModel::modelWithDictionary<InstallmentModel>(entry.toObject());
        (void)plan.isChoose();
    }
}

void checkVouchers(const QJsonObject &answer)
{
    const int before = presenter().errors;
    const auto reds = RedPacketModel::redPacketsOfAnswer(answer);
    requireListRule(answer, QLatin1StringView("reds"), reds, before);
    if (!reds)
        return;
    for (const RedPacketModel &red : *reds) {
        const QString money = red.moneyText();
        // A voucher's value is exact and never below zero, or unreadable.
        require(red.moneyFen() ? *red.moneyFen() >= 0 && MoneyHelp::fenFromYuanText(money) == red.moneyFen()
                               : money == CreditAmounts::unreadableText());
        (void)red.moneyWithSymbol();
        (void)red.overdueText();
        (void)red.validityText();
        (void)red.typeText();
    }
}

void checkGoods(const JYWResponse &response, const QJsonObject &answer)
{
    const auto goods = GoodsRequest::goodsFromAnswer(response, GoodsModel::kExchange);
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    for (const QJsonValue &entry : answer.value(QLatin1String("goodsList")).toArray()) {
        const GoodsModel one = GoodsModel::goodsWithDictionary(entry.toObject(), now);
        require(one.count >= 0 && one.overdue >= 0 && one.overdueHours >= 0);
        require(one.markType >= GoodsModel::kEnded && one.markType <= GoodsModel::kSoldOut);
        const GoodsModel::Badge badge = one.goodsBadge();
        require(!badge.visible || !badge.title.isEmpty());
        (void)one.hourBadge();
        (void)GoodsModel::stockColour(one.count);
    }
    if (goods) {
        for (const GoodsModel &one : *goods)
            require(one.accessGoodsType == GoodsModel::kExchange);
    }
}

void checkPoints(const QJsonObject &answer)
{
    for (const QJsonValue &entry : answer.value(QLatin1String("recordList")).toArray()) {
        const ScoreModel record = ScoreModel::scoreWithDictionary(entry.toObject());
        (void)record.note.size();
    }
    for (const QJsonValue &entry : answer.value(QLatin1String("entityList")).toArray())
        (void)EntityGoodModel::entityGoodWithDictionary(entry.toObject());
    (void)ListAnswer::records(answer, QLatin1StringView("recordList"), ScoreModel::scoreWithDictionary);
}

void checkAddresses(const QJsonObject &answer)
{
    const int before = presenter().errors;
    const auto addresses = AddressModel::addressesOfAnswer(answer);
    requireListRule(answer, QLatin1StringView("addressList"), addresses, before);
    if (!addresses)
        return;
    for (const AddressModel &address : *addresses) {
        require(address.hasSameFields(address));
        require(address.addressProCityArea
                == AddressModel::proCityArea(address.addressProvince, address.addressCity, address.addressArea));
        QJsonObject params;
        address.insertAddressFields(params);
        (void)address.fullAddress();
    }
    const std::optional<AddressModel> chosen = AddressModel::defaultOf(*addresses);
    require(chosen.has_value()
            == std::any_of(addresses->cbegin(), addresses->cend(), [](const AddressModel &a) { return a.isDefaultAddress(); }));
}

// The area file: a tree of provinces, cities and districts, each level
// below the one above it, whatever the file holds.
void checkAreaFile(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    AddressXMLParser parser;
    (void)parser.handlerAddress(&device);
    for (const AddressPtr &province : parser.array()) {
        require(province != nullptr);
        for (const AddressPtr &city : province->sonAddress) {
            require(city != nullptr && city != province);
            for (const AddressPtr &district : city->sonAddress)
                require(district != nullptr && district != city && district->sonAddress.isEmpty());
        }
    }
}

// The names the school search must find, worked out by its rule step by
// step: nothing for an empty text; for a Chinese text every name holding it;
// for any other text each name that is not Chinese and holds it, and each
// Chinese name once when its full pinyin holds it and once more when its
// initial does (without pinyin, no Chinese name). Case is ignored.
QStringList foundByRule(const QString &searched, const QStringList &names, bool pinyin)
{
    QStringList found;
    if (searched.isEmpty())
        return found;
    const bool chineseText = SearchResultHandle::isChinese(searched);
    for (const QString &name : names) {
        if (chineseText || !SearchResultHandle::isChinese(name)) {
            if (name.contains(searched, Qt::CaseInsensitive))
                found << name;
            continue;
        }
        if (!pinyin)
            continue;
        if (PinYinHelp::chineseConvertToPinYin(name).contains(searched, Qt::CaseInsensitive))
            found << name;
        if (PinYinHelp::chineseConvertToPinYinHead(name).contains(searched, Qt::CaseInsensitive))
            found << name;
    }
    return found;
}

// The school chooser's search over names from the answer finds exactly what
// its rule finds, in the names' order, repeats included.
void checkSearch(const QString &text)
{
    QStringList names = text.left(2048).split(u'\n');
    if (names.size() > 64)
        names = names.mid(0, 64);
    const QString searched = names.constFirst().left(16);
    for (const bool pinyin : {false, true}) {
        const SearchResultHandle::SearchIndex index =
            pinyin ? SearchResultHandle::prepare(names) : SearchResultHandle::prepareWithoutPinyin(names);
        require(SearchResultHandle::search(searched, index) == foundByRule(searched, names, pinyin));
    }
    (void)PinYinHelp::chineseConvertToPinYin(searched);
    (void)PinYinHelp::chineseConvertToPinYinHead(searched);
    (void)PinYinHelp::englishToHeade(searched);
    (void)PinYinHelp::isKindOfChar(searched);
}

} // namespace

void checkCustomerAnswers(const QByteArray &bytes, const QString &text, const JYWResponse &answer)
{
    const QJsonObject dictionary = answer.textDictionary();
    checkBills(dictionary);
    checkAmounts(dictionary);
    checkPlans(dictionary);
    checkVouchers(dictionary);
    checkGoods(answer, dictionary);
    checkPoints(dictionary);
    checkAddresses(dictionary);
    // The list answers inside an answer (a detail's "info", a page's "data").
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        if (!it.value().isObject())
            continue;
        const QJsonObject inner = it.value().toObject();
        checkBills(inner);
        checkAmounts(inner);
        checkVouchers(inner);
        checkAddresses(inner);
    }
    checkAreaFile(bytes);
    checkSearch(text);
}

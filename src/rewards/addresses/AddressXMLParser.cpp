/*
 * Streams an XML area file into a tree of provinces, cities and districts. Each parse resets all
 * state, feeds start, text and end events into per-field buffers, and places each finished RECORD
 * by its level, using two hashes to find parents already read. Only a parse that reaches the end
 * without error tells the delegate. The background entry runs a fresh parser on the global thread
 * pool and hands its list out through a future.
 */
#include "rewards/addresses/AddressXMLParser.h"

#include "net/JsonValueHelp.h"

#include <QFile>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <memory>
#include <utility>

namespace {

const QString kBundledAreaFile = QStringLiteral(":/SYS_AREA.xml");

// The override name is read from pool threads through handlerAddressInBackground, so every access
// goes through this mutex.
QMutex &areaFileMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &areaFileForTesting()
{
    static QString name;
    return name;
}

// Indexed by the Field enum, so the two must keep the same order; fieldOf returns positions in
// this array.
constexpr QStringView kFieldNames[] = {
    u"AREA_ID", u"NAME", u"INDEX_CHAR", u"LEVEL", u"HOT", u"COMMEND", u"POST_CODE", u"PARENT_ID", u"AREA_CODE",
    u"FATHER_CODE",
};

constexpr qint64 kProvinceLevel = 2;
constexpr qint64 kCityLevel = 3;
constexpr qint64 kDistrictLevel = 4;

} // namespace

AddressXMLParser::AddressXMLParser() = default;

QString AddressXMLParser::areaFileName()
{
    QMutexLocker lock(&areaFileMutex());
    // An empty override means the bundled resource.
    return areaFileForTesting().isEmpty() ? kBundledAreaFile : areaFileForTesting();
}

void AddressXMLParser::setAreaFileForTesting(const QString &fileName)
{
    QMutexLocker lock(&areaFileMutex());
    areaFileForTesting() = fileName;
}

bool AddressXMLParser::handlerAddress()
{
    return handlerAddress(areaFileName());
}

bool AddressXMLParser::handlerAddress(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Cleared so that array() shows no earlier result after a file that cannot be opened.
        m_array.clear();
        return false;
    }
    return handlerAddress(&file);
}

bool AddressXMLParser::handlerAddress(QIODevice *device)
{
    // All per-parse state is reset, so one parser can read several files in turn.
    m_array.clear();
    m_address.reset();
    m_provinces.clear();
    m_cities.clear();
    for (int i = 0; i < FieldCount; ++i) {
        m_inField[i] = false;
        m_hasText[i] = false;
        m_text[i].clear();
    }

    QXmlStreamReader reader(device);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Nothing the file could declare is ever expanded.
            reader.raiseError(QStringLiteral("the area file may not carry a DTD"));
            break;
        case QXmlStreamReader::StartElement:
            startElement(reader.name());
            break;
        case QXmlStreamReader::EndElement:
            endElement(reader.name());
            break;
        case QXmlStreamReader::Characters:
            // Text in CDATA sections is not part of a field.
            if (!reader.isCDATA())
                characters(reader.text());
            break;
        default:
            break;
        }
    }
    // On error the delegate is not told, but records placed before the error stay in array().
    if (reader.hasError())
        return false;
    endDocument();
    return true;
}

int AddressXMLParser::fieldOf(QStringView name)
{
    for (int i = 0; i < FieldCount; ++i) {
        if (name == kFieldNames[i])
            return i;
    }
    return -1;
}

void AddressXMLParser::startElement(QStringView name)
{
    if (name == u"RECORD") {
        // A record still open (its end never came) is dropped.
        m_address = std::make_shared<Address>();
        return;
    }
    if (const int field = fieldOf(name); field >= 0) {
        // Restarting the field discards text from an earlier element of the same name.
        m_inField[field] = true;
        m_hasText[field] = false;
        // Kept at its size: the numbers of the next records reuse it.
        m_text[field].resize(0);
    }
}

void AddressXMLParser::characters(QStringView text)
{
    // Text outside a record, or between the field elements, changes nothing.
    if (!m_address)
        return;
    for (int i = 0; i < FieldCount; ++i) {
        // Text goes to every field still open, so nested field elements each collect it.
        if (m_inField[i]) {
            m_text[i].append(text);
            m_hasText[i] = true;
        }
    }
}

void AddressXMLParser::endElement(QStringView name)
{
    if (name == u"RECORD") {
        if (m_address)
            placeRecord();
        // Reset even when no record was open, so a stray end tag leaves nothing behind.
        m_address.reset();
        return;
    }
    const int field = fieldOf(name);
    if (field < 0)
        return;
    m_inField[field] = false;
    // An element without text leaves the field as it was.
    if (!m_address || !m_hasText[field])
        return;
    Address &a = *m_address;
    const QString &text = m_text[field];
    switch (field) {
    case Name:
        // Text fields take the buffer itself and leave an empty one; number fields below parse the
        // buffer in place, so their buffers keep their capacity.
        a.name = std::exchange(m_text[field], QString());
        break;
    case IndexChar:
        a.indexChar = std::exchange(m_text[field], QString());
        break;
    case AreaId:
        a.areaId = JsonValueHelp::leadingInteger(text);
        break;
    case Level:
        a.level = JsonValueHelp::leadingInteger(text);
        break;
    case Hot:
        a.hot = JsonValueHelp::leadingInteger(text);
        break;
    case Commend:
        a.commend = JsonValueHelp::leadingInteger(text);
        break;
    case PostCode:
        a.postCode = JsonValueHelp::leadingInteger(text);
        break;
    case ParentId:
        a.parentId = JsonValueHelp::leadingInteger(text);
        break;
    case AreaCode:
        a.areaCode = JsonValueHelp::leadingInteger(text);
        break;
    case FatherCode:
        a.fatherCode = JsonValueHelp::leadingInteger(text);
        break;
    default:
        break;
    }
    // Cleared so that a later element without text in the same record cannot reuse this text.
    m_hasText[field] = false;
}

void AddressXMLParser::placeRecord()
{
    Address *record = m_address.get();
    switch (record->level) {
    case kProvinceLevel:
        // The raw pointers in the hashes stay valid because m_array, or a parent's sonAddress,
        // holds the shared node for the whole parse.
        m_array.append(m_address);
        m_provinces.insert(record->areaId, record);
        break;
    case kCityLevel: {
        auto [first, last] = m_provinces.equal_range(record->parentId);
        // A city whose parent no province read so far has is dropped and never entered in
        // m_cities, so its districts are dropped as well.
        if (first == last)
            break;
        // Several provinces with the same id each get the same city node.
        for (; first != last; ++first)
            first.value()->sonAddress.append(m_address);
        m_cities.insert(record->areaId, record);
        break;
    }
    case kDistrictLevel: {
        // Districts go into no hash, so nothing can be hung under them.
        for (auto [first, last] = m_cities.equal_range(record->parentId); first != last; ++first)
            first.value()->sonAddress.append(m_address);
        break;
    }
    default:
        // Any other level has no column in the picker.
        break;
    }
}

void AddressXMLParser::endDocument()
{
    // The delegate is held weakly; with none set, or once it is gone, nothing is told.
    if (AddressXMLParserDelegate *d = delegate())
        d->addressXMLParserList(m_array);
}

QFuture<std::optional<AreaList>> AddressXMLParser::handlerAddressInBackground()
{
    // The pool's jobs are copied, a promise cannot be: the job shares it.
    auto promise = std::make_shared<QPromise<std::optional<AreaList>>>();
    QFuture<std::optional<AreaList>> future = promise->future();
    // Started before the job is queued, so the future reports running from the moment it is
    // returned.
    promise->start();
    QThreadPool::globalInstance()->start([promise] {
        // Each job uses a fresh parser without a delegate, so only the future carries the result.
        AddressXMLParser parser;
        promise->addResult(parser.handlerAddress() ? std::optional<AreaList>(parser.array()) : std::nullopt);
        promise->finish();
    });
    return future;
}

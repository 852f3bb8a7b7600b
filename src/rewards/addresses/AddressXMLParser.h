#pragma once

#include "rewards/addresses/Address.h"
#include "util/WeakDelegate.h"

#include <QFuture>
#include <QHash>
#include <QString>

#include <optional>

class QIODevice;

// Told the province list once the whole area file has been read. Optional.
class AddressXMLParserDelegate
{
public:
    virtual ~AddressXMLParserDelegate() = default;
    virtual void addressXMLParserList(const AreaList &array) { Q_UNUSED(array) }
};

// Reads the bundled area file "SYS_AREA" (xml) into the tree of provinces,
// cities and districts. Each area is a RECORD element whose child elements
// hold its fields as text (AREA_ID, NAME, INDEX_CHAR, LEVEL, HOT, COMMEND,
// POST_CODE, PARENT_ID, AREA_CODE, FATHER_CODE); other elements, attributes
// and CDATA sections are passed over. A city is hung under every province
// read before it whose id it names as parent, a district under every such
// city; a record of another level, or whose parent came later or never, is
// dropped. Lists keep the file's order.
//
// The reader streams: no DTD is accepted (a file with one counts as
// unreadable), so no entity but the predefined ones and character
// references is ever expanded.
class AddressXMLParser
{
public:
    AddressXMLParser();

    AddressXMLParserDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(AddressXMLParserDelegate *delegate) { m_delegate.set(delegate); }

    // Reads the bundled area file; true when it was read to its end, and the
    // delegate has then been told. A missing or broken file tells nothing.
    bool handlerAddress();
    // The same for another file, or for any readable device.
    bool handlerAddress(const QString &fileName);
    bool handlerAddress(QIODevice *device);

    // The provinces read so far.
    const AreaList &array() const { return m_array; }

    // Where the bundled area file is.
    static QString areaFileName();
    // Tests read a file of their own instead; an empty name restores the
    // bundled one.
    static void setAreaFileForTesting(const QString &fileName);

    // Reads the area file on a worker thread, for the screens: they must not
    // wait for it. The future gives the province list, or nothing when the
    // file could not be read.
    static QFuture<std::optional<AreaList>> handlerAddressInBackground();

private:
    enum Field { AreaId, Name, IndexChar, Level, Hot, Commend, PostCode, ParentId, AreaCode, FatherCode, FieldCount };

    void startElement(QStringView name);
    void characters(QStringView text);
    void endElement(QStringView name);
    void endDocument();
    void placeRecord();
    static int fieldOf(QStringView name);

    WeakDelegate<AddressXMLParserDelegate> m_delegate;
    // The record being read; none between records.
    AddressPtr m_address;
    AreaList m_array;
    // Set while the reader is inside that field's element.
    bool m_inField[FieldCount] = {};
    // The field's text so far: a field's whole text between its tags counts,
    // even when it arrives in pieces (around an entity reference, say).
    QString m_text[FieldCount];
    bool m_hasText[FieldCount] = {};
    // The provinces and the hung cities by id, so a record finds its parents
    // without walking the tree.
    QMultiHash<qint64, Address *> m_provinces;
    QMultiHash<qint64, Address *> m_cities;
};

/*
 * Reads contacts from a vCard file the user picks, behind a shared address book that another
 * implementation can replace. VCardAddressBook keeps the chosen path in QSettings: requestAccess
 * opens a file dialog to set it, authorizationStatus reports whether one is set, and people reads
 * the file and hands it to VCardReader::parse. parse unfolds continuation lines and splits each
 * line into a property name and decoded text. From each BEGIN/END card it collects the family and
 * given names and the phone numbers.
 */
#include "platform/AddressBook.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStringDecoder>

namespace {

// Not owned here; while it is null, shared falls back to its static VCardAddressBook, and
// install(nullptr) returns to that fallback.
AddressBook *g_installed = nullptr;

const QString kChosenFileKey = QStringLiteral("addressBook/vcardFile");

// Quoted-printable bytes ("=E5=BC=A0") to their raw bytes; a soft line
// break ("=" at a line's end) was removed while unfolding.
QByteArray decodeQuotedPrintable(const QByteArray &value)
{
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // A trailing "=" or "=4" lacks two following bytes and is copied as it stands, as is
        // "=ZZ", which fails the hex conversion.
        if (c == '=' && i + 2 < value.size()) {
            bool ok = false;
            // For example "E5" gives 229, appended as one raw byte; the charset decoding happens
            // later, in property.
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

// The value's text with the vCard escapes undone (\\ \, \; \n).
QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // "\n" or "\N" becomes a newline and any other escaped character stands for itself, so
        // "\," gives ",". A lone backslash at the end is kept.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            out.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
            continue;
        }
        out.append(c);
    }
    return out;
}

// Splits a structured value at its unescaped semicolons.
QStringList components(const QString &value)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Escaped pairs stay intact until the split is done, so "A\;B;C" gives "A;B" and "C".
        if (c == u'\\' && i + 1 < value.size()) {
            current.append(c);
            current.append(value.at(++i));
        } else if (c == u';') {
            parts.append(unescape(current));
            current.clear();
        } else {
            current.append(c);
        }
    }
    parts.append(unescape(current));
    return parts;
}

// Unfolds the lines: a line that starts with a space or a tab continues the
// one before; a quoted-printable line ending in "=" goes on in the next.
QList<QByteArray> unfold(const QByteArray &data)
{
    QList<QByteArray> lines;
    QByteArray text = data;
    // CRLF is handled first; replacing CR first would turn each CRLF into two breaks and leave
    // empty lines.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    bool softBreak = false;
    for (const QByteArray &raw : text.split('\n')) {
        // A folded line drops exactly one leading space or tab, while a soft-break continuation is
        // appended whole. The first line can never be a continuation.
        if (!lines.isEmpty() && (softBreak || raw.startsWith(' ') || raw.startsWith('\t'))) {
            lines.last().append(softBreak ? raw : raw.mid(1));
        } else {
            lines.append(raw);
        }
        QByteArray &line = lines.last();
        // The test runs on the line as joined so far, so the line must mention QUOTED-PRINTABLE
        // somewhere, in any case. The "=" is chopped so that decodeQuotedPrintable never sees it.
        softBreak = line.endsWith('=') && line.toUpper().contains("QUOTED-PRINTABLE");
        if (softBreak)
            line.chop(1);
    }
    return lines;
}

struct Property
{
    QByteArray name;
    QString value;
};

// "item1.TEL;TYPE=CELL:+86 138 0013 8000" to TEL and its value.
Property property(const QByteArray &line)
{
    // The first colon outside quotes ends the name and its parameters.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Quotes toggle so that a colon inside a quoted parameter value does not end the name.
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // A line without a colon gives an empty name, which parse matches against nothing, so the line
    // is ignored.
    if (colon < 0)
        return {};
    const QList<QByteArray> head = line.left(colon).split(';');
    QByteArray name = head.value(0).trimmed().toUpper();
    // Drops a group prefix such as "item1.", leaving "TEL".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.mid(dot + 1);
    QByteArray value = line.mid(colon + 1);
    bool qp = false;
    QByteArray charset = "UTF-8";
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray parameter = head.at(i).trimmed().toUpper();
        // Accepts both the bare vCard 2.1 form and the ENCODING= form.
        if (parameter == "QUOTED-PRINTABLE" || parameter == "ENCODING=QUOTED-PRINTABLE")
            qp = true;
        else if (parameter.startsWith("CHARSET="))
            charset = parameter.mid(8);
    }
    if (qp)
        value = decodeQuotedPrintable(value);
    QStringDecoder decoder(charset.constData());
    // A charset name the decoder does not know falls back to UTF-8.
    QString text = decoder.isValid() ? decoder.decode(value) : QString::fromUtf8(value);
    return {name, text};
}

} // namespace

AddressBook *AddressBook::shared()
{
    static VCardAddressBook vcard;
    return g_installed ? g_installed : &vcard;
}

void AddressBook::install(AddressBook *book)
{
    g_installed = book;
}

QString VCardAddressBook::chosenFile()
{
    return QSettings().value(kChosenFileKey).toString();
}

void VCardAddressBook::setChosenFile(const QString &path)
{
    QSettings settings;
    // An empty path forgets the choice, which makes authorizationStatus NotDetermined again. The
    // path is stored as absolute so that a later change of working directory does not matter.
    if (path.isEmpty())
        settings.remove(kChosenFileKey);
    else
        settings.setValue(kChosenFileKey, QFileInfo(path).absoluteFilePath());
}

AddressBook::Status VCardAddressBook::authorizationStatus() const
{
    return chosenFile().isEmpty() ? Status::NotDetermined : Status::Authorized;
}

void VCardAddressBook::requestAccess(std::function<void(bool granted)> done)
{
    auto *dialog = new QFileDialog(nullptr, QStringLiteral("选择通讯录文件"), QString(),
                                   QStringLiteral("通讯录 (*.vcf *.vcard)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The flag is shared by both handlers so that rejected never reports after a selection has
    // already been reported.
    auto answered = std::make_shared<bool>(false);
    // Using the dialog as the context ties the connections to the dialog, which deletes itself on
    // close.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString &path) {
        *answered = true;
        setChosenFile(path);
        if (done)
            done(!path.isEmpty());
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [done, answered] {
        if (*answered)
            return;
        *answered = true;
        if (done)
            done(false);
    });
    // open() returns at once, and done is called later from the signal handlers.
    dialog->open();
}

QList<AddressBookPerson> VCardAddressBook::people() const
{
    const QString path = chosenFile();
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A missing file has size 0 and then fails to open. The read is capped again in case the file
    // grew after the size check.
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        qWarning("address book: cannot read the chosen vCard file");
        return {};
    }
    return VCardReader::parse(file.read(kMaxFileBytes));
}

QList<AddressBookPerson> VCardReader::parse(const QByteArray &data)
{
    QList<AddressBookPerson> people;
    AddressBookPerson card;
    // Lines outside BEGIN/END are skipped, and END without BEGIN adds nothing. A second BEGIN
    // discards the unfinished card, and a card with no END before the data runs out is dropped.
    bool inCard = false;
    for (const QByteArray &line : unfold(data)) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            card = {};
            inCard = true;
            continue;
        }
        if (upper == "END:VCARD") {
            if (inCard)
                people.append(card);
            inCard = false;
            continue;
        }
        if (!inCard)
            continue;
        const Property p = property(line);
        if (p.name == "N") {
            // Family name; given name; additional names; prefixes; suffixes.
            const QStringList parts = components(p.value);
            // value() yields an empty text for a missing part, so "Doe" alone gives an empty first
            // name.
            card.lastName = parts.value(0).trimmed();
            card.firstName = parts.value(1).trimmed();
        } else if (p.name == "TEL") {
            // A vCard 4.0 number may come as "tel:" address.
            QString number = unescape(p.value).trimmed();
            // For example "tel:+15550100" keeps "+15550100".
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            // Every TEL is appended in file order, duplicates included.
            card.phones.append(number);
        }
    }
    return people;
}

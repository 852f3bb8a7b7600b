#include "ui/ColourGlyphPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>

#include <unicode/uchar.h>

#include <cmath>

namespace {

constexpr int kObjectType = QTextFormat::UserObject + 0x4347;
constexpr int kClusterProperty = QTextFormat::UserProperty + 0x4347;

// The pictures kept: a screen of distinct emoji at two sizes, many times
// over (a picture of an emoji at the text's size is a few kilobytes).
constexpr qsizetype kMostPictureBytes = 24 * 1024 * 1024;
constexpr int kMostSizes = 20000;

// A cluster the colour font draws: one led by a character shown as an
// emoji, a flag's letters, a keycap, one asking for the emoji form (U+FE0F),
// pictographs joined into one (U+200D). A pictograph shown as text (©, ™, a
// heart or sun the text font has) is left to the text font.
bool drawnInColour(QStringView cluster)
{
    const char32_t first = cluster.toUcs4().value(0);
    if (first < 0xA9)
        return cluster.contains(QChar(0x20E3));
    const auto point = UChar32(first);
    if (u_hasBinaryProperty(point, UCHAR_EMOJI_PRESENTATION) || u_hasBinaryProperty(point, UCHAR_REGIONAL_INDICATOR))
        return true;
    if (!u_hasBinaryProperty(point, UCHAR_EXTENDED_PICTOGRAPHIC))
        return false;
    return cluster.contains(QChar(0xFE0F)) || cluster.contains(QChar(0x200D));
}

// A cluster of one letter of a flag (a regional indicator).
bool isFlagLetter(QStringView cluster)
{
    const QList<uint> points = cluster.toUcs4();
    return points.size() == 1 && u_hasBinaryProperty(UChar32(points.first()), UCHAR_REGIONAL_INDICATOR);
}

// Whether a block's text may hold such a cluster at all: most text holds
// nothing past U+00A8 but CJK, which is no emoji.
bool mayHoldColour(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x20E3 || (u >= 0xA9 && (u < 0x2E80 || u >= 0xA000) && (u < 0xAC00 || u >= 0xD800)))
            return true;
    }
    return false;
}

QFont fontOf(const QTextDocument *document, const QTextFormat &format)
{
    return format.toCharFormat().font().resolve(document->defaultFont());
}

class Pictures : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // The object stands on the baseline as wide as the cluster's glyph and
    // as high as the font's ascent; its picture goes on below by the
    // descent, where the glyph would.
    QSizeF intrinsicSize(QTextDocument *document, int, const QTextFormat &format) override
    {
        const QFont font = fontOf(document, format);
        const QString cluster = format.stringProperty(kClusterProperty);
        const QString key = cluster + QChar(0x1F) + font.key();
        if (const QSizeF *known = sizes().object(key))
            return *known;
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(cluster), metrics.ascent());
        sizes().insert(key, new QSizeF(size));
        return size;
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                    const QTextFormat &format) override
    {
        const QFont font = fontOf(document, format);
        const QString cluster = format.stringProperty(kClusterProperty);
        const QTextCharFormat chars = format.toCharFormat();
        // A cluster the text font draws after all (it has the glyph) takes
        // the text's colour.
        const QColor colour = chars.hasProperty(QTextFormat::ForegroundBrush) ? chars.foreground().color()
                                                                               : painter->pen().color();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QString key = cluster + QChar(0x1F) + font.key() + QChar(0x1F) + colour.name(QColor::HexArgb)
                            + QChar(0x1F) + QString::number(ratio);
        const QPixmap *picture = pictures().object(key);
        if (!picture) {
            const QFontMetricsF metrics(font);
            const QSize pixels(std::max(1, int(std::ceil(rect.width() * ratio))),
                               std::max(1, int(std::ceil((metrics.ascent() + metrics.descent()) * ratio))));
            auto *made = new QPixmap(pixels);
            made->setDevicePixelRatio(ratio);
            made->fill(Qt::transparent);
            QPainter drawing(made);
            drawing.setFont(font);
            drawing.setPen(colour);
            drawing.drawText(QPointF(0, metrics.ascent()), cluster);
            drawing.end();
            picture = made;
            if (!pictures().insert(key, made, qsizetype(pixels.width()) * pixels.height() * 4))
                picture = nullptr; // larger than the whole cache: drawn once, not kept
            if (!picture) {
                painter->drawPixmap(rect.topLeft(), *made);
                delete made;
                return;
            }
        }
        painter->drawPixmap(rect.topLeft(), *picture);
    }

private:
    static QCache<QString, QPixmap> &pictures()
    {
        static QCache<QString, QPixmap> kept(kMostPictureBytes);
        return kept;
    }
    static QCache<QString, QSizeF> &sizes()
    {
        static QCache<QString, QSizeF> kept(kMostSizes);
        return kept;
    }
};

// Walks the characters from `from` to `to` of a document in its order (the
// order of toPlainText), giving each object character's text: its cluster,
// or itself for any other object (a picture).
template <typename Each>
void eachObject(const QTextDocument *document, int from, int to, Each each)
{
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const QString text = fragment.text();
            const bool ours = fragment.charFormat().objectType() == kObjectType;
            const QString cluster = ours ? fragment.charFormat().stringProperty(kClusterProperty) : QString();
            for (int at = start; at < end; ++at) {
                if (text.at(at - fragment.position()) == QChar::ObjectReplacementCharacter)
                    each(ours ? cluster : QString(QChar::ObjectReplacementCharacter));
            }
        }
    }
}

QString withClusters(QString plain, const QTextDocument *document, int from, int to)
{
    QStringList objects;
    eachObject(document, from, to, [&objects](const QString &text) { objects.append(text); });
    if (objects.isEmpty())
        return plain;
    QString text;
    text.reserve(plain.size() + objects.size());
    qsizetype next = 0;
    for (const QChar c : std::as_const(plain)) {
        if (c == QChar::ObjectReplacementCharacter && next < objects.size())
            text += objects.at(next++);
        else
            text += c;
    }
    return text;
}

} // namespace

void ColourGlyphPictures::drawIn(QTextDocument *document)
{
    auto *pictures = new Pictures(document);
    document->documentLayout()->registerHandler(kObjectType, pictures);
}

void ColourGlyphPictures::turnIntoObjects(QTextDocument *document)
{
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!mayHoldColour(text))
            continue;
        // The clusters to turn, from the block's end, so that each turn
        // leaves the places of those before it as they were.
        QList<std::pair<int, int>> clusters;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        // Qt's clusters keep each letter of a flag apart: two in a row, from
        // the first of a run, make one flag.
        bool flagOpen = false;
        for (qsizetype start = 0, end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
            const QStringView cluster = QStringView(text).sliced(start, end - start);
            if (!drawnInColour(cluster)) {
                flagOpen = false;
                continue;
            }
            const bool flagLetter = isFlagLetter(cluster);
            if (flagLetter && flagOpen) {
                clusters.last().second += int(cluster.size());
                flagOpen = false;
                continue;
            }
            flagOpen = flagLetter;
            clusters.append({int(start), int(cluster.size())});
        }
        for (auto it = clusters.crbegin(); it != clusters.crend(); ++it) {
            const int at = block.position() + it->first;
            cursor.setPosition(at + 1);
            QTextCharFormat format = cursor.charFormat();
            format.setObjectType(kObjectType);
            format.setProperty(kClusterProperty, text.sliced(it->first, it->second));
            cursor.setPosition(at);
            cursor.setPosition(at + it->second, QTextCursor::KeepAnchor);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        }
    }
}

QString ColourGlyphPictures::textOf(const QTextDocument *document)
{
    return withClusters(document->toPlainText(), document, 0, document->characterCount());
}

QString ColourGlyphPictures::textOf(const QTextCursor &selection)
{
    if (!selection.hasSelection() || !selection.document())
        return {};
    return withClusters(QTextDocumentFragment(selection).toPlainText(), selection.document(), selection.selectionStart(),
                        selection.selectionEnd());
}

#include "ColourGlyphPictures.moc"

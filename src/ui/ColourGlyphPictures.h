#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// Emoji drawn from pictures. Qt 6.4 scales each glyph of the colour emoji
// font from the font's picture (136 pixels high) at every paint, with no
// cache: a screen of them took a tenth to a quarter of a second to paint,
// and every scroll over it about as long. In the documents HtmlFeed fills,
// each cluster that font draws in colour (an emoji, a flag, a keycap, a
// joined sequence) is an inline object instead: one object character that
// keeps the cluster and its format, drawn from a picture of the cluster made
// once for its font, colour and pixel ratio, which a paint only copies.
// Text read from such a document (what the merchant copies, what tests
// read) gets each cluster back from textOf().
namespace ColourGlyphPictures {

// The pictures of `document`'s objects are drawn by its layout (once a
// document).
void drawIn(QTextDocument *document);

// Each cluster of `document` that the colour font draws becomes an object.
// Meant for a piece read on its own, before it joins the shown document.
void turnIntoObjects(QTextDocument *document);

// The plain text of the document, or of the cursor's selection, as
// QTextDocument::toPlainText() and QTextDocumentFragment::toPlainText()
// give it, each object a cluster again.
QString textOf(const QTextDocument *document);
QString textOf(const QTextCursor &selection);

} // namespace ColourGlyphPictures

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <gumbo.h>

// The first part of a rebuild (HtmlRebuild.h): server HTML read by Gumbo, an
// HTML5 parser, as a browser reads it, the tree walked in document order, and
// what each element of it is to the rebuild.
namespace HtmlRebuild {

// A parse of at most the first kMaxHtmlSize characters and kMaxTags tags of
// some HTML, with the parser's own tree; `cut` when the HTML went on.
class Parsed
{
public:
    explicit Parsed(const QString &html);
    ~Parsed();

    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;

    const GumboNode *root() const { return m_output->root; }
    bool cut() const { return m_cut; }

private:
    QByteArray m_source;
    GumboOptions m_options;
    GumboOutput *m_output = nullptr;
    bool m_cut = false;
};

QString textOf(const char *utf8);

const GumboVector *childrenOf(const GumboNode *node);

// Elements whose content is never shown, whatever their namespace.
bool isHidden(const GumboNode *node);

// A walk over a parsed tree in document order without recursion: enter()
// is called on each node, and leave() on each entered element after its
// children; a node enter() returns false for is left with its children
// unvisited (and not left). Stops when `done` says so.
template<typename Enter, typename Leave, typename Done>
void walk(const GumboNode *root, Enter enter, Leave leave, Done done)
{
    struct Level
    {
        const GumboNode *node;
        unsigned int next;
    };
    QList<Level> levels;
    if (!enter(root))
        return;
    levels.append({root, 0});
    while (!levels.isEmpty() && !done()) {
        Level &level = levels.last();
        const GumboVector *children = childrenOf(level.node);
        if (!children || level.next >= children->length) {
            const GumboNode *node = level.node;
            levels.removeLast();
            leave(node);
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[level.next++]);
        if (enter(child) && childrenOf(child))
            levels.append({child, 0});
    }
}

// What becomes of an element of the HTML: kept (with the attributes that
// suit it), left out with its content kept, or left out whole.
enum class Keep { Element, Content, Nothing };

// The element the rebuild writes for one of `tag`: a div for those a
// browser starts a line for and the layout does not know (the sectioning
// elements, a figure and its caption, an address); the element itself
// for any other.
GumboTag writtenAs(GumboTag tag);

// The inline style an element implies that the element the rebuild writes
// for it lacks, in front of its own (an address is in italics); empty for
// most.
QLatin1StringView impliedStyle(GumboTag tag);

// What an element is to the layout (RebuiltElements::Kind) as the rebuild
// writes it, or 0 for one the rebuild does not keep.
unsigned kindOf(GumboTag tag);

Keep keepOf(const GumboNode *node);

bool isVoid(GumboTag tag);

// Elements that start a block of their own.
bool startsBlock(GumboTag tag);

// Elements that format the text inside them: each starts a run of its own.
bool formatsText(GumboTag tag);

// Blocks of text with margins of their own: one that goes on in a new block
// keeps no gap between the two.
bool isTextBlock(GumboTag tag);

bool isCell(GumboTag tag);

bool isList(GumboTag tag);

// The value of the attribute `name` as the parser read it, or null.
QString attribute(const GumboElement &element, const char *name);

} // namespace HtmlRebuild

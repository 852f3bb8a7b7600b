// Fuzz entry: arbitrary bytes as server HTML through the HTML helper's parse
// and rebuild (HtmlRebuild::rebuild), at a width the first two bytes choose.
// What comes back may hold only the elements the rebuild lists: every '<'
// of it starts one of them (text is escaped); and the app takes it: the
// check of the helper's answer (ui/RebuiltHtml.h) passes it, in the
// rebuild's own form (only the attributes and style properties of
// htmlhelper/RebuiltAttributes.h, each once, within their bounds) and
// within the costs of a table and of a piece. Any broken promise aborts,
// so the fuzzer reports it with the input.
#include "htmlhelper/HtmlRebuild.h"
#include "htmlhelper/RebuiltElements.h"
#include "ui/RebuiltHtml.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const QString &html)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(html.left(400)));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int width = size >= 2 ? (data[0] << 8 | data[1]) % 1200 - 100 : 375;
    const QByteArrayView html(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString rebuilt = HtmlRebuild::rebuild(size >= 2 ? html.sliced(2) : html, width);
    for (qsizetype at = rebuilt.indexOf(u'<'); at >= 0; at = rebuilt.indexOf(u'<', at + 1)) {
        // The mark between the pieces the view feeds one after another.
        if (QStringView(rebuilt).sliced(at).startsWith(HtmlRebuild::kPieceMarkStart))
            continue;
        qsizetype from = at + 1;
        if (from < rebuilt.size() && rebuilt.at(from) == u'/')
            ++from;
        qsizetype to = from;
        while (to < rebuilt.size() && rebuilt.at(to).isLetterOrNumber())
            ++to;
        if (RebuiltElements::kindOf(QStringView(rebuilt).sliced(from, to - from)) == 0)
            broken("an element the rebuild does not list", rebuilt.sliced(at));
    }
    for (qsizetype at = 0; at < rebuilt.size(); ++at) {
        if (rebuilt.at(at).isHighSurrogate() ? at + 1 >= rebuilt.size() || !rebuilt.at(++at).isLowSurrogate()
                                             : rebuilt.at(at).isLowSurrogate())
            broken("half a surrogate pair", rebuilt);
    }
    if (!RebuiltHtml::isSound(rebuilt))
        broken("an answer the app does not take", rebuilt);
    return 0;
}

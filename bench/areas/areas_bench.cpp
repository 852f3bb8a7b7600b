// The bundled area file read into the tree of provinces, cities and
// districts by AddressXMLParser, against a bare QXmlStreamReader pass over
// the same bytes that only counts the elements, alternately in the same run.
// Both read from memory (the file is taken from the resources once), so the
// ratio is the cost of building the tree. Prints both medians and their
// ratio, and the time of one whole read of the bundled file as the address
// form does it (resource included).
#include "rewards/addresses/AddressXMLParser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

qsizetype g_count = 0;

// Milliseconds to read the bytes into the tree.
double tree(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QElapsedTimer clock;
    clock.start();
    AddressXMLParser parser;
    if (!parser.handlerAddress(&buffer))
        return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    g_count = parser.array().size();
    return g_count > 0 ? ms : -1;
}

// Milliseconds for a bare streaming pass that counts the elements.
double bare(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QElapsedTimer clock;
    clock.start();
    QXmlStreamReader reader(&buffer);
    qsizetype elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return !reader.hasError() && elements > 0 ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 15;

    QFile file(AddressXMLParser::areaFileName());
    if (!file.open(QIODevice::ReadOnly)) {
        out << "bench-areas: the area file is missing\n";
        return 1;
    }
    const QByteArray bytes = file.readAll();

    for (int i = 0; i < 3; ++i) {
        tree(bytes);
        bare(bytes);
    }
    std::vector<double> ours, plain;
    for (int i = 0; i < rounds; ++i) {
        // Alternate which goes first, so neither always finds the caches warm.
        const double a = i % 2 ? tree(bytes) : -2;
        const double b = bare(bytes);
        const double c = i % 2 ? a : tree(bytes);
        if (c < 0 || b < 0) {
            out << "bench-areas: a round failed\n";
            return 1;
        }
        ours.push_back(c);
        plain.push_back(b);
    }
    QElapsedTimer whole;
    whole.start();
    AddressXMLParser parser;
    const bool read = parser.handlerAddress();
    const double wholeMs = double(whole.nsecsElapsed()) / 1e6;

    const double m1 = median(ours);
    const double m2 = median(plain);
    out << "area file: " << bytes.size() << " bytes, " << g_count << " provinces (" << rounds << " rounds each)\n";
    out << "  into the tree:    " << QString::number(m1, 'f', 2) << " ms (median)\n";
    out << "  bare stream pass: " << QString::number(m2, 'f', 2) << " ms (median)\n";
    out << "  ratio:            " << QString::number(m2 > 0 ? m1 / m2 : 0, 'f', 2) << "\n";
    out << "  one read of the bundled file as a form does it: " << QString::number(wholeMs, 'f', 2) << " ms"
        << (read ? "" : " (failed)") << "\n";
    return read ? 0 : 1;
}

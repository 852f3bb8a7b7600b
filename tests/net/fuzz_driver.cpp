// A small stand-in for libFuzzer's driver where the compiler has none (GCC):
// the same command line (-max_total_time=, -runs=, -seed=, corpus folders),
// every corpus file once, then mutated corpus files and random bytes until
// the time or the run count is used up. No coverage guidance; the sanitizers
// of the build still watch every run.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

void run(const QByteArray &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()));
}

QByteArray mutate(QByteArray input, QRandomGenerator &rng, const std::vector<QByteArray> &corpus)
{
    const int edits = 1 + rng.bounded(8);
    for (int i = 0; i < edits; ++i) {
        const int at = input.isEmpty() ? 0 : rng.bounded(int(input.size()));
        switch (rng.bounded(6)) {
        case 0: // flip a bit
            if (!input.isEmpty())
                input[at] = char(input[at] ^ (1 << rng.bounded(8)));
            break;
        case 1: // a random byte in
            input.insert(at, char(rng.bounded(256)));
            break;
        case 2: // a piece out
            input.remove(at, rng.bounded(16));
            break;
        case 3: { // JSON punctuation, where parsers stumble
            static const char tokens[] = "{}[]\",:\\0-e.n";
            input.insert(at, tokens[rng.bounded(int(sizeof tokens) - 1)]);
            break;
        }
        case 4: // a piece of another input
            if (!corpus.empty()) {
                const QByteArray &other = corpus[size_t(rng.bounded(int(corpus.size())))];
                const int from = other.isEmpty() ? 0 : rng.bounded(int(other.size()));
                input.insert(at, other.mid(from, rng.bounded(64)));
            }
            break;
        default: // repeat a piece
            input.insert(at, input.mid(at, rng.bounded(32)));
            break;
        }
    }
    return input.left(1 << 16);
}

} // namespace

int main(int argc, char **argv)
{
    qint64 maxMs = 10000;
    qint64 maxRuns = -1;
    quint32 seed = 1;
    std::vector<QByteArray> corpus;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("-max_total_time="))
            maxMs = arg.mid(16).toLongLong() * 1000;
        else if (arg.startsWith("-runs="))
            maxRuns = arg.mid(6).toLongLong();
        else if (arg.startsWith("-seed="))
            seed = arg.mid(6).toUInt();
        else if (!arg.startsWith('-')) {
            QDirIterator it(QString::fromLocal8Bit(arg), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    corpus.push_back(file.readAll());
            }
        }
    }

    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (const QByteArray &input : corpus) {
        run(input);
        ++runs;
    }
    QRandomGenerator rng(seed);
    while (clock.elapsed() < maxMs && (maxRuns < 0 || runs < maxRuns)) {
        QByteArray input;
        if (!corpus.empty() && rng.bounded(4) != 0) {
            input = mutate(corpus[size_t(rng.bounded(int(corpus.size())))], rng, corpus);
        } else {
            input.resize(rng.bounded(256));
            for (char &c : input)
                c = char(rng.bounded(256));
        }
        run(input);
        ++runs;
    }
    std::printf("fuzz driver: %lld runs over %zu corpus files in %lld ms, nothing found\n", static_cast<long long>(runs),
                corpus.size(), static_cast<long long>(clock.elapsed()));
    return 0;
}

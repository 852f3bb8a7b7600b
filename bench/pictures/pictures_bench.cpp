// How long the GUI thread is held when a large picture (1080×1920, about
// 2 MB of PNG, the sandbox's --real-sizes banner) arrives while a list
// scrolls. Three runs side by side, each a number of rounds: the list
// scrolling alone (the paint itself), the picture decoded on the GUI thread
// as it used to be (fetched, QImage::loadFromData, QPixmap::fromImage), and
// the picture through UrlImageLoader (decoded by ImageDecoder's worker).
// Per run it prints the median and the largest of the rounds' longest gaps,
// and the gap beyond the paint. The sandbox runs as a process of its own, so
// its serving costs this process nothing.
#include "platform/HttpTransport.h"
#include "platform/ImageDecoder.h"
#include "support/StallMeter.h"
#include "ui/UrlImageLoader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr int kRounds = 9;
constexpr int kSettleMs = 250;

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (or 30 s passed).
void runUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000)
        runFor(5);
}

double longestGap(const StallMeter &meter)
{
    double longest = 0;
    for (const StallMeter::Gap &gap : meter.gaps())
        longest = std::max(longest, gap.ms);
    return longest;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The old way: the bytes fetched, then decoded and made a pixmap here.
void loadOnGuiThread(const QUrl &url, QLabel *label, bool *done)
{
    HttpRequest request;
    request.url = url;
    request.transferTimeoutMs = 30000;
    HttpCall::Callbacks callbacks;
    callbacks.finished = [label, done](HttpCall *call) {
        call->deleteLater();
        QImage decoded;
        decoded.loadFromData(call->readAll());
        label->setPixmap(QPixmap::fromImage(decoded));
        *done = true;
    };
    HttpTransport::instance()->send(request, std::move(callbacks));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QProcess sandbox;
    sandbox.setProcessChannelMode(QProcess::SeparateChannels);
    sandbox.start(QStringLiteral(SANDBOX_SERVER), {QStringLiteral("--port"), QStringLiteral("0"),
                                                   QStringLiteral("--real-sizes"), QStringLiteral("--forget")});
    sandbox.setReadChannel(QProcess::StandardError);
    QString listening;
    QString said;
    static const QRegularExpression address(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/)"));
    QElapsedTimer started;
    started.start();
    while (listening.isEmpty() && started.elapsed() < 30000 && sandbox.waitForReadyRead(30000)) {
        said += QString::fromUtf8(sandbox.readAllStandardError());
        const QRegularExpressionMatch match = address.match(said);
        if (match.hasMatch())
            listening = match.captured(1);
    }
    if (listening.isEmpty()) {
        out << "the sandbox server did not start\n";
        return 1;
    }

    QWidget window;
    window.resize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    auto *banner = new QLabel;
    banner->setFixedSize(355, 200);
    banner->setScaledContents(true);
    auto *list = new QListWidget;
    for (int i = 0; i < 3000; ++i)
        list->addItem(QStringLiteral("第 %1 行  账单 %2 元").arg(i + 1).arg((i * 37) % 1000));
    layout->addWidget(banner);
    layout->addWidget(list);
    window.show();
    // The list scrolls a few pixels every frame, as under a finger.
    QTimer scroll;
    scroll.setInterval(16);
    QObject::connect(&scroll, &QTimer::timeout, list, [list] {
        QScrollBar *bar = list->verticalScrollBar();
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 3);
    });
    scroll.start();
    runFor(500);

    int picture = 0;
    auto nextUrl = [&listening, &picture] {
        return QUrl(listening + QStringLiteral("root/banner/ad1.png?round=%1").arg(++picture));
    };
    // One round: the meter runs while the picture comes and a while after.
    auto measure = [&](const std::function<void(bool *)> &load) {
        StallMeter meter;
        bool done = false;
        meter.begin();
        meter.setStep(QStringLiteral("picture"));
        if (load)
            load(&done);
        else
            done = true;
        runUntil([&done] { return done; });
        runFor(kSettleMs);
        meter.stop();
        return longestGap(meter);
    };

    struct Run
    {
        QString name;
        QList<double> gaps;
    };
    QList<Run> runs{{QStringLiteral("the list scrolling alone (the paint)"), {}},
                    {QStringLiteral("before: decoded on the GUI thread"), {}},
                    {QStringLiteral("after: decoded by ImageDecoder's worker"), {}}};
    // Warm both paths once (the HTTP plugin, the image plugins).
    measure([&](bool *done) { loadOnGuiThread(nextUrl(), banner, done); });
    measure([&](bool *done) {
        UrlImageLoader::shared()->loadImage(nextUrl(), banner, [banner, done](const QPixmap &image) {
            banner->setPixmap(image);
            *done = true;
        });
    });
    const quint64 decodedBefore = ImageDecoder::decodedOnWorkers();
    // Interleaved, so a busy moment of the machine falls on every run alike.
    for (int i = 0; i < kRounds; ++i) {
        runs[0].gaps << measure(nullptr);
        runs[1].gaps << measure([&](bool *done) { loadOnGuiThread(nextUrl(), banner, done); });
        runs[2].gaps << measure([&](bool *done) {
            UrlImageLoader::shared()->clearCache();
            UrlImageLoader::shared()->loadImage(nextUrl(), banner, [banner, done](const QPixmap &image) {
                banner->setPixmap(image);
                *done = true;
            });
        });
    }
    scroll.stop();
    sandbox.kill();
    sandbox.waitForFinished(5000);

    out << "A 1080x1920 PNG (" << picture << " fetched) arriving while a list scrolls; longest GUI-thread gap per round ("
        << kRounds << " rounds each, interleaved; gaps under " << StallMeter::kRecordMs << " ms count as 0)\n";
    out << QStringLiteral("%1 %2 %3  %4\n")
               .arg(QStringLiteral("median ms"), 10)
               .arg(QStringLiteral("max ms"), 8)
               .arg(QStringLiteral("beyond paint"), 12)
               .arg(QStringLiteral("run"));
    const double paint = median(runs[0].gaps);
    for (const Run &run : std::as_const(runs)) {
        const double m = median(run.gaps);
        out << QStringLiteral("%1 %2 %3  %4\n")
                   .arg(QString::number(m, 'f', 1), 10)
                   .arg(QString::number(*std::max_element(run.gaps.cbegin(), run.gaps.cend()), 'f', 1), 8)
                   .arg(QString::number(std::max(0.0, m - paint), 'f', 1), 12)
                   .arg(run.name);
    }
    out << "pictures decoded on a worker in the after run: " << ImageDecoder::decodedOnWorkers() - decodedBefore << " of "
        << kRounds << '\n';
    const double before = median(runs[1].gaps);
    const double after = median(runs[2].gaps);
    out << "ratio after/before (medians of the longest gap): "
        << (before > 0 ? QString::number(after / before, 'f', 2) : QStringLiteral("-")) << '\n';
    return 0;
}

// The bill list with N bills: the answer text parsed, the bills read into
// records, filled into the paged list and painted once, against a bare
// QListView over a QStringListModel of N rows painted once, alternately in
// the same run, for N = 1,000, 10,000 and 100,000. Prints both medians per N
// and their ratio.
#include "money/BillCell.h"
#include "money/BillViewController.h"
#include "net/JYWResponse.h"
#include "ui/PagedList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kWidth = 375;
constexpr int kHeight = 667;
// Cumulative times (from the start of a round) at the end of each phase.
double g_parse = 0;
double g_records = 0;
double g_fill = 0;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// An answer of the bill list as the server sends it.
QString answerText(int n)
{
    QJsonArray bills;
    for (int i = 0; i < n; ++i) {
        bills.append(QJsonObject{
            {QStringLiteral("id"), 100000 + i},
            {QStringLiteral("status"), 1 + i % 4},
            {QStringLiteral("money"), 1999 + 37 * i},
            {QStringLiteral("createTime"), QStringLiteral("2026-11-28 09:%1:16").arg(i % 60, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("statusTime"), QStringLiteral("2026-11-29 10:00:40")},
            {QStringLiteral("userName"), QStringLiteral("王小明")},
            {QStringLiteral("userPhone"), QStringLiteral("13812345678")},
        });
    }
    const QJsonObject answer{{QStringLiteral("status"), 0}, {QStringLiteral("des"), QString()},
                             {QStringLiteral("billList"), bills}};
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

// Milliseconds from the answer text to the painted bill list.
double billList(const QString &text)
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    PagedList list;
    list.resize(kWidth, kHeight);
    list.setItemDelegate(new BillCell(&list));
    list.setRequest([&text, &clock](int, int, PagedList::Reply reply) {
        const JYWResponse response = JYWResponse::fromAnswer(text);
        g_parse += double(clock.nsecsElapsed()) / 1e6;
        const QVariantList rows = BillViewController::billsFromAnswer(response).value_or(QVariantList());
        g_records += double(clock.nsecsElapsed()) / 1e6;
        reply.rows(rows);
    });
    list.beginRefreshing();
    g_fill += double(clock.nsecsElapsed()) / 1e6;
    QPainter painter(&canvas);
    list.render(&painter);
    painter.end();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return list.rowCount() > 0 ? ms : -1;
}

// Milliseconds from N row texts to a painted bare list view.
double bareList(int n)
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    QStringList rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append(QStringLiteral("row %1").arg(i));
    QStringListModel model(rows);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(kWidth, kHeight);
    QPainter painter(&canvas);
    view.render(&painter);
    painter.end();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return model.rowCount() == n ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 7;

    // Warm both paths (fonts, styles, first-use set-up) before measuring.
    const QString warm = answerText(100);
    for (int i = 0; i < 3; ++i) {
        billList(warm);
        bareList(100);
    }
    out << "bill list: answer parsed, filled and painted once; bare QListView over a QStringListModel painted once\n";
    for (const int n : {1000, 10000, 100000}) {
        const QString text = answerText(n);
        g_parse = g_records = g_fill = 0;
        std::vector<double> ours, bare;
        for (int i = 0; i < rounds; ++i) {
            const double a = i % 2 ? billList(text) : (bare.push_back(bareList(n)), billList(text));
            const double b = i % 2 ? bareList(n) : bare.back();
            if (i % 2 == 0)
                bare.pop_back();
            if (a < 0 || b < 0) {
                out << "bench-list: a round failed\n";
                return 1;
            }
            ours.push_back(a);
            bare.push_back(b);
        }
        const double m1 = median(ours);
        const double m2 = median(bare);
        out << "N = " << n << " (" << rounds << " rounds each)\n";
        out << "  bill list: " << QString::number(m1, 'f', 2) << " ms (median)\n";
        out << "  bare view: " << QString::number(m2, 'f', 2) << " ms (median)\n";
        out << "  bill list phases (mean, from the round's start): answer parsed " << QString::number(g_parse / rounds, 'f', 2)
            << " ms, records read " << QString::number(g_records / rounds, 'f', 2) << " ms, rows filled "
            << QString::number(g_fill / rounds, 'f', 2) << " ms\n";
        out << "  ratio:     " << QString::number(m2 > 0 ? m1 / m2 : 0, 'f', 2) << "\n";
        out.flush();
    }
    return 0;
}

// The bill list with N bills: the answer's bytes parsed, the rows filled
// into the paged list and painted once, against two baselines measured
// alternately in the same run:
//   - the floor: the same bytes parsed with QJsonDocument and a bare
//     QListView over a QStringListModel of one text per bill (its creation
//     time), painted once;
//   - a bare QListView over N generated texts, painted once (no parse).
// For N = 1,000, 10,000 and 100,000. Prints the medians, the ratios and the
// cost per thousand bills (which stays flat while the list grows linearly).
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
QByteArray answerBytes(int n)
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
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// Milliseconds from the answer's bytes to the painted bill list, the way
// the bill screen builds it (records made as rows are painted).
double billList(const QByteArray &bytes)
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    PagedList list;
    list.resize(kWidth, kHeight);
    list.setItemDelegate(new BillCell(&list));
    list.model()->setRecordMaker(BillViewController::billRecord);
    list.setRequest([&bytes, &clock](int, int, PagedList::Reply reply) {
        const JYWResponse response = JYWResponse::fromAnswerData(bytes);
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

// A bare list view over the texts, one row each, painted once; the rows
// it holds (to check that it held them all).
int paintBareView(const QStringList &rows, QImage &canvas)
{
    QStringListModel model(rows);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(kWidth, kHeight);
    QPainter painter(&canvas);
    view.render(&painter);
    painter.end();
    return model.rowCount();
}

// Milliseconds from the answer's bytes, parsed with QJsonDocument, to a
// bare list view over one text per bill, painted.
double floorList(const QByteArray &bytes)
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    const QJsonArray bills = QJsonDocument::fromJson(bytes).object().value(QLatin1String("billList")).toArray();
    QStringList rows;
    rows.reserve(bills.size());
    for (const QJsonValue &bill : bills)
        rows.append(bill.toObject().value(QLatin1String("createTime")).toString());
    const int shown = paintBareView(rows, canvas);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return shown == bills.size() && !rows.isEmpty() ? ms : -1;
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
    const int shown = paintBareView(rows, canvas);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return shown == n ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // Rounds for 100,000 bills; smaller lists get more (they are quicker
    // and noisier).
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 9;

    // Warm the three paths (fonts, styles, first-use set-up) before measuring.
    const QByteArray warm = answerBytes(100);
    for (int i = 0; i < 3; ++i) {
        billList(warm);
        floorList(warm);
        bareList(100);
    }
    out << "bill list: answer bytes parsed, filled and painted once\n"
        << "floor: the same bytes parsed with QJsonDocument, a bare QListView over one text per bill, painted once\n"
        << "bare view: a bare QListView over generated texts, painted once (no parse)\n";
    for (const int n : {1000, 10000, 100000}) {
        const QByteArray bytes = answerBytes(n);
        const int runs = n >= 100000 ? rounds : n >= 10000 ? rounds * 3 : rounds * 9;
        g_parse = g_records = g_fill = 0;
        std::vector<double> ours, floor, bare;
        for (int i = 0; i < runs; ++i) {
            // A different one goes first each round, so none always finds
            // the caches as another left them.
            double a = 0, f = 0, b = 0;
            switch (i % 3) {
            case 0:
                a = billList(bytes), f = floorList(bytes), b = bareList(n);
                break;
            case 1:
                f = floorList(bytes), b = bareList(n), a = billList(bytes);
                break;
            default:
                b = bareList(n), a = billList(bytes), f = floorList(bytes);
                break;
            }
            if (a < 0 || f < 0 || b < 0) {
                out << "bench-list: a round failed\n";
                return 1;
            }
            ours.push_back(a);
            floor.push_back(f);
            bare.push_back(b);
        }
        const double m1 = median(ours);
        const double mf = median(floor);
        const double m2 = median(bare);
        out << "N = " << n << " (" << runs << " rounds each)\n";
        out << "  bill list: " << QString::number(m1, 'f', 2) << " ms (median), "
            << QString::number(m1 * 1000 / n, 'f', 3) << " ms per 1,000 bills\n";
        out << "  floor:     " << QString::number(mf, 'f', 2) << " ms (median), "
            << QString::number(mf * 1000 / n, 'f', 3) << " ms per 1,000 bills\n";
        out << "  bare view: " << QString::number(m2, 'f', 2) << " ms (median)\n";
        out << "  bill list phases (mean, from the round's start): answer parsed " << QString::number(g_parse / runs, 'f', 2)
            << " ms, rows read " << QString::number(g_records / runs, 'f', 2) << " ms, rows filled "
            << QString::number(g_fill / runs, 'f', 2) << " ms\n";
        out << "  ratio to the floor:     " << QString::number(mf > 0 ? m1 / mf : 0, 'f', 2) << "\n";
        out << "  ratio to the bare view: " << QString::number(m2 > 0 ? m1 / m2 : 0, 'f', 2) << "\n";
        out.flush();
    }
    return 0;
}

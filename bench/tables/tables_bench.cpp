// Table screens at real sizes, on a shown window:
//   - the repayment's voucher chooser opened (pushed without the slide, every
//     row made, laid out and painted) with 5, 50, 100 and 200 vouchers: the
//     time, the cost per row (flat while the build is linear) and the
//     longest stretch the GUI thread spent without returning to its loop
//     (one turn of the loop);
//   - a TableView of N plain rows (a title and a value each) reloaded and
//     painted, for N = 300, 1,000 and 3,000: the same three figures;
//   - the instalment bills list (rows of two heights and more) holding N
//     bills, one page of 10 appended, laid out and painted, for N = 1,000 and
//     10,000: the time per page, against the same list with rows of one
//     height (the floor).
// Prints the medians. The first argument sets the rounds (default 5).
#include "credit/repayment/FlitBillCell.h"
#include "credit/repayment/RebateCell.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/vouchers/RedPacketModel.h"
#include "net/BillModel.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A move measured as the GUI thread lives it: the move itself, then the
// posted work it left (layout requests, deferred deletes, paints), one
// pass of the loop at a time. `longest` is the longest of these stretches.
struct Measured
{
    double total = 0;
    double longest = 0;
};

Measured measure(QWidget *window, const std::function<void()> &move, const std::function<bool()> &done = {})
{
    Measured m;
    QElapsedTimer clock;
    clock.start();
    qint64 mark = 0;
    const auto stretch = [&] {
        const qint64 now = clock.nsecsElapsed();
        m.longest = qMax(m.longest, double(now - mark) / 1e6);
        mark = now;
    };
    move();
    stretch();
    // Turns of the loop until the thing is whole, and a few more for what
    // it posted.
    for (int pass = 0; pass < 100000 && done && !done(); ++pass) {
        QCoreApplication::processEvents();
        stretch();
    }
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        stretch();
    }
    window->repaint();
    stretch();
    m.total = double(clock.nsecsElapsed()) / 1e6;
    return m;
}

RedPacketList vouchers(int n)
{
    auto list = std::make_shared<QList<RedPacketModel>>();
    for (int i = 0; i < n; ++i) {
        const QJsonObject entry{{QStringLiteral("redPacketId"), 1000 + i},
                                {QStringLiteral("redPacketName"), QStringLiteral("还款红包%1").arg(i)},
                                {QStringLiteral("type"), 1 + i % 2},
                                {QStringLiteral("use"), RedPacketModel::kUseRepayment},
                                {QStringLiteral("money"), 5 + i % 20},
                                {QStringLiteral("limit"), 100},
                                {QStringLiteral("isUse"), false},
                                {QStringLiteral("endDate"), QDate::currentDate().addDays(3 + i % 40).toString(Qt::ISODate)}};
        list->append(RedPacketModel::redPacketWithDictionary(entry));
    }
    return list;
}

Measured openChooser(NavigationStack *stack, const RedPacketList &list)
{
    auto *chooser = new RebateViewController;
    chooser->setRedModels(list);
    // Whole once every voucher's row is made.
    const auto rows = [chooser] { return chooser->tableView()->widget()->findChildren<RebateCell *>().size(); };
    const Measured m = measure(stack->window(), [&] { stack->pushViewController(chooser, false); },
                               [&] { return rows() >= list->size() + 1; });
    const bool built = chooser->tableView()->numberOfRows(0) == int(list->size()) + 1;
    stack->popViewControllerAnimated(false);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return built ? m : Measured{-1, -1};
}

QWidget *plainRow(int i)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(new QLabel(QStringLiteral("第%1期").arg(i + 1)));
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("￥%1.00").arg(100 + i)));
    return row;
}

Measured reloadTable(TableView *table, int n)
{
    int made = 0;
    table->setDataSource({[] { return 1; }, [n](int) { return n; },
                          [&made](int, int r) {
                              ++made;
                              return plainRow(r);
                          },
                          [](int, int) { return 44; }, {}, {}, {}, {}});
    const Measured m = measure(table->window(), [table] { table->reloadData(); }, [&made, n] { return made >= n; });
    return table->numberOfRows(0) == n && made == n ? m : Measured{-1, -1};
}

QVariantList bills(int n, int from)
{
    QVariantList rows;
    rows.reserve(n);
    for (int i = from; i < from + n; ++i) {
        BillModel bill;
        bill.billId = 100000 + i;
        bill.beyond = i % 3 == 0;
        bill.remainPaymentDays = i % 5 == 0;
        rows.append(QVariant::fromValue(bill));
    }
    return rows;
}

// Milliseconds to append one page of 10 to a list of n bills (its layout
// and paint included).
Measured appendPage(Window *window, int n, bool uniform)
{
    auto *list = new PagedList(window);
    list->setGeometry(0, 64, 375, 603);
    list->setUniformRowHeights(uniform);
    list->setItemDelegate(new FlitBillCell(list));
    list->model()->setRows(bills(n, 0));
    list->show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    window->repaint();
    const QVariantList page = bills(10, n);
    const Measured m = measure(window, [&] { list->model()->appendRows(page); });
    const bool appended = list->rowCount() == n + 10;
    delete list;
    return appended ? m : Measured{-1, -1};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;

    Window window;
    auto *stack = new NavigationStack(new ViewController);
    window.setRootViewController(stack);
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    // Warm fonts, styles and pictures.
    openChooser(stack, vouchers(5));
    openChooser(stack, vouchers(5));

    const auto line = [&out](const char *what, int n, const char *unit, const std::vector<double> &totals,
                             const std::vector<double> &gaps) {
        const double t = median(totals);
        out << "  " << what << " " << n << ": " << QString::number(t, 'f', 1) << " ms, "
            << QString::number(t / n, 'f', 3) << " ms per " << unit << ", longest GUI gap "
            << QString::number(median(gaps), 'f', 1) << " ms\n";
        out.flush();
    };

    out << "voucher chooser opened (pushed without the slide, built, laid out, painted); " << rounds
        << " rounds, medians\n";
    for (const int n : {5, 50, 100, 200}) {
        const RedPacketList list = vouchers(n);
        std::vector<double> totals, gaps;
        for (int i = 0; i < rounds; ++i) {
            const Measured m = openChooser(stack, list);
            if (m.total < 0) {
                out << "bench-tables: the chooser did not build its rows\n";
                return 1;
            }
            totals.push_back(m.total);
            gaps.push_back(m.longest);
        }
        line("vouchers", n, "voucher", totals, gaps);
    }

    out << "TableView of plain rows reloaded and painted (" << rounds << " rounds up to 1,000 rows, 1 at 3,000)\n";
    {
        auto *screen = new ViewController;
        auto *table = new TableView(screen);
        (new QHBoxLayout(screen))->addWidget(table);
        stack->pushViewController(screen, false);
        for (const int n : {300, 1000, 3000}) {
            std::vector<double> totals, gaps;
            for (int i = 0; i < (n >= 3000 ? 1 : rounds); ++i) {
                const Measured m = reloadTable(table, n);
                if (m.total < 0) {
                    out << "bench-tables: the table did not build its rows\n";
                    return 1;
                }
                totals.push_back(m.total);
                gaps.push_back(m.longest);
            }
            line("rows", n, "row", totals, gaps);
        }
        stack->popViewControllerAnimated(false);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    out << "instalment bills list: one page of 10 appended, laid out and painted (" << rounds
        << " rounds, medians)\n";
    for (const int n : {1000, 10000}) {
        std::vector<double> several, one, gaps;
        for (int i = 0; i < rounds; ++i) {
            const Measured a = appendPage(&window, n, false);
            const Measured b = appendPage(&window, n, true);
            if (a.total < 0 || b.total < 0) {
                out << "bench-tables: a page was not appended\n";
                return 1;
            }
            several.push_back(a.total);
            gaps.push_back(a.longest);
            one.push_back(b.total);
        }
        const double s = median(several);
        const double u = median(one);
        out << "  bills " << n << ": rows of several heights " << QString::number(s, 'f', 2)
            << " ms per page (longest GUI gap " << QString::number(median(gaps), 'f', 2) << " ms), rows of one height "
            << QString::number(u, 'f', 2) << " ms; ratio " << QString::number(u > 0 ? s / u : 0, 'f', 2) << "\n";
        out.flush();
    }
    return 0;
}

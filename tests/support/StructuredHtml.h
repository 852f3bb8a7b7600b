#pragma once

// Server HTML as editors write it, whose structure a reader reads: numbered
// lists, long rate tables, tables inside cells, long paragraphs. Each row is
// long enough that the view is fed it in several pieces, cut near or inside
// the structure, and checks the view as a reader sees it: the numbers shown
// beside the list items, where each table's columns start, the cells of a
// table inside a cell set apart, a paragraph in one block.
//
// The voucher details and the message page show every row in their tests,
// and the stall benchmark walks them with its meter started:
//
//   void structure_data() { StructuredHtml::addRows(); }
//   void structure() { QFETCH(int, row); ... open the screen with
//       StructuredHtml::rows().at(row).html ...
//       const QString wrong = StructuredHtml::wrongOnceShown(view, row);
//       QVERIFY2(wrong.isEmpty(), qPrintable(wrong)); }

#include "support/StallMeter.h"
#include "ui/HtmlTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

struct StructuredHtml
{
    QString name;
    QString html;
    // What a reader would find wrong in the view, or nothing.
    std::function<QString(QTextBrowser *)> wrongIn;

    static const QList<StructuredHtml> &rows()
    {
        static const QList<StructuredHtml> list = build();
        return list;
    }

    // A data function's table of rows(): the column "row", its index. When
    // the stall benchmark runs the test (STALL_REPORT set), this also starts
    // the stall meter, once the rows are built.
    static void addRows()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < rows().size(); ++row)
            QTest::newRow(qPrintable(rows().at(row).name)) << row;
        if (qEnvironmentVariableIsSet("STALL_REPORT"))
            StallMeter::start();
    }

    // `length` characters of an announcement's words, starting with `lead`.
    static QString words(const QString &lead, int length)
    {
        static const QString text = QStringLiteral("尊敬的商户您好为保障资金安全系统将于本周末进行升级维护届时分期还款与提现服务"
                                                   "暂停使用给您带来不便敬请谅解感谢您的支持与配合");
        QString out = lead;
        while (out.size() < length)
            out += text;
        return out.left(length);
    }

    // What a reader would find wrong in `view` once it shows row `row`
    // whole (that it never does, past 20 s).
    static QString wrongOnceShown(HtmlTextView *view, int row)
    {
        if (!QTest::qWaitFor([view] { return !view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty(); },
                             20000))
            return QStringLiteral("never shown whole");
        return rows().at(row).wrongIn(view);
    }

    // The numbers shown beside the list items of the document, outside
    // tables, in order.
    static QStringList numbersShown(QTextBrowser *view)
    {
        QStringList numbers;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            if (block.textList() && !QTextCursor(block).currentTable())
                numbers << block.textList()->itemText(block);
        }
        return numbers;
    }

    // The tables of the document outside tables, in order.
    static QList<QTextTable *> tables(QTextBrowser *view)
    {
        QList<QTextTable *> found;
        for (QTextFrame *frame : view->document()->rootFrame()->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                found << table;
        }
        return found;
    }

    // Where the text of a cell starts, across the view.
    static qreal startOf(QTextBrowser *view, const QTextTableCell &cell)
    {
        return view->document()->documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).x();
    }

    static QString cellText(const QTextTableCell &cell)
    {
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText();
    }

    // What is wrong with the numbers shown, against `expected`.
    static QString wrongNumbers(QTextBrowser *view, const QStringList &expected)
    {
        const QStringList shown = numbersShown(view);
        if (shown == expected)
            return {};
        return QStringLiteral("numbers shown: %1").arg(shown.join(u' '));
    }

    // A rate table of `rows` rows of 8 columns, its first row the head.
    static QString rateTable(int rows)
    {
        QString html = QStringLiteral("<table border=\"1\" cellpadding=\"2\"><tr><th>期数</th><th>应还</th><th>本金</th>"
                                      "<th>利息</th><th>费率</th><th>还款日</th><th>状态</th><th>备注</th></tr>");
        for (int row = 1; row < rows; ++row)
            html += QStringLiteral("<tr><td>第%1期</td><td>1,%2.50</td><td>1,000.00</td><td>%2.50</td><td>0.75%</td>"
                                   "<td>2026-%3</td><td>待还</td><td>无</td></tr>")
                        .arg(row)
                        .arg(100 + row % 900)
                        .arg(row % 12 + 1);
        return html + QStringLiteral("</table>");
    }

    // Where the text of a cell starts, down the view.
    static qreal topOf(QTextBrowser *view, const QTextTableCell &cell)
    {
        return view->document()->documentLayout()->blockBoundingRect(cell.firstCursorPosition().block()).y();
    }

    // What is wrong with the rate table of `rows` rows as the view shows
    // it: every row once and in order, every column starting where the
    // first row's does, and the tables it is fed in read as grids of at
    // least 200 rows, each starting with the head and joined
    // within: a table that goes on a grid has its first row where the next
    // row of the table before would be (no gap, no border of its own
    // between them) and no head. `oneGrid` when all of it is one grid.
    static QString wrongRateTable(QTextBrowser *view, int rows, bool oneGrid)
    {
        const QList<QTextTable *> shown = tables(view);
        if (shown.isEmpty())
            return QStringLiteral("no table");
        QList<qreal> starts;
        for (int column = 0; column < 8; ++column)
            starts << startOf(view, shown.first()->cellAt(0, column));
        int next = 1;
        int heads = 0;
        int headAt = 1;
        QTextTable *before = nullptr;
        for (QTextTable *table : shown) {
            if (table->columns() != 8)
                return QStringLiteral("a table of %1 columns").arg(table->columns());
            const bool head = cellText(table->cellAt(0, 0)) == QStringLiteral("期数");
            if (!before && !head)
                return QStringLiteral("the table starts with %1, not the head").arg(cellText(table->cellAt(0, 0)));
            if (before && head) {
                if (next - headAt < 199)
                    return QStringLiteral("the head again after %1 rows").arg(next - headAt + 1);
                ++heads;
                headAt = next;
            }
            if (before && !head) {
                if (before->rows() < 2)
                    return QStringLiteral("a grid goes on after a table of one row");
                const qreal step = topOf(view, before->cellAt(before->rows() - 1, 0))
                                   - topOf(view, before->cellAt(before->rows() - 2, 0));
                const qreal joint = topOf(view, table->cellAt(0, 0))
                                    - topOf(view, before->cellAt(before->rows() - 1, 0));
                if (std::abs(joint - step) > 0.5)
                    return QStringLiteral("%1 starts %2 below the row before, rows %3 apart")
                        .arg(cellText(table->cellAt(0, 0)))
                        .arg(joint)
                        .arg(step);
            }
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < 8; ++column) {
                    const qreal start = startOf(view, table->cellAt(row, column));
                    if (std::abs(start - starts.at(column)) > 0.5)
                        return QStringLiteral("column %1 of %2 starts at %3, not %4")
                            .arg(column)
                            .arg(cellText(table->cellAt(row, 0)))
                            .arg(start)
                            .arg(starts.at(column));
                }
                if (row == 0 && head)
                    continue;
                if (cellText(table->cellAt(row, 0)) != QStringLiteral("第%1期").arg(next))
                    return QStringLiteral("%1 where 第%2期 belongs").arg(cellText(table->cellAt(row, 0))).arg(next);
                ++next;
            }
            before = table;
        }
        if (next != rows)
            return QStringLiteral("%1 rows shown of %2").arg(next).arg(rows);
        if (!oneGrid && heads == 0)
            return QStringLiteral("one grid: no piece went on with the head again");
        return {};
    }

    // A table of periods and amounts whose every `every`-th row holds, in
    // its second cell, a table of `size` by `size` of periods and amounts.
    static QString tableInCells(int rows, int every, int size)
    {
        QString inner = QStringLiteral("<table border=\"1\">");
        for (int row = 1; row <= size; ++row) {
            inner += QStringLiteral("<tr><td>%1</td><td>100.00</td>").arg(row);
            for (int column = 2; column < size; ++column)
                inner += QStringLiteral("<td>%1</td>").arg(column);
            inner += QStringLiteral("</tr>");
        }
        inner += QStringLiteral("</table>");
        QString html = QStringLiteral("<p>") + words(QStringLiteral("分期说明"), 7000) + QStringLiteral("</p><table border=\"1\">");
        for (int row = 0; row < rows; ++row)
            html += QStringLiteral("<tr><td>方案%1</td><td>%2</td></tr>").arg(row).arg(row % every == 0 ? inner : QStringLiteral("无"));
        return html + QStringLiteral("</table>");
    }

    // What is wrong with the tables inside cells: each a grid of `size` by
    // `size`, its period and amount in cells apart, side by side.
    static QString wrongTablesInCells(QTextBrowser *view, int size)
    {
        int found = 0;
        for (QTextTable *outer : tables(view)) {
            for (QTextFrame *frame : outer->childFrames()) {
                auto *inner = qobject_cast<QTextTable *>(frame);
                if (!inner)
                    continue;
                ++found;
                if (inner->rows() != size || inner->columns() != size)
                    return QStringLiteral("a table of %1 by %2 in a cell").arg(inner->rows()).arg(inner->columns());
                const QTextTableCell period = inner->cellAt(2, 0);
                const QTextTableCell amount = inner->cellAt(2, 1);
                if (cellText(period) != QStringLiteral("3") || cellText(amount) != QStringLiteral("100.00"))
                    return QStringLiteral("%1 and %2 in the third row").arg(cellText(period), cellText(amount));
                if (startOf(view, amount) <= startOf(view, period))
                    return QStringLiteral("the amount does not start right of the period");
            }
        }
        return found > 0 ? QString() : QStringLiteral("no table inside a cell");
    }

    // A table whose cells span rows and columns, as a generator writes it,
    // and where each value belongs: its heading (a head's heading over
    // further ones is in none), the column each value's text is under,
    // and how many values each column holds.
    struct MergedTable
    {
        QString html;
        QStringList headings;
        QHash<QString, int> columnOf;
        QList<int> values;

        // A value of the column `column` in a row of the table.
        QString cell(int column, const QString &text, int rows = 1)
        {
            columnOf.insert(text, column);
            ++values[column];
            return rows > 1 ? QStringLiteral("<td rowspan=\"%1\">%2</td>").arg(rows).arg(text)
                            : QStringLiteral("<td>%1</td>").arg(text);
        }
    };

    // A rate table with a year column merged over each year's months: a
    // head and `years` by 12 rows of 8 columns.
    static MergedTable yearTable(int years)
    {
        MergedTable table;
        table.headings = QStringList{QStringLiteral("年份"), QStringLiteral("月份"), QStringLiteral("应还"),
                                     QStringLiteral("本金"), QStringLiteral("利息"), QStringLiteral("费率"),
                                     QStringLiteral("还款日"), QStringLiteral("状态")};
        table.values = QList<int>(8, 0);
        table.html = QStringLiteral("<table border=\"1\" cellpadding=\"2\"><tr>");
        for (const QString &heading : std::as_const(table.headings))
            table.html += QStringLiteral("<th>%1</th>").arg(heading);
        table.html += QStringLiteral("</tr>");
        for (int year = 2026; year < 2026 + years; ++year) {
            for (int month = 1; month <= 12; ++month) {
                table.html += QStringLiteral("<tr>");
                if (month == 1)
                    table.html += table.cell(0, QStringLiteral("%1年").arg(year), 12);
                table.html += table.cell(1, QStringLiteral("%1月").arg(month))
                              + table.cell(2, QStringLiteral("1,%1.50").arg(100 + month))
                              + table.cell(3, QStringLiteral("1,000.00"))
                              + table.cell(4, QStringLiteral("%1.50").arg(100 + month))
                              + table.cell(5, QStringLiteral("0.75%"))
                              + table.cell(6, QStringLiteral("%1-%2-15").arg(year).arg(month, 2, 10, QChar(u'0')))
                              + table.cell(7, year < 2027 ? QStringLiteral("已还") : QStringLiteral("待还"))
                              + QStringLiteral("</tr>");
            }
        }
        table.html += QStringLiteral("</table>");
        return table;
    }

    // Instalment plans of 3, 6 and 12 periods in turn, the plan's column
    // merged over its periods: `plans` plans of 8 columns under a head.
    static MergedTable planTable(int plans)
    {
        MergedTable table;
        table.headings = QStringList{QStringLiteral("方案"), QStringLiteral("期数"), QStringLiteral("应还"),
                                     QStringLiteral("本金"), QStringLiteral("手续费"), QStringLiteral("还款日"),
                                     QStringLiteral("状态"), QStringLiteral("备注")};
        table.values = QList<int>(8, 0);
        table.html = QStringLiteral("<table border=\"1\"><tr>");
        for (const QString &heading : std::as_const(table.headings))
            table.html += QStringLiteral("<th>%1</th>").arg(heading);
        table.html += QStringLiteral("</tr>");
        for (int plan = 1; plan <= plans; ++plan) {
            const int periods = plan % 3 == 1 ? 3 : plan % 3 == 2 ? 6 : 12;
            for (int period = 1; period <= periods; ++period) {
                table.html += QStringLiteral("<tr>");
                if (period == 1)
                    table.html += table.cell(0, QStringLiteral("方案%1（%2期）").arg(plan).arg(periods), periods);
                table.html += table.cell(1, QStringLiteral("%1/%2").arg(period).arg(periods))
                              + table.cell(2, QStringLiteral("¥%1.00").arg(plan * 100 + period))
                              + table.cell(3, QStringLiteral("本金%1").arg(plan))
                              + table.cell(4, QStringLiteral("%1.20").arg(period))
                              + table.cell(5, QStringLiteral("第%1月15日").arg(period))
                              + table.cell(6, QStringLiteral("待还"))
                              + table.cell(7, QStringLiteral("无")) + QStringLiteral("</tr>");
            }
        }
        table.html += QStringLiteral("</table>");
        return table;
    }

    // A head of two rows (期数 over both, 应还 and 费用 over two each) over
    // `rows` periods of 8 columns.
    static MergedTable twoRowHead(int rows)
    {
        MergedTable table;
        table.headings = QStringList{QStringLiteral("期数"), QStringLiteral("本金"), QStringLiteral("利息"),
                                     QStringLiteral("手续费"), QStringLiteral("服务费"), QStringLiteral("还款日"),
                                     QStringLiteral("状态"), QStringLiteral("备注")};
        table.values = QList<int>(8, 0);
        table.html = QStringLiteral("<table border=\"1\"><tr><th rowspan=\"2\">期数</th><th colspan=\"2\">应还</th>"
                                    "<th colspan=\"2\">费用</th><th rowspan=\"2\">还款日</th><th rowspan=\"2\">状态</th>"
                                    "<th rowspan=\"2\">备注</th></tr><tr><th>本金</th><th>利息</th><th>手续费</th>"
                                    "<th>服务费</th></tr>");
        for (int row = 1; row <= rows; ++row)
            table.html += QStringLiteral("<tr>") + table.cell(0, QStringLiteral("第%1期").arg(row))
                          + table.cell(1, QStringLiteral("1,000.00")) + table.cell(2, QStringLiteral("%1.50").arg(row))
                          + table.cell(3, QStringLiteral("%1.10").arg(row % 97)) + table.cell(4, QStringLiteral("¥%1").arg(row % 89))
                          + table.cell(5, QStringLiteral("第%1月").arg(row)) + table.cell(6, QStringLiteral("待还"))
                          + table.cell(7, QStringLiteral("无")) + QStringLiteral("</tr>");
        table.html += QStringLiteral("</table>");
        return table;
    }

    // Two columns merged over seven rows each, three rows out of step, so
    // that a span is open between every two rows (wherever the table is
    // cut, a span crosses the cut), beside six columns, `rows` rows.
    static MergedTable staggeredSpans(int rows)
    {
        MergedTable table;
        table.headings = QStringList{QStringLiteral("批次"), QStringLiteral("账期"), QStringLiteral("期数"),
                                     QStringLiteral("应还"), QStringLiteral("本金"), QStringLiteral("利息"),
                                     QStringLiteral("状态"), QStringLiteral("备注")};
        table.values = QList<int>(8, 0);
        table.html = QStringLiteral("<table border=\"1\"><tr>");
        for (const QString &heading : std::as_const(table.headings))
            table.html += QStringLiteral("<th>%1</th>").arg(heading);
        table.html += QStringLiteral("</tr>");
        for (int row = 0; row < rows; ++row) {
            table.html += QStringLiteral("<tr>");
            if (row % 7 == 0)
                table.html += table.cell(0, QStringLiteral("批次%1").arg(row / 7 + 1), std::min(7, rows - row));
            if (row == 0)
                table.html += table.cell(1, QStringLiteral("账期0"), 3);
            else if (row % 7 == 3)
                table.html += table.cell(1, QStringLiteral("账期%1").arg(row / 7 + 1), std::min(7, rows - row));
            table.html += table.cell(2, QStringLiteral("第%1期").arg(row + 1))
                          + table.cell(3, QStringLiteral("1,%1.00").arg(100 + row % 900))
                          + table.cell(4, QStringLiteral("1,000.00")) + table.cell(5, QStringLiteral("%1.00").arg(100 + row % 900))
                          + table.cell(6, QStringLiteral("待还")) + table.cell(7, QStringLiteral("无")) + QStringLiteral("</tr>");
        }
        table.html += QStringLiteral("</table>");
        return table;
    }

    // What is wrong with a table of merged cells as the view shows it: each
    // value where its heading is across the view, every value once, and
    // every heading as often as every other (a head repeated whole); the
    // tables it is fed in are several.
    static QString wrongUnderHeadings(QTextBrowser *view, const MergedTable &merged)
    {
        const QList<QTextTable *> shown = tables(view);
        if (shown.size() < 2)
            return QStringLiteral("%1 tables: the table went in one").arg(shown.size());
        QHash<QString, qreal> headingAt;
        QHash<QString, int> headingsShown;
        QList<int> values(merged.values.size(), 0);
        for (QTextTable *table : shown) {
            // Where the text of each column starts across the view: the
            // layout puts every cell of a column there, so it is read once
            // a column (a read a cell would hold the window itself).
            QList<qreal> columnStarts(table->columns(), -1);
            for (int row = 0; row < table->rows(); ++row) {
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() != row || cell.column() != column)
                        continue;
                    // A cell here holds one block: its first block's text
                    // is the cell's.
                    const QString text = view->document()->findBlock(cell.firstPosition()).text();
                    if (columnStarts.at(column) < 0)
                        columnStarts[column] = startOf(view, cell);
                    const qreal x = columnStarts.at(column);
                    if (merged.headings.contains(text)) {
                        if (!headingAt.contains(text))
                            headingAt.insert(text, x);
                        else if (std::abs(headingAt.value(text) - x) > 0.5)
                            return QStringLiteral("the heading %1 again at %2, first at %3")
                                .arg(text)
                                .arg(x)
                                .arg(headingAt.value(text));
                        ++headingsShown[text];
                        continue;
                    }
                    if (text.isEmpty())
                        continue;
                    const int belongs = merged.columnOf.value(text, -1);
                    if (belongs < 0)
                        continue;
                    const QString heading = merged.headings.at(belongs);
                    if (!headingAt.contains(heading))
                        return QStringLiteral("%1 before its heading %2").arg(text, heading);
                    if (std::abs(headingAt.value(heading) - x) > 0.5) {
                        QString under;
                        for (auto at = headingAt.cbegin(); at != headingAt.cend(); ++at) {
                            if (std::abs(at.value() - x) <= 0.5)
                                under = at.key();
                        }
                        return QStringLiteral("%1 (row %2 of table %3) under %4, not under %5")
                            .arg(text)
                            .arg(row)
                            .arg(shown.indexOf(table))
                            .arg(under.isEmpty() ? QStringLiteral("no heading") : under, heading);
                    }
                    ++values[belongs];
                }
            }
        }
        if (values != merged.values) {
            QStringList counts;
            for (qsizetype column = 0; column < values.size(); ++column)
                counts << QStringLiteral("%1 %2/%3").arg(merged.headings.at(column)).arg(values.at(column)).arg(merged.values.at(column));
            return QStringLiteral("values shown of each column: %1").arg(counts.join(u", "));
        }
        for (const QString &heading : merged.headings) {
            if (headingsShown.value(heading) != headingsShown.value(merged.headings.first()))
                return QStringLiteral("%1 shown %2 times, %3 %4 times")
                    .arg(heading)
                    .arg(headingsShown.value(heading))
                    .arg(merged.headings.first())
                    .arg(headingsShown.value(merged.headings.first()));
        }
        return {};
    }

    // The same HTML as Qt's own rich text reads it, laid out as wide as the
    // view's text: what the rebuild keeps is checked beside it.
    static std::unique_ptr<QTextDocument> ownReading(QTextBrowser *view, const QString &html)
    {
        auto document = std::make_unique<QTextDocument>();
        document->setDefaultFont(view->document()->defaultFont());
        document->setTextWidth(view->document()->textWidth());
        document->setHtml(html);
        document->documentLayout()->documentSize();
        return document;
    }

    // The marks of the list items of a document outside tables, as a
    // reader reads them: a number or letter ("3.", "c.", "iv.") written by
    // the layout or in the item's text (a list whose own marks are none),
    // or the kind of bullet.
    static QStringList marksAsRead(QTextDocument *document)
    {
        QStringList marks;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextList *list = block.textList();
            if (!list || QTextCursor(block).currentTable() || list->itemNumber(block) < 0)
                continue;
            switch (list->format().style()) {
            case QTextListFormat::ListDisc:
                marks << QStringLiteral("disc");
                break;
            case QTextListFormat::ListCircle:
                marks << QStringLiteral("circle");
                break;
            case QTextListFormat::ListSquare:
                marks << QStringLiteral("square");
                break;
            case QTextListFormat::ListStyleUndefined:
                marks << block.text().section(u' ', 0, 0);
                break;
            default:
                marks << list->itemText(block);
                break;
            }
        }
        return marks;
    }

    // What is wrong with the marks a reader reads against `expected`.
    static QString wrongMarks(QTextDocument *document, const QStringList &expected, const QString &whose)
    {
        const QStringList read = marksAsRead(document);
        return read == expected ? QString() : QStringLiteral("%1 marks: %2").arg(whose, read.join(u' '));
    }

    // The lines of a document outside tables as laid out, a reader's lines:
    // blank ones left out.
    static QStringList linesAsRead(QTextDocument *document)
    {
        QStringList lines;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (QTextCursor(block).currentTable())
                continue;
            QTextLayout *layout = block.layout();
            for (int at = 0; layout && at < layout->lineCount(); ++at) {
                const QTextLine line = layout->lineAt(at);
                const QString text = block.text()
                                         .mid(line.textStart(), line.textLength())
                                         .remove(QChar(QChar::LineSeparator))
                                         .remove(QChar(0x200B))
                                         .trimmed();
                if (!text.isEmpty())
                    lines << text;
            }
        }
        return lines;
    }

    // The format of the first fragment whose text is `text`, or an invalid
    // one.
    static QTextCharFormat formatOf(QTextDocument *document, const QString &text)
    {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().text() == text)
                    return it.fragment().charFormat();
            }
        }
        return {};
    }

    // A colour as it shows on the view's white.
    static QColor onWhite(const QColor &colour)
    {
        const auto over = [&colour](int part) { return (part * colour.alpha() + 255 * (255 - colour.alpha())) / 255; };
        return QColor(over(colour.red()), over(colour.green()), over(colour.blue()));
    }

    // What a reader sees of a run: its colour and background on white, and
    // whether it is in italics, struck out, underlined or overlined.
    static QString runAsRead(const QTextCharFormat &format)
    {
        if (!format.isValid())
            return QStringLiteral("not shown");
        const QColor colour = onWhite(format.foreground().color());
        const bool background = format.hasProperty(QTextFormat::BackgroundBrush)
                                && format.background().style() != Qt::NoBrush;
        return QStringLiteral("colour %1 background %2%3%4%5%6")
            .arg(colour.name(), background ? onWhite(format.background().color()).name() : QStringLiteral("none"))
            .arg(format.fontItalic() ? QStringLiteral(" italic") : QString())
            .arg(format.fontStrikeOut() ? QStringLiteral(" struck out") : QString())
            .arg(format.fontUnderline() ? QStringLiteral(" underlined") : QString())
            .arg(format.fontOverline() ? QStringLiteral(" overlined") : QString());
    }

    // The same to the eye: colours a step or two apart in each part (an
    // alpha read as 165 or 166 of 255), the rest alike.
    static bool looksAlike(const QTextCharFormat &one, const QTextCharFormat &other)
    {
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
                   && std::abs(a.blue() - b.blue()) <= 2;
        };
        const auto background = [](const QTextCharFormat &format) {
            return format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush
                       ? onWhite(format.background().color())
                       : QColor();
        };
        const QColor oneBackground = background(one);
        const QColor otherBackground = background(other);
        return one.isValid() && other.isValid() && near(onWhite(one.foreground().color()), onWhite(other.foreground().color()))
               && oneBackground.isValid() == otherBackground.isValid()
               && (!oneBackground.isValid() || near(oneBackground, otherBackground))
               && one.fontItalic() == other.fontItalic() && one.fontStrikeOut() == other.fontStrikeOut()
               && one.fontUnderline() == other.fontUnderline() && one.fontOverline() == other.fontOverline();
    }

    // What is wrong with the runs `texts` as the view shows them, beside
    // Qt's own reading of the same HTML.
    static QString wrongRuns(QTextBrowser *view, const QString &html, const QStringList &texts)
    {
        const std::unique_ptr<QTextDocument> own = ownReading(view, html);
        for (const QString &text : texts) {
            const QTextCharFormat shown = formatOf(view->document(), text);
            const QTextCharFormat written = formatOf(own.get(), text);
            if (!looksAlike(shown, written))
                return QStringLiteral("%1 shows %2, written %3").arg(text, runAsRead(shown), runAsRead(written));
        }
        return {};
    }

    // HTML of lists, preformatted text, definitions, sections and styled
    // runs as web editors write them, which the rebuild keeps as Qt's own
    // rich text reads them (or, where it reads them otherwise than a
    // browser, as a browser shows them).
    static void addEditorRows(QList<StructuredHtml> &list)
    {
        using namespace Qt::StringLiterals;

        const QString marked = u"<p>逾期处理见(b)</p><ol type=\"a\"><li>宽限期</li><li>罚息</li><li>征信</li></ol>"
                               "<ol type=\"I\"><li>总则</li><li>细则</li></ol>"
                               "<ol style=\"list-style-type: lower-roman\"><li>甲</li><li>乙</li><li>丙</li></ol>"
                               "<ul style=\"list-style-type: square\"><li>方</li><li>块</li></ul>"
                               "<ol type=\"A\"><li>一</li><li>二</li></ol>"
                               "<ol style=\"list-style-type:upper-roman\"><li>上</li><li>下</li></ol>"
                               "<ul type=\"circle\"><li>圆</li></ul>"_s;
        list.append({u"list marks as the editor wrote them"_s, marked, [marked](QTextBrowser *view) {
                         const QStringList expected{u"a."_s, u"b."_s, u"c."_s, u"I."_s, u"II."_s, u"i."_s,
                                                    u"ii."_s, u"iii."_s, u"square"_s, u"square"_s, u"A."_s,
                                                    u"B."_s, u"I."_s, u"II."_s, u"circle"_s};
                         if (const QString wrong = wrongMarks(ownReading(view, marked).get(), expected, u"Qt's own"_s);
                             !wrong.isEmpty())
                             return wrong;
                         return wrongMarks(view->document(), expected, u"shown"_s);
                     }});

        // A list that starts elsewhere than at 1, which this Qt reads as
        // starting at 1: its numbers are written.
        list.append({u"lists that start elsewhere than at 1"_s,
                     u"<ol start=\"6\"><li>第六条</li><li>第七条</li><li>第八条</li></ol>"
                     "<ol type=\"a\" start=\"3\"><li>丙</li><li>丁</li></ol>"
                     "<ol type=\"i\" start=\"4\"><li>四</li><li>五</li></ol>"_s,
                     [](QTextBrowser *view) {
                         return wrongMarks(view->document(),
                                           {u"6."_s, u"7."_s, u"8."_s, u"c."_s, u"d."_s, u"iv."_s, u"v."_s}, u"shown"_s);
                     }});

        // Long lists of letters, and one from 6, fed in several pieces.
        QString letters = u"<ol type=\"a\">"_s;
        QStringList letterMarks;
        for (int item = 1; item <= 30; ++item) {
            letters += u"<li>"_s + words(u"第%1项"_s.arg(item), 600) + u"</li>"_s;
            letterMarks << (item <= 26 ? QString(QChar(char16_t(u'a' + item - 1))) : u"a"_s + QChar(char16_t(u'a' + item - 27)))
                               + u'.';
        }
        letters += u"</ol><ol start=\"6\">"_s;
        for (int item = 6; item <= 45; ++item) {
            letters += u"<li>"_s + words(u"第%1条"_s.arg(item), 600) + u"</li>"_s;
            letterMarks << u"%1."_s.arg(item);
        }
        letters += u"</ol>"_s;
        list.append({u"thirty lettered rules and forty from 6"_s, letters,
                     [letterMarks](QTextBrowser *view) { return wrongMarks(view->document(), letterMarks, u"shown"_s); }});

        // Preformatted text keeps its lines (a table written with blanks),
        // as Qt's own reading does: short, and long enough to be fed in
        // several pieces.
        const QString table = u"<p>还款计划</p><pre>期数 金额\n3    100.00\n6    200.00\n</pre><p>以上</p>"_s;
        QString longTable = u"<pre>"_s;
        for (int row = 1; row <= 1200; ++row)
            longTable += u"第%1期    %2.00\n"_s.arg(row).arg(100 + row);
        longTable += u"</pre><p>以上</p>"_s;
        const QList<std::pair<QString, QString>> preformatted{{u"a table written in a pre"_s, table},
                                                              {u"1,200 lines written in a pre"_s, longTable}};
        for (const std::pair<QString, QString> &row : preformatted) {
            const QString html = row.second;
            list.append({row.first, html, [html](QTextBrowser *view) {
                             const QStringList own = linesAsRead(ownReading(view, html).get());
                             const QStringList shown = linesAsRead(view->document());
                             if (shown == own)
                                 return QString();
                             for (qsizetype at = 0; at < std::min(own.size(), shown.size()); ++at) {
                                 if (own.at(at) != shown.at(at))
                                     return u"line %1 shows %2, written %3"_s.arg(at).arg(shown.at(at), own.at(at));
                             }
                             return u"%1 lines shown, %2 written"_s.arg(shown.size()).arg(own.size());
                         }});
        }

        // A line of a pre longer than the view wraps in it, as the text of
        // a phone's page does (Qt's own keeps it on one line past the edge).
        const QString wide = u"<pre>"_s + QStringList(40, u"一二三四五"_s).join(u' ') + u"\n末行</pre>"_s;
        list.append({u"a pre line longer than the view"_s, wide, [](QTextBrowser *view) {
                         const QStringList lines = linesAsRead(view->document());
                         if (lines.size() < 3 || lines.last() != u"末行"_s)
                             return u"lines: %1"_s.arg(lines.join(u" / ").left(200));
                         if (view->document()->size().width() > view->viewport()->width())
                             return u"the text is %1 wide in a view of %2"_s.arg(view->document()->size().width())
                                 .arg(view->viewport()->width());
                         return QString();
                     }});

        // Definitions, sections, an address and a figure start their lines
        // where a browser does (this Qt runs the sections together); a
        // definition's indent and an address's italics as Qt's own.
        const QString blocks = u"<dl><dt>年费</dt><dd>免收</dd><dt>手续费</dt><dd>每期0.6%</dd></dl>"
                               "<section>第一节</section><article>正文</article><header>页眉</header>"
                               "<footer>页脚</footer><address>客服地址</address>"
                               "<figure>示意图<figcaption>图1</figcaption></figure>"_s;
        list.append({u"definitions and sections on lines of their own"_s, blocks, [blocks](QTextBrowser *view) {
                         const QStringList expected{u"年费"_s, u"免收"_s, u"手续费"_s, u"每期0.6%"_s, u"第一节"_s,
                                                    u"正文"_s, u"页眉"_s, u"页脚"_s, u"客服地址"_s, u"示意图"_s,
                                                    u"图1"_s};
                         const QStringList shown = linesAsRead(view->document());
                         if (shown != expected)
                             return u"lines: %1"_s.arg(shown.join(u" / "));
                         const std::unique_ptr<QTextDocument> own = ownReading(view, blocks);
                         const auto startOfText = [](QTextDocument *document, const QString &text) {
                             for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                                 if (block.text() == text)
                                     return document->documentLayout()->blockBoundingRect(block).x()
                                            + block.blockFormat().leftMargin();
                             }
                             return qreal(-1);
                         };
                         if (std::abs(startOfText(view->document(), u"免收"_s) - startOfText(own.get(), u"免收"_s)) > 0.5)
                             return u"a definition starts at %1, in Qt's own at %2"_s
                                 .arg(startOfText(view->document(), u"免收"_s))
                                 .arg(startOfText(own.get(), u"免收"_s));
                         return wrongRuns(view, blocks, {u"客服地址"_s});
                     }});

        // The colours, backgrounds, italics and lines of runs as editors
        // write them: as Qt's own reading shows them (a colour seen through
        // as it shows on the white page).
        const QString runs =
            u"<p><span style=\"color: rgb(255, 102, 0)\">限时优惠</span>"
            "<span style=\"color: rgba(0, 0, 0, 0.65)\">说明文字</span>"
            "<span style=\"color: hsl(210, 100%, 40%)\">活动规则</span>"
            "<span style=\"color: hsla(0, 100%, 50%, 0.5)\">浅红提示</span>"
            "<span style=\"background-color: #fff3cd\">重点内容</span>"
            "<span style=\"background-color: rgb(255, 255, 0)\">黄色底纹</span>"
            "<span style=\"font-style: italic\">斜体备注</span>"
            "<span style=\"text-decoration: line-through\">原手续费¥100</span>"
            "<span style=\"text-decoration: underline\">现手续费¥50</span>"
            "<span style=\"text-decoration: underline line-through\">双线</span>"
            "<i>斜<span style=\"font-style: normal\">正体</span></i>"
            "<u>下划<span style=\"text-decoration: none\">无线</span></u></p>"_s;
        list.append({u"colours, backgrounds, italics and lines of runs"_s, runs, [runs](QTextBrowser *view) {
                         return wrongRuns(view, runs,
                                          {u"限时优惠"_s, u"说明文字"_s, u"活动规则"_s, u"浅红提示"_s, u"重点内容"_s,
                                           u"黄色底纹"_s, u"斜体备注"_s, u"原手续费¥100"_s, u"现手续费¥50"_s,
                                           u"双线"_s, u"正体"_s, u"无线"_s});
                     }});

        // A table inside a cell keeps its caption, above it, as in Qt's own.
        const QString caption = u"<table border=\"1\"><tr><td>分期方案<table border=\"1\"><caption>费率表</caption>"
                                "<tr><td>3期</td><td>0.5%</td></tr></table></td></tr></table>"_s;
        list.append({u"a table inside a cell with its caption"_s, caption, [](QTextBrowser *view) {
                         QAbstractTextDocumentLayout *layout = view->document()->documentLayout();
                         qreal captionAt = -1;
                         qreal rowAt = -1;
                         for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                             if (block.text() == u"费率表"_s)
                                 captionAt = layout->blockBoundingRect(block).y();
                             if (block.text() == u"3期"_s)
                                 rowAt = layout->blockBoundingRect(block).y();
                         }
                         if (captionAt < 0)
                             return u"no caption: %1"_s.arg(view->toPlainText());
                         return captionAt < rowAt ? QString() : u"the caption at %1, its table's row at %2"_s.arg(captionAt).arg(rowAt);
                     }});
    }

    static QList<StructuredHtml> build()
    {
        using namespace Qt::StringLiterals;
        QList<StructuredHtml> list;

        // Five steps after about 1,900 characters, as the merchant reads
        // them: 1 to 5.
        QString steps = u"<p>"_s + words(u"开通流程"_s, 1900) + u"</p><ol>"_s;
        for (int step = 1; step <= 5; ++step)
            steps += u"<li>"_s + words(u"步骤%1"_s.arg(step), 120) + u"</li>"_s;
        list.append({u"five steps after 1,900 characters"_s, steps + u"</ol>"_s, [](QTextBrowser *view) {
                         return wrongNumbers(view, {u"1."_s, u"2."_s, u"3."_s, u"4."_s, u"5."_s});
                     }});

        // Forty rules, long enough to be fed in several pieces.
        QString rules = u"<ol>"_s;
        QStringList forty;
        for (int rule = 1; rule <= 40; ++rule) {
            rules += u"<li>"_s + words(u"第%1条"_s.arg(rule), 600) + u"</li>"_s;
            forty << u"%1."_s.arg(rule);
        }
        list.append({u"forty rules of 600 characters"_s, rules + u"</ol>"_s,
                     [forty](QTextBrowser *view) { return wrongNumbers(view, forty); }});

        // A rule of several paragraphs, cut inside: its later paragraphs
        // have no number and start where its text does.
        QString long_ = u"<ol>"_s;
        for (int rule = 1; rule <= 6; ++rule) {
            long_ += u"<li>"_s;
            for (int paragraph = 0; paragraph < (rule == 3 ? 5 : 1); ++paragraph)
                long_ += u"<p>"_s + words(u"第%1条第%2段"_s.arg(rule).arg(paragraph + 1), 3000) + u"</p>"_s;
            long_ += u"</li>"_s;
        }
        list.append({u"a rule of five paragraphs of 3,000 characters"_s, long_ + u"</ol>"_s, [](QTextBrowser *view) {
                         if (const QString wrong = wrongNumbers(view, {u"1."_s, u"2."_s, u"3."_s, u"4."_s, u"5."_s, u"6."_s});
                             !wrong.isEmpty())
                             return wrong;
                         QAbstractTextDocumentLayout *layout = view->document()->documentLayout();
                         qreal itemStart = -1;
                         int paragraphs = 0;
                         for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                             if (block.text().startsWith(u"第3条第1段"_s))
                                 itemStart = layout->blockBoundingRect(block).x();
                             if (!block.text().startsWith(u"第3条第"_s) || block.text().startsWith(u"第3条第1段"_s))
                                 continue;
                             ++paragraphs;
                             if (std::abs(layout->blockBoundingRect(block).x() - itemStart) > 0.5)
                                 return u"%1 starts at %2, the rule's text at %3"_s.arg(block.text().left(6))
                                     .arg(layout->blockBoundingRect(block).x())
                                     .arg(itemStart);
                         }
                         return paragraphs == 4 ? QString() : u"%1 later paragraphs of the rule"_s.arg(paragraphs);
                     }});

        // A list inside a rule, cut inside: both keep their numbers.
        QString nested = u"<ol>"_s;
        QStringList nestedNumbers;
        for (int rule = 1; rule <= 4; ++rule) {
            nested += u"<li>"_s + words(u"第%1条"_s.arg(rule), 200);
            nestedNumbers << u"%1."_s.arg(rule);
            if (rule == 2) {
                nested += u"<ol>"_s;
                for (int item = 1; item <= 30; ++item) {
                    nested += u"<li>"_s + words(u"细则%1"_s.arg(item), 400) + u"</li>"_s;
                    nestedNumbers << u"%1."_s.arg(item);
                }
                nested += u"</ol>"_s;
            }
            nested += u"</li>"_s;
        }
        list.append({u"thirty rules inside the second of four"_s, nested + u"</ol>"_s,
                     [nestedNumbers](QTextBrowser *view) { return wrongNumbers(view, nestedNumbers); }});

        // A rate table as long as one grid holds, and a longer one.
        list.append({u"a rate table of 200 rows and 8 columns"_s, u"<p>还款计划</p>"_s + rateTable(200),
                     [](QTextBrowser *view) { return wrongRateTable(view, 200, true); }});
        list.append({u"a rate table of 600 rows and 8 columns"_s, u"<p>还款计划</p>"_s + rateTable(600),
                     [](QTextBrowser *view) { return wrongRateTable(view, 600, false); }});

        // Merged cells keep every value under its heading, however the
        // table is cut into the tables it is fed in: a year merged over its
        // months, plans merged over their periods, a head of two rows over
        // 800 rows (every further grid starts with both), and spans open
        // across every place the table could be cut.
        const QList<std::pair<QString, MergedTable>> merged{
            {u"a year column merged over 121 rows of 8 columns"_s, yearTable(10)},
            {u"a plan column merged over 3, 6 and 12 periods"_s, planTable(21)},
            {u"a head of two rows over 800 rows"_s, twoRowHead(800)},
            {u"spans crossing every joint"_s, staggeredSpans(200)}};
        for (const std::pair<QString, MergedTable> &row : merged) {
            const MergedTable table = row.second;
            list.append({row.first, u"<p>还款计划</p>"_s + table.html,
                         [table](QTextBrowser *view) { return wrongUnderHeadings(view, table); }});
        }

        // Tables inside cells: as large as keep their grid, and larger,
        // shown as their content with the cells set apart.
        list.append({u"tables of 10 by 10 inside cells"_s, tableInCells(12, 3, HtmlTextView::kMaxInnerRows),
                     [](QTextBrowser *view) { return wrongTablesInCells(view, HtmlTextView::kMaxInnerRows); }});
        list.append({u"a table of 11 by 11 inside a cell"_s, tableInCells(2, 2, HtmlTextView::kMaxInnerRows + 1),
                     [](QTextBrowser *view) {
                         const QString text = view->toPlainText();
                         if (text.contains(u"3 100.00"_s) || !text.contains(u"3 | 100.00 | 2"_s))
                             return u"the cells of a row read: %1"_s.arg(text.section(u"\n3"_s, 1, 1).left(40));
                         return QString();
                     }});

        // A paragraph of 10,000 characters after 7,000 more.
        const QString paragraph = words(u"公告正文"_s, 10000);
        list.append({u"a paragraph of 10,000 characters"_s,
                     u"<p>"_s + words(u"前言"_s, 7000) + u"</p><p>"_s + paragraph + u"</p><p>以上</p>"_s,
                     [paragraph](QTextBrowser *view) {
                         for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                             if (block.text().startsWith(u"公告正文"_s))
                                 return block.text() == paragraph ? QString()
                                                                  : u"a block of %1 characters"_s.arg(block.text().size());
                         }
                         return u"no paragraph"_s;
                     }});
        addEditorRows(list);
        return list;
    }
};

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
#include <QTextTable>

#include <cmath>
#include <functional>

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
        return list;
    }
};

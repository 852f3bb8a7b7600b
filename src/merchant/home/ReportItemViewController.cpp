/*
 * Lists one period's statistic types and edits where they sit in the shared ReportPages.
 * viewDidLoad builds one record per type, marking those the pages already hold.
 * cellForRowAtIndexPath makes a ReportCell for each row and keeps a guarded pointer to it. A tick
 * comes back to reportCellDidSelected, which asks the pages for a slot or to free one, updates the
 * record, then pushes every record to its cell again. The pages object is not owned here and must
 * outlive this list.
 */
#include "merchant/home/ReportItemViewController.h"

#include "merchant/home/ReportCell.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"

#include <QHBoxLayout>
#include <QLabel>

ReportItemViewController::ReportItemViewController(int startIndex, int endCount, ReportPages *pages, QWidget *parent)
    : BaseTableViewController(parent)
    , m_startIndex(startIndex)
    , m_endCount(endCount)
    , m_pages(pages)
{
    // startIndex 2000 gives the name "ReportItemViewController2".
    setObjectName(QStringLiteral("ReportItemViewController%1").arg(startIndex / 1000));
}

void ReportItemViewController::viewDidLoad()
{
    m_dataList.clear();
    // Two blocks of m_endCount types, each computed as startIndex + which × 100 + 1 + i. With
    // startIndex 1000 and endCount 3 this gives 1101–1103, then 1201–1203, and row numbers follow
    // this order.
    for (int which = 1; which <= 2; ++which) {
        for (int i = 0; i < m_endCount; ++i) {
            StatisticsModel row;
            row.setType(m_startIndex + which * 100 + 1 + i);
            // A type the pages already hold starts ticked, with its page and slot.
            if (const auto slot = m_pages->slotOf(*row.type())) {
                row.selected = true;
                row.page = slot->page;
                row.index = slot->index;
            }
            m_dataList.append(row);
        }
    }
    BaseTableViewController::viewDidLoad();
}

QWidget *ReportItemViewController::cellForRowAtIndexPath(int, int row)
{
    auto *cell = new ReportCell;
    cell->setRow(row);
    cell->setModel(m_dataList.at(row));
    // Routing through the controller means a tap updates both the record in m_dataList and the
    // shared pages, not just the cell.
    cell->reportCellDidSelected = [this](ReportCell *tapped, int at, bool isSelected) {
        reportCellDidSelected(tapped, at, isSelected);
    };
    // The list grows to fit the row. An entry becomes null if its cell is destroyed, and
    // refreshCells skips such entries.
    if (m_cells.size() <= row)
        m_cells.resize(row + 1);
    m_cells[row] = cell;
    return cell;
}

QWidget *ReportItemViewController::viewForHeaderInSection(int)
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("ReportTitleCell"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(15, 20, 15, 8);
    auto *what = new QLabel(QStringLiteral("数据项"), header);
    auto *where = new QLabel(QStringLiteral("位置（页-格）"), header);
    FontHelp::applyTextStyle(what, Palette::textLight, Metrics::captionFontSize);
    FontHelp::applyTextStyle(where, Palette::textLight, Metrics::captionFontSize);
    row->addWidget(what, 1);
    row->addWidget(where);
    return header;
}

QList<ReportCell *> ReportItemViewController::cells() const
{
    QList<ReportCell *> list;
    // Entries whose cell was destroyed come back as null.
    for (const QPointer<ReportCell> &cell : m_cells)
        list.append(cell.data());
    return list;
}

void ReportItemViewController::reportCellDidSelected(ReportCell *, int row, bool isSelected)
{
    // A row outside the record list is ignored.
    if (row < 0 || row >= m_dataList.size())
        return;
    StatisticsModel &record = m_dataList[row];
    // Every record built in viewDidLoad has its type set, so the dereference finds a value.
    const qint64 type = *record.type();
    if (isSelected) {
        if (const auto slot = m_pages->place(type)) {
            record.selected = true;
            record.page = slot->page;
            record.index = slot->index;
            refreshCells();
            return;
        }
        // When no slot is free, the record is still unselected, so the refresh clears the tick the
        // tap had already turned on; then the "full" message is shown.
        refreshCells();
        LoadingOverlay::showInfo(fullText());
        return;
    }
    // The record is cleared only if the pages actually freed the type's slot. Otherwise the
    // refresh puts the tick back on.
    if (m_pages->remove(type)) {
        record.selected = false;
        record.page = 0;
        record.index = 0;
    }
    refreshCells();
}

void ReportItemViewController::refreshCells()
{
    // The loop is bounded by both lists, since cells exist only for rows that have been built.
    for (int i = 0; i < m_cells.size() && i < m_dataList.size(); ++i) {
        if (m_cells.at(i))
            m_cells.at(i)->setModel(m_dataList.at(i));
    }
}

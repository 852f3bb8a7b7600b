/*
 * Maps the table callbacks onto the sections a subclass gives through data(), which is called
 * again on each callback. Every row has the height given at construction, each cell is a new
 * MenuRowCell built from its model, and a selection runs that model's block.
 */
#include "controls/MenuTableViewController.h"

#include "controls/MenuRowCell.h"

MenuTableViewController::MenuTableViewController(int rowHeight, QWidget *parent)
    : BaseTableViewController(parent)
    , m_rowHeight(rowHeight)
{
}

// The pointer points into `sections`, so it stays valid only while the caller's copy of the
// sections lives.
const ShowInfoModel *MenuTableViewController::rowAt(const QList<QList<ShowInfoModel>> &sections, int section, int row)
{
    if (section < 0 || section >= sections.size() || row < 0 || row >= sections.at(section).size())
        return nullptr;
    return &sections.at(section).at(row);
}

int MenuTableViewController::numberOfSectionsInTableView()
{
    return int(data().size());
}

int MenuTableViewController::numberOfRowsInSection(int section)
{
    // An out-of-range section reports zero rows.
    const auto sections = data();
    return section >= 0 && section < sections.size() ? int(sections.at(section).size()) : 0;
}

QWidget *MenuTableViewController::cellForRowAtIndexPath(int section, int row)
{
    const auto sections = data();
    const ShowInfoModel *model = rowAt(sections, section, row);
    // The cell is created without a parent; an index out of range gives null.
    return model ? new MenuRowCell(*model) : nullptr;
}

int MenuTableViewController::heightForRowAtIndexPath(int, int)
{
    return m_rowHeight;
}

void MenuTableViewController::didSelectRowAtIndexPath(int section, int row)
{
    const auto sections = data();
    const ShowInfoModel *model = rowAt(sections, section, row);
    // A copy: the block may rebuild the rows it came from.
    const ShowInfoModel::OperationBlock block = model ? model->operationBlock : ShowInfoModel::OperationBlock();
    if (block)
        block();
}

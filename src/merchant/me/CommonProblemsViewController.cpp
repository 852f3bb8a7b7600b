/*
 * Lists a fixed set of questions in one table section; picking a row opens the shared web page.
 */
#include "merchant/me/CommonProblemsViewController.h"

#include "controls/MenuRowCell.h"
#include "controls/ShowInfoModel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "app/WebPage.h"

#include <QLabel>

CommonProblemsViewController::CommonProblemsViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("CommonProblemsViewController"));
}

const QStringList &CommonProblemsViewController::items()
{
    // The list is filled on first use, so every table callback sees the same two questions.
    if (m_items.isEmpty())
        m_items = {QStringLiteral("澄禾是什么?"), QStringLiteral("如何申请贷款?")};
    return m_items;
}

void CommonProblemsViewController::viewDidLoad()
{
    setTitle(QStringLiteral("常见问题"));
    BaseTableViewController::viewDidLoad();
}

int CommonProblemsViewController::numberOfRowsInSection(int section)
{
    // Only section 0 has rows; any other section is empty.
    return section == 0 ? int(items().size()) : 0;
}

QWidget *CommonProblemsViewController::cellForRowAtIndexPath(int section, int row)
{
    // Rows outside the list get no cell.
    if (section != 0 || row < 0 || row >= items().size())
        return nullptr;
    auto *cell = new MenuRowCell(ShowInfoModel::initWithTitle(items().at(row), QString()));
    cell->setObjectName(QStringLiteral("problemCell"));
    FontHelp::applyTextStyle(cell->textLabel(), Palette::textMiddle, Metrics::bodyFontSize);
    return cell;
}

void CommonProblemsViewController::didSelectRowAtIndexPath(int section, int row)
{
    // This guards the same range as the cell builder, so a stale row index opens nothing.
    if (section != 0 || row < 0 || row >= items().size())
        return;
    // Each question opens the shared page under its default title and no source.
    WebPage::open(this, QString(), QString());
}

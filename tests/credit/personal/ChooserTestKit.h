#pragma once

// The personal-data choosers in tests: small lists of their own written to a
// folder, taps on rows as a finger makes them, and the notices the
// choosers post.

#include "credit/personal/SchoolData.h"
#include "support/UiProbe.h"
#include "ui/BaseTableViewController.h"
#include "ui/NotificationCenter.h"
#include "ui/TableView.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace ChooserTestKit {

// Writes one list into the folder.
inline void writeList(const QTemporaryDir &dir, const QString &name, const QByteArray &json)
{
    QFile file(QDir(dir.path()).filePath(name + QStringLiteral(".json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
}

// Small lists: Beijing without cities, Jiangsu with two, a region whose
// cities are not listed, entries without a name here and there.
inline void writeSmallLists(const QTemporaryDir &dir)
{
    writeList(dir, QStringLiteral("school-area"), R"([
        {"name": "北京市"},
        {"name": "江苏省", "sub": [{"name": "南京市"}, {"name": "苏州市"}, {"code": 3}]},
        {"code": 1},
        {"name": "西藏自治区", "sub": []}
    ])");
    writeList(dir, QStringLiteral("city-school"), R"({
        "北京市": [{"name": "清华大学"}, {"name": "北京大学"}, {"name": "中国石油大学（北京）"}, {"code": 9}],
        "南京市": [{"name": "南京大学"}, {"name": "东南大学"}],
        "苏州市": [{"name": "苏州大学"}]
    })");
    writeList(dir, QStringLiteral("school-institute"), R"({
        "北京大学": [{"name": "数学科学学院"}, {"name": "物理学院"}],
        "南京大学": [{"name": "文学院"}]
    })");
}

// Taps a row of a form-like table.
inline bool tapRow(BaseTableViewController *screen, int section, int row)
{
    QWidget *cell = screen->tableView()->cellForRow(section, row);
    if (!cell)
        return false;
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    return true;
}

// Taps the row of a list view that shows the text.
inline bool tapListRow(QListView *view, const QString &text)
{
    auto *model = qobject_cast<QStandardItemModel *>(view->model());
    const QList<QStandardItem *> items = model ? model->findItems(text) : QList<QStandardItem *>();
    if (items.isEmpty())
        return false;
    const QModelIndex index = items.first()->index();
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return true;
}

// The notices posted while it lives.
class Notices
{
public:
    Notices()
        : m_spy(NotificationCenter::defaultCenter(), &NotificationCenter::postedWithInfo)
    {
    }
    int count() const { return int(m_spy.count()); }
    QString name(int i) const { return m_spy.at(i).at(0).toString(); }
    QVariantMap info(int i) const { return m_spy.at(i).at(1).toMap(); }

private:
    QSignalSpy m_spy;
};

} // namespace ChooserTestKit

#pragma once

#include "controls/TabView.h"
#include "merchant/home/ReportPages.h"
#include "ui/ViewController.h"

#include <QJsonArray>
#include <QList>
#include <functional>

class QStackedWidget;
class ReportItemViewController;

// The data options editor ("数据选项"): five period tabs (日 周 月 季 年)
// over their lists. Placements live here until the back button saves every
// slot of the three pages; after a successful save the home tab is told
// (backCompletionBlock) and the editor closes. A failed save keeps it open.
class ReportSettingViewController : public ViewController, public TabViewDelegate
{
    Q_OBJECT
public:
    explicit ReportSettingViewController(QWidget *parent = nullptr);

    QJsonArray settingsArray() const { return m_settingsArray; }
    // The "settings" answer; set before the editor is shown.
    void setSettingsArray(const QJsonArray &settings);
    // Runs after a successful save, before the editor closes.
    void setBackCompletionBlock(std::function<void()> block) { m_backCompletionBlock = std::move(block); }

    ReportPages &pages() { return m_pages; }
    TabView *headerView() const { return m_headerView; }
    QStackedWidget *contentScrollView() const { return m_content; }
    QList<ReportItemViewController *> lists() const { return m_lists; }

    void tabViewDidSelectedButton(TabView *tabView, int index) override;
    // Saves every slot and leaves; with nothing placed it leaves at once.
    void back();

protected:
    void viewDidLoad() override;

private:
    void showList(int index);

    std::function<void()> m_backCompletionBlock;
    QJsonArray m_settingsArray;
    ReportPages m_pages;
    TabView *m_headerView = nullptr;
    QStackedWidget *m_content = nullptr;
    QList<ReportItemViewController *> m_lists;
};

#pragma once

#include "ui/ViewController.h"

class NoInfoView;
class PagedList;
class WidgetRowDelegate;

// One list of the points records: the movements of one kind ("flag" 0 all,
// 1 income, 2 spending), ten a page through the shared paged list, with
// "还没有历史痕迹哦~" while it holds none. It asks for its first page when
// its view is first made.
class ScoreParentController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit ScoreParentController(QWidget *parent = nullptr);

    // The kind of movements asked for.
    virtual qint64 flag() const { return 0; }

    PagedList *list() const { return m_list; }
    NoInfoView *noView() const { return m_noView; }
    // Space above and below the rows (the tab strip lies over the top).
    void setContentInsets(int top, int bottom);

protected:
    void viewDidLoad() override;

private:
    PagedList *m_list = nullptr;
    NoInfoView *m_noView = nullptr;
    WidgetRowDelegate *m_delegate = nullptr;
    int m_insetTop = 0;
    int m_insetBottom = 0;
};

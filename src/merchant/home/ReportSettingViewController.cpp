/*
 * Runs the data options editor: a five-tab strip over a stack of period lists, all editing the one
 * ReportPages held here. setSettingsArray keeps the raw answer and files it into the pages. The
 * lists built in viewDidLoad get a pointer to those pages, so whatever one list places, the others
 * see at once. back turns the pages into a statistics/setStatistics request and closes the editor
 * only after the server accepts it.
 */
#include "merchant/home/ReportSettingViewController.h"

#include "merchant/home/ReportItemViewController.h"
#include "merchant/home/TypeModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"
#include "ui/ViewExtension.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kStripHeight = 50;
}

ReportSettingViewController::ReportSettingViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("ReportSettingViewController"));
    setHidesBottomBarWhenPushed(true);
}

void ReportSettingViewController::setSettingsArray(const QJsonArray &settings)
{
    m_settingsArray = settings;
    m_pages.setupData(settings);
}

void ReportSettingViewController::viewDidLoad()
{
    setTitle(QStringLiteral("数据选项"));
    NoHighlitedButton *item = UIBarButtonItem::initWithImage(
        ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")), QPixmap(), this,
        [this] { back(); });
    item->setObjectName(QStringLiteral("backItem"));
    setLeftBarButtonItem(item);

    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerView = new TabView(this);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_headerView->setFixedHeight(kStripHeight);
    // The delegate first, so the first tab's selection is reported too.
    m_headerView->setOperationDelegate(this);
    m_headerView->setItems({QStringLiteral("日"), QStringLiteral("周"), QStringLiteral("月"), QStringLiteral("季"),
                            QStringLiteral("年")});
    column->addWidget(m_headerView);

    m_content = new QStackedWidget(this);
    m_content->setObjectName(QStringLiteral("contentScrollView"));
    column->addWidget(m_content, 1);
    for (int period = 1; period <= 5; ++period) {
        // Each list gets period * 1000, the period's metric count and the address of m_pages,
        // which it shares with the other four lists; the week tab, for example, gets 2000 and 8.
        auto *list = new ReportItemViewController(period * 1000, TypeModel::metricCount(period), &m_pages);
        m_lists.append(list);
        m_content->addWidget(list);
    }
    // The tab strip reported its first selection before the stack existed, so the first list is
    // shown here.
    showList(0);
}

void ReportSettingViewController::tabViewDidSelectedButton(TabView *, int index)
{
    showList(index);
}

void ReportSettingViewController::showList(int index)
{
    // The null check absorbs selections reported during setItems, before m_content is created;
    // out-of-range indexes are ignored.
    if (!m_content || index < 0 || index >= m_lists.size())
        return;
    // A list builds its rows when it is first shown.
    m_lists.at(index)->loadViewIfNeeded();
    m_content->setCurrentIndex(index);
}

void ReportSettingViewController::back()
{
    NavigationStack *stack = navigationController();
    // With no slot at all there is nothing to save, so the editor closes without a request.
    if (m_pages.isEmpty()) {
        if (stack)
            stack->popViewControllerAnimated(true);
        return;
    }
    QJsonObject params = getParams();
    // The settings list replaces any settings key the common parameters carry. It holds every
    // slot, and empty slots have no type key.
    params.insert(QStringLiteral("settings"), m_pages.settings());
    // The screen is the request's context: no answer reaches it once gone.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, StatisticsModel::kSetStatistics, params,
                                              [this](const JYWResponse &response) {
                                                  // A rejected or failed save stops here, leaving the
                                                  // editor open with its placements intact.
                                                  if (!AnswerCheck::acceptQuietly(response))
                                                      return;
                                                  if (m_backCompletionBlock)
                                                      m_backCompletionBlock();
                                                  // The navigation stack is looked up again rather
                                                  // than reusing the one read before the request.
                                                  if (NavigationStack *nav = navigationController())
                                                      nav->popViewControllerAnimated(true);
                                              });
}

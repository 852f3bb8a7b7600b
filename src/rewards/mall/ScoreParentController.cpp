/*
 * Builds one paged list of points records and feeds it from "points/getPointsRecord". viewDidLoad
 * assembles the list, its row delegate, its row text and its empty view, then installs a request
 * closure that the list calls with a page number and a count. The answer's "recordList" entries
 * become ScoreModel rows handed back through the reply; an unaccepted or unreadable answer fails
 * the reply instead. Insets set before the list exists are kept and applied when it is made.
 */
#include "rewards/mall/ScoreParentController.h"

#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "rewards/mall/ScoreCell.h"
#include "ui/AnswerCheck.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/WidgetRowDelegate.h"

#include <QListView>
#include <QVBoxLayout>

#include <memory>

namespace {
// "还没有历史痕迹哦~"
constexpr int kNoRecordsType = 5;
} // namespace

ScoreParentController::ScoreParentController(QWidget *parent)
    : ViewController(parent)
{
}

void ScoreParentController::setContentInsets(int top, int bottom)
{
    // Stored so viewDidLoad can apply them if the list does not exist yet; once it exists they
    // also pass straight through.
    m_insetTop = top;
    m_insetBottom = bottom;
    if (m_list)
        m_list->setContentInsets(top, bottom);
}

void ScoreParentController::viewDidLoad()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new PagedList(this);
    m_list->setObjectName(QStringLiteral("scoreList"));
    m_list->setPageSize(kCount);
    m_list->setShortPageEndsList(true);
    m_list->setBackgroundColor(Palette::color(Palette::background));
    m_list->setContentInsets(m_insetTop, m_insetBottom);
    // A single ScoreCell serves every row: the closure loads each row's ScoreModel into that one
    // cell.
    m_delegate = new WidgetRowDelegate(new ScoreCell, m_list->listView(), ScoreCell::kRowHeight,
                                       [](QWidget *stamp, const QVariant &row) {
                                           static_cast<ScoreCell *>(stamp)->setScoreModel(row.value<ScoreModel>());
                                       });
    m_list->setItemDelegate(m_delegate);
    // Each row's text is its note followed by ScoreCell::scoreText of its points(), which may be
    // none.
    m_list->model()->setTextFunction([](const QVariant &row) {
        const ScoreModel score = row.value<ScoreModel>();
        return QStringLiteral("%1 %2").arg(score.note, ScoreCell::scoreText(score.points()));
    });
    m_noView = NoInfoView::viewFromXibWithNoDataType(kNoRecordsType);
    m_noView->setObjectName(QStringLiteral("noView"));
    m_list->setEmptyView(m_noView);
    NoInfoView::failedViewOn(m_list);
    layout->addWidget(m_list);
    m_list->show();

    m_list->setRequest([this](int page, int count, PagedList::Reply reply) {
        QJsonObject params = getParams();
        // flag() is virtual, so each subclass's kind goes into every page request, next to the
        // list's own count and page.
        params.insert(QStringLiteral("flag"), flag());
        params.insert(QStringLiteral("count"), count);
        params.insert(QStringLiteral("page"), page);
        JYWNetworkingHelp::executeUrl(
            this, QStringLiteral("points/getPointsRecord"), params,
            [reply](const JYWResponse &response) {
                // An answer that is not accepted fails the page rather than ending the list.
                if (!AnswerCheck::acceptQuietly(response)) {
                    reply.failed();
                    return;
                }
                const auto rows = ListAnswer::records(
                    response.textDictionary(), QLatin1StringView("recordList"),
                    [](const QJsonObject &entry) { return QVariant::fromValue(ScoreModel::scoreWithDictionary(entry)); });
                // rows is none when "recordList" could not be read; that is a failure, not an
                // empty page.
                if (rows)
                    reply.rows(*rows);
                else
                    reply.failed();
            },
            [reply](const JYWResponse &) { reply.failed(); });
    });
    // The first page is asked for as soon as the view is built.
    m_list->beginRefreshing();
}

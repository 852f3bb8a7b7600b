#include "credit/personal/SchoolViewController.h"

#include "controls/NoInfoView.h"
#include "credit/personal/ChineseString.h"
#include "credit/CreditScreens.h"
#include "credit/personal/SchoolData.h"
#include "credit/personal/SectionIndexView.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "ui/ScrollFeel.h"
#include "ui/ViewExtension.h"
#include "util/ArrayExtension.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPromise>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QThreadPool>

#include <memory>

namespace {

constexpr int kSearchBarHeight = 44;
constexpr int kSectionHeaderHeight = 20;
constexpr int kIndexWidth = 20;
constexpr int kHeaderRole = Qt::UserRole + 1;

// Draws a school row or a section letter on its own ground, its text at the
// list's left inset, as the rows of the other lists stand.
class InsetRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant ground = index.data(Qt::BackgroundRole);
        if (ground.canConvert<QBrush>())
            painter->fillRect(option.rect, ground.value<QBrush>());
        const QVariant font = index.data(Qt::FontRole);
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->save();
        painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
        painter->setPen(colour.canConvert<QBrush>() ? colour.value<QBrush>().color() : option.palette.color(QPalette::Text));
        const QRect text = option.rect.adjusted(Metrics::margin, 0, -Metrics::margin, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                            text.width()));
        painter->restore();
    }
};

// The pinyin of the names, worked out on a worker thread.
QFuture<SearchResultHandle::SearchIndex> prepareOffThread(const QStringList &names)
{
    auto promise = std::make_shared<QPromise<SearchResultHandle::SearchIndex>>();
    QFuture<SearchResultHandle::SearchIndex> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, names] {
        promise->addResult(SearchResultHandle::prepare(names));
        promise->finish();
    });
    return future;
}

} // namespace

SchoolViewController::SchoolViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("SchoolViewController"));
}

SchoolViewController::~SchoolViewController()
{
    // The worker keeps its own copy of the names; its answer is dropped.
    m_preparing.disconnect(this);
}

const QList<SchoolModel> &SchoolViewController::schools()
{
    if (m_schoolsBuilt)
        return m_schools;
    m_schoolsBuilt = true;
    const QJsonObject bySchool = SchoolData::resource(QStringLiteral("city-school")).object();
    auto add = [this, &bySchool](const QString &key) {
        for (const QJsonValue &entry : SchoolData::namedEntries(bySchool.value(key).toArray()))
            m_schools.append(SchoolModel::nameWithDict(entry.toObject()));
    };
    for (const QJsonValue &city : SchoolData::namedEntries(m_provinceModel.sub))
        m_citieNames.append(city.toObject().value(QLatin1String("name")).toString());
    if (m_cityModel.name.isEmpty() && m_provinceModel.hasSub) {
        for (const QString &city : std::as_const(m_citieNames))
            add(city);
    } else {
        add(m_provinceModel.hasSub ? m_cityModel.name : m_provinceModel.name);
    }
    return m_schools;
}

void SchoolViewController::viewDidLoad()
{
    setTitle(QStringLiteral("学校"));
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    m_searchBar = new QLineEdit(this);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    m_searchBar->setPlaceholderText(QStringLiteral("请输入院系名或拼音查询"));
    m_searchBar->setClearButtonEnabled(true);
    m_searchBar->setFont(FontHelp::systemFont(Metrics::formFontSize));
    m_searchBar->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: none; border-bottom: 1px solid %2;"
                                              " padding: 0 %3px; }")
                                   .arg(Palette::css(Palette::background), Palette::css(Palette::separator))
                                   .arg(Metrics::margin));
    connect(m_searchBar, &QLineEdit::textChanged, this, &SchoolViewController::textDidChange);
    // The return key reads "done": it only puts the keyboard away.
    connect(m_searchBar, &QLineEdit::returnPressed, m_searchBar, &QWidget::clearFocus);
    connect(m_searchBar, &QLineEdit::editingFinished, this, [this] {
        // With text still there the results stay; an empty field is the
        // plain list already.
        if (m_searchBar->text().isEmpty())
            m_isSearch = false;
    });

    m_model = new QStandardItemModel(this);
    m_tableView = new QListView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setUniformItemSizes(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    // The letter index stands where a scroll bar would; the list scrolls by
    // the wheel, a drag and the index.
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollFeel::setWheelStep(m_tableView);
    m_tableView->setItemDelegate(new InsetRowDelegate(m_tableView));
    m_tableView->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    connect(m_tableView, &QListView::clicked, this, &SchoolViewController::rowTapped);

    m_noMatch = new NoInfoView(this);
    m_noMatch->setObjectName(QStringLiteral("noMatchView"));
    m_noMatch->setIconName(QStringLiteral("noSearchResult"));
    m_noMatch->lbl_Title()->setText(QStringLiteral("没有找到相关的学校~~"));
    m_noMatch->setAction(QStringLiteral("btn_SearchAgain"), QStringLiteral("重新搜索"), [this] {
        m_searchBar->clear();
        m_searchBar->setFocus();
    });
    m_noMatch->hide();

    m_indexView = new SectionIndexView(this);
    connect(m_indexView, &SectionIndexView::sectionTouched, this, &SchoolViewController::scrollToSection);

    QStringList names;
    for (const SchoolModel &school : schools())
        names.append(school.name);
    ChineseString::indexAndSections(names, &m_indexArray, &m_sameTitleArray);
    m_searchIndex = SearchResultHandle::prepareWithoutPinyin(names);
    connect(&m_preparing, &QFutureWatcher<SearchResultHandle::SearchIndex>::finished, this, [this] {
        m_searchIndex = m_preparing.result();
        if (!m_searchBar->text().isEmpty())
            runSearch();
        emit searchReady();
    });
    m_preparing.setFuture(prepareOffThread(names));

    layoutViews();
    reload();
    // Made after the screen may already show: they show by themselves only
    // in a layout.
    m_searchBar->show();
    m_tableView->show();
}

void SchoolViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutViews();
}

void SchoolViewController::layoutViews()
{
    if (!m_searchBar)
        return;
    m_searchBar->setGeometry(0, 0, width(), kSearchBarHeight);
    m_tableView->setGeometry(0, kSearchBarHeight, width(), height() - kSearchBarHeight);
    m_noMatch->setGeometry(m_tableView->geometry());
    const int indexHeight = std::min(m_indexView->sizeHint().height(), height() - kSearchBarHeight);
    m_indexView->setGeometry(width() - kIndexWidth, kSearchBarHeight + (height() - kSearchBarHeight - indexHeight) / 2,
                             kIndexWidth, indexHeight);
}

void SchoolViewController::textDidChange(const QString &text)
{
    if (text.isEmpty()) {
        m_isSearch = false;
        m_resultArray.clear();
        reload();
        return;
    }
    m_isSearch = true;
    runSearch();
}

void SchoolViewController::runSearch()
{
    m_resultArray = SearchResultHandle::search(m_searchBar->text(), m_searchIndex);
    ArrayExtension::filterTheSameElement(m_resultArray);
    reload();
}

void SchoolViewController::reload()
{
    m_model->clear();
    auto addRow = [this](const QString &text) {
        auto *item = new QStandardItem(text);
        item->setSizeHint(QSize(0, Metrics::rowHeight));
        item->setForeground(Palette::color(Palette::textDark));
        m_model->appendRow(item);
    };
    if (m_isSearch) {
        for (const QString &name : std::as_const(m_resultArray))
            addRow(name);
        m_indexView->setTitles({});
    } else {
        for (qsizetype section = 0; section < m_sameTitleArray.size(); ++section) {
            auto *header = new QStandardItem(m_indexArray.value(section));
            header->setData(true, kHeaderRole);
            header->setSizeHint(QSize(0, kSectionHeaderHeight));
            header->setBackground(Palette::color(Palette::background));
            header->setForeground(Palette::color(Palette::textLight));
            header->setFont(FontHelp::systemFont(Metrics::captionFontSize));
            header->setSelectable(false);
            m_model->appendRow(header);
            for (const QString &name : m_sameTitleArray.at(section))
                addRow(name);
        }
        m_indexView->setTitles(m_indexArray);
    }
    m_indexView->setVisible(!m_isSearch && !m_indexArray.isEmpty());
    // A search without a match says so, never a blank list.
    m_noMatch->setVisible(m_isSearch && m_resultArray.isEmpty());
    m_noMatch->raise();
    layoutViews();
}

NoInfoView *SchoolViewController::noMatchView() const
{
    return m_noMatch && !m_noMatch->isHidden() ? m_noMatch : nullptr;
}

QStringList SchoolViewController::shownRows() const
{
    QStringList rows;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (!m_model->item(i)->data(kHeaderRole).toBool())
            rows.append(m_model->item(i)->text());
    }
    return rows;
}

QStringList SchoolViewController::shownSectionTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->item(i)->data(kHeaderRole).toBool())
            titles.append(m_model->item(i)->text());
    }
    return titles;
}

void SchoolViewController::scrollToSection(int section)
{
    int seen = -1;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->item(i)->data(kHeaderRole).toBool() && ++seen == section) {
            m_tableView->scrollTo(m_model->index(i, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void SchoolViewController::rowTapped(const QModelIndex &index)
{
    if (!index.isValid() || index.data(kHeaderRole).toBool())
        return;
    NotificationCenter::post(CreditScreens::kSchoolNotification,
                             QVariantMap{{CreditScreens::kSchoolNameKey, index.data(Qt::DisplayRole).toString()}});
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}

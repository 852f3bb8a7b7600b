#pragma once

#include "credit/personal/CityModel.h"
#include "credit/personal/ProvinceModel.h"
#include "credit/personal/SchoolModel.h"
#include "credit/personal/SearchResultHandle.h"
#include "ui/ViewController.h"

#include <QFutureWatcher>
#include <QList>
#include <QStringList>

class NoInfoView;
class QLineEdit;
class QListView;
class QStandardItemModel;
class SectionIndexView;

// "学校": the schools of the chosen city, or of every city of the chosen
// province when no city was chosen, in sections by the first pinyin letter
// with a letter index at the side, and a search field above that finds
// schools by Chinese text, full pinyin or initial. A tap posts "school" with
// the row's text and goes back.
//
// The sections come from the letter table at once; the pinyin the search
// compares is worked out on a worker thread when the list opens (the
// converter is slow to start), and a search typed before it is ready is
// run again when it is.
class SchoolViewController : public ViewController
{
    Q_OBJECT
public:
    explicit SchoolViewController(QWidget *parent = nullptr);
    ~SchoolViewController() override;

    ProvinceModel provinceModel() const { return m_provinceModel; }
    void setProvinceModel(const ProvinceModel &province) { m_provinceModel = province; }
    CityModel cityModel() const { return m_cityModel; }
    void setCityModel(const CityModel &city) { m_cityModel = city; }

    // Built on first use.
    const QList<SchoolModel> &schools();
    QStringList indexArray() const { return m_indexArray; }
    QList<QStringList> sameTitleArray() const { return m_sameTitleArray; }
    QStringList resultArray() const { return m_resultArray; }
    bool isSearch() const { return m_isSearch; }
    // The names of the province's cities.
    QStringList citieNames() const { return m_citieNames; }

    QLineEdit *searchBar() const { return m_searchBar; }
    QListView *tableView() const { return m_tableView; }
    SectionIndexView *indexView() const { return m_indexView; }
    // What a search without a match shows over the list ("重新搜索" empties
    // the search field for another try); null while none shows.
    NoInfoView *noMatchView() const;
    // The rows shown, section titles left out, top to bottom.
    QStringList shownRows() const;
    // The section titles shown, in order.
    QStringList shownSectionTitles() const;
    // Whether the search has the pinyin of the schools yet.
    bool isSearchReady() const { return m_searchIndex.hasPinyin(); }

signals:
    // The pinyin of the schools is ready for the search.
    void searchReady();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void textDidChange(const QString &text);
    void runSearch();
    void reload();
    void rowTapped(const QModelIndex &index);
    void scrollToSection(int section);
    void layoutViews();

    ProvinceModel m_provinceModel;
    CityModel m_cityModel;
    QLineEdit *m_searchBar = nullptr;
    QListView *m_tableView = nullptr;
    QStandardItemModel *m_model = nullptr;
    SectionIndexView *m_indexView = nullptr;
    NoInfoView *m_noMatch = nullptr;
    bool m_isSearch = false;
    QList<SchoolModel> m_schools;
    bool m_schoolsBuilt = false;
    QStringList m_indexArray;
    QList<QStringList> m_sameTitleArray;
    QStringList m_resultArray;
    QStringList m_citieNames;
    SearchResultHandle::SearchIndex m_searchIndex;
    QFutureWatcher<SearchResultHandle::SearchIndex> m_preparing;
};

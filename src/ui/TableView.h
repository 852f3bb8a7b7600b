#pragma once

#include <QScrollArea>
#include <functional>

class QVBoxLayout;

// A grouped table built from row widgets: sections of rows separated by
// section headers and footers, rows divided by thin separator lines. It is
// meant for forms and menus; the data come from a data source of callbacks so
// screens keep their table logic in one place.
class TableView : public QScrollArea
{
    Q_OBJECT
public:
    struct DataSource
    {
        std::function<int()> numberOfSections;
        std::function<int(int section)> numberOfRows;
        std::function<QWidget *(int section, int row)> cellForRow;
        std::function<int(int section, int row)> heightForRow;
        std::function<QWidget *(int section)> viewForHeader;
        std::function<double(int section)> heightForHeader;
        std::function<QWidget *(int section)> viewForFooter;
        std::function<double(int section)> heightForFooter;
    };

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(DataSource source) { m_source = std::move(source); }
    void reloadData();

    void setSeparatorColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour);
    // Extra space below the last section (room for a footer that floats over
    // the table's bottom); takes effect at once, without a reload.
    void setBottomInset(int inset);

    // The row widget at a position after the last reload, or nullptr.
    QWidget *cellForRow(int section, int row) const;
    int numberOfSections() const;
    int numberOfRows(int section) const;
    // Selects a row as a tap would.
    void selectRow(int section, int row);

signals:
    void didSelectRow(int section, int row);
    // The user started scrolling the content (not a scroll made by code).
    void willBeginDragging();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataSource m_source;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QList<QList<QWidget *>> m_cells;
    QColor m_separator;
    int m_bottomInset = 0;
    QWidget *m_bottomGap = nullptr;
};

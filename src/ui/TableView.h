#pragma once

#include <QScrollArea>
#include <functional>

class QFrame;
class QVBoxLayout;

// A grouped table built from row widgets: sections of rows separated by
// section headers and footers, rows divided by thin separator lines. It is
// meant for forms and menus; the data come from a data source of callbacks so
// screens keep their table logic in one place.
//
// Rows are made in blocks: each block is filled while it is not shown and
// then shown once, so it is laid out once, and building takes time linear in
// the rows. A table of up to kRowsAtOnce rows is built whole within
// reloadData. A longer one (a list from a server) is built there as far as
// the eye reaches, and the rest in blocks of a few milliseconds each on the
// next turns of the event loop, so that no long list stalls the window;
// cellForRow of a row not made yet makes the rest at once.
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

    // Tables of up to this many rows are built whole within reloadData
    // (forms and menus, whose screens keep their rows at hand).
    static constexpr int kRowsAtOnce = 100;
    // The time one later block of a long table may take.
    static constexpr int kBlockMs = 8;

    explicit TableView(QWidget *parent = nullptr);

    void setDataSource(DataSource source) { m_source = std::move(source); }
    // How many rows a table may have and still be built whole within
    // reloadData (kRowsAtOnce unless set). A list of costly rows from a
    // server sets 0: only as far as the eye reaches is built at once,
    // whatever the number of rows.
    void setRowsAtOnce(int rows) { m_rowsAtOnce = rows; }
    void reloadData();
    // A long table's later rows are still being made.
    bool isBuilding() const;

    // Recolours the lines of the rows shown too, without a reload.
    void setSeparatorColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour);
    // Extra space below the last section (room for a footer that floats over
    // the table's bottom); takes effect at once, without a reload.
    void setBottomInset(int inset);

    // The row widget at a position after the last reload, or nullptr. A row
    // not made yet is made now, with every row still to come.
    QWidget *cellForRow(int section, int row) const;
    // The row widget if it is made already; nullptr otherwise (nothing is
    // made for the asking: a row made later reads the data as they are then).
    QWidget *madeCellForRow(int section, int row) const;
    int numberOfSections() const;
    int numberOfRows(int section) const;
    // Selects a row as a tap would.
    void selectRow(int section, int row);

signals:
    void didSelectRow(int section, int row);
    // reloadData has run (the later blocks of a long table may still be
    // to come: isBuilding).
    void reloaded();
    // The user started scrolling the content (not a scroll made by code).
    void willBeginDragging();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Step { Header, Rows, Footer };
    // Makes the next rows in a new block and shows it: until `done` says so
    // (asked after each row), or to the end.
    void buildBlock(const std::function<bool(int madeHeight)> &done);
    void buildRest();
    void scheduleBlock();

    DataSource m_source;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    // The blocks of the last reload, in order, inside the content.
    QList<QWidget *> m_blocks;
    QList<QList<QWidget *>> m_cells;
    QList<int> m_rowCounts;
    QList<QFrame *> m_lines;
    QColor m_separator;
    int m_bottomInset = 0;
    int m_rowsAtOnce = kRowsAtOnce;
    QWidget *m_bottomGap = nullptr;
    // Where building goes on: section, step and row of the next thing to make.
    int m_buildSection = 0;
    Step m_buildStep = Step::Header;
    int m_buildRow = 0;
    // Counts reloads, so a block scheduled for an earlier one does nothing.
    quint64 m_generation = 0;
    bool m_blockScheduled = false;
    // A block is being made (a row asked for meanwhile is not made ahead).
    bool m_inBlock = false;
};

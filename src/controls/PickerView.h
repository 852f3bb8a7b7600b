#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "util/WeakDelegate.h"

class PickerView;
class PickerColumn;

// Rows of a picker: how many columns ("components") and how many rows each.
class PickerViewDataSource
{
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView *picker) = 0;
    virtual int numberOfRowsInComponent(PickerView *picker, int component) = 0;
};

// What a row shows and what the owner hears. All optional: a delegate gives
// either a view per row (built or recycled, see reusingView) or a title.
class PickerViewDelegate
{
public:
    virtual ~PickerViewDelegate() = default;
    // reusingView is a row view of this column that scrolled out of sight,
    // or nullptr; return it (with new content) or a new view. The picker
    // takes ownership of the views it is given.
    virtual QWidget *viewForRow(PickerView *picker, int row, int component, QWidget *reusingView)
    {
        Q_UNUSED(picker) Q_UNUSED(row) Q_UNUSED(component) Q_UNUSED(reusingView)
        return nullptr;
    }
    // Used when viewForRow gives nothing.
    virtual QString titleForRow(PickerView *picker, int row, int component)
    {
        Q_UNUSED(picker) Q_UNUSED(row) Q_UNUSED(component)
        return {};
    }
    // The user turned a column's wheel and it came to rest on another row.
    // Not sent for selectRow().
    virtual void didSelectRow(PickerView *picker, int row, int component)
    {
        Q_UNUSED(picker) Q_UNUSED(row) Q_UNUSED(component)
    }
    // 0 (the default) shares the width equally between the columns.
    virtual int widthForComponent(PickerView *picker, int component)
    {
        Q_UNUSED(picker) Q_UNUSED(component)
        return 0;
    }
};

// A wheel picker with any number of columns: each column scrolls its rows
// through a band in the middle, and the row that comes to rest in the band is
// the column's selected row. Drag a column to turn it (it settles on the
// nearest row), tap a row above or below the band to bring it in, or use the
// mouse wheel.
//
//     picker->setDataSource(this);
//     picker->setDelegate(this);
//     picker->selectRow(current, 0, false);
//
// Data source and delegate that are QObjects are held weakly.
class PickerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 216;
    static constexpr int kRowHeight = 36;
    // Space between two columns.
    static constexpr int kColumnSpacing = 5;
    static constexpr int kSettleMs = 200;

    explicit PickerView(QWidget *parent = nullptr);
    ~PickerView() override;

    PickerViewDataSource *dataSource() const;
    void setDataSource(PickerViewDataSource *source);
    PickerViewDelegate *delegate() const;
    void setDelegate(PickerViewDelegate *delegate);

    // Asks the data source again; selections are kept where the rows still
    // exist, otherwise moved to the last row.
    void reloadAllComponents();
    void reloadComponent(int component);

    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    // -1 when the column has no rows or does not exist.
    int selectedRowInComponent(int component) const;
    void selectRow(int row, int component, bool animated);
    // The row view shown for a row (nullptr when it is out of sight).
    QWidget *viewForRow(int row, int component) const;
    // The column's area in the picker's coordinates.
    QRect componentRect(int component) const;
    // Where a row lies in the picker right now, whether visible or not.
    QRect rowRect(int row, int component) const;
    // The band that holds the selected rows.
    QRect selectionBand() const;
    bool isSettling() const;

signals:
    // Emitted together with the delegate's didSelectRow.
    void rowSelected(int row, int component);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PickerColumn;
    void layoutColumns();
    void columnSettled(PickerColumn *column, int row);

    PickerViewDataSource *m_dataSource = nullptr;
    QPointer<QObject> m_dataSourceGuard;
    bool m_dataSourceIsObject = false;
    WeakDelegate<PickerViewDelegate> m_delegate;
    QList<PickerColumn *> m_columns;
    QWidget *m_overlay = nullptr;
};

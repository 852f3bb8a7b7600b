#pragma once

#include <QListWidget>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPointer>
#include <QStringList>

#include "util/WeakDelegate.h"

// Told which row of the left list was tapped.
class LeftDropViewDelegate
{
public:
    virtual ~LeftDropViewDelegate() = default;
    virtual void didSelectedLeftDropCell(qint64 index) = 0;
};

// Told which row of the right list was tapped.
class RightDropViewDelegate
{
public:
    virtual ~RightDropViewDelegate() = default;
    virtual void didSelectedRightDropCell(qint64 index) = 0;
};

// The small list that a filter button drops over a screen's content: rows of
// 50 points with centred 15-point text in 333333, one row per item, no
// scrolling. A tap deselects the row and reports its index.
class DropTableView : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;

    explicit DropTableView(QWidget *parent = nullptr);

    QStringList rowTexts() const { return m_texts; }

signals:
    void rowTapped(int row);

protected:
    // Keeps the texts and reloads; the frame starts at x and is half the
    // phone's width wide, one row high per text.
    void setRows(const QStringList &texts, int x);

private:
    QStringList m_texts;
};

// The left-half filter list; its items are records with a "name".
class LeftDropView : public DropTableView
{
    Q_OBJECT
public:
    explicit LeftDropView(QWidget *parent = nullptr);

    // Any record (gadget or QObject-free value) with a "name" property.
    template <typename T>
    void setLeftItems(const QList<T> &items)
    {
        QStringList names;
        const QMetaObject &meta = T::staticMetaObject;
        const int index = meta.indexOfProperty("name");
        for (const T &item : items)
            names << (index >= 0 ? meta.property(index).readOnGadget(&item).toString() : QString());
        setLeftItemNames(names);
    }
    void setLeftItemNames(const QStringList &names);
    QStringList leftItemNames() const { return rowTexts(); }

    LeftDropViewDelegate *leftDropdelegate() const;
    void setLeftDropdelegate(LeftDropViewDelegate *delegate);

private:
    WeakDelegate<LeftDropViewDelegate> m_delegate;
};

// The right-half filter list of plain texts.
class RightDropView : public DropTableView
{
    Q_OBJECT
public:
    explicit RightDropView(QWidget *parent = nullptr);

    void setRightItems(const QStringList &items);
    QStringList rightItems() const { return rowTexts(); }

    RightDropViewDelegate *rightDropdelegate() const;
    void setRightDropdelegate(RightDropViewDelegate *delegate);

private:
    WeakDelegate<RightDropViewDelegate> m_delegate;
};

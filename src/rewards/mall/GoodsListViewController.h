#pragma once

#include "rewards/mall/GoodsModel.h"
#include "ui/ViewController.h"

#include <QJsonObject>

class CopyrightStatementView;
class PagedList;
class WidgetRowDelegate;

// What the exchange and lottery goods lists share: all goods of one kind,
// ten a page through the shared paged list (pulling down reloads page 1,
// reaching the end appends the next; a short page ends the list and the
// footer goes away), the statement line below the last row, and a tapped
// row opens its prize details. What comes above the rows (the exchange
// list's banner) and the statement line scroll with the rows.
class GoodsListViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    GoodsListViewController(qint64 accessGoodsType, QWidget *parent = nullptr);

    qint64 accessGoodsType() const { return m_accessGoodsType; }
    PagedList *list() const { return m_list; }
    WidgetRowDelegate *rowDelegate() const { return m_delegate; }
    CopyrightStatementView *copyrightView() const { return m_copyright; }
    // The goods at a row (an empty record past the end).
    GoodsModel goodsAt(int row) const;

protected:
    void viewDidLoad() override;

    // The row painter's stamp, filled from a row's record.
    virtual QWidget *makeStamp() = 0;
    virtual void fillStamp(QWidget *stamp, const GoodsModel &goods) = 0;
    virtual double rowHeight() const = 0;
    // What comes above the rows (the exchange list's banner); nothing by default.
    virtual QWidget *makeHeader() { return nullptr; }

private:
    qint64 m_accessGoodsType;
    PagedList *m_list = nullptr;
    WidgetRowDelegate *m_delegate = nullptr;
    CopyrightStatementView *m_copyright = nullptr;
};

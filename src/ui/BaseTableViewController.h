#pragma once

#include "ui/ViewController.h"

class TableView;

// The base of most screens: a grouped table on f5f5f9 with e5e5e5 separators,
// 10-point section headers and hair-thin footers, an optional advice banner
// for form screens, and a back item that asks before a form is left.
class BaseTableViewController : public ViewController
{
    Q_OBJECT
public:
    explicit BaseTableViewController(QWidget *parent = nullptr);

    TableView *tableView() const { return m_table; }
    void reloadData();

    QString adviceTitle() const { return m_adviceTitle; }
    void setAdviceTitle(const QString &title) { m_adviceTitle = title; }
    // The advice banner, built on first use from the advice title of that moment.
    QWidget *adviceContent();
    double adviceContentH() const { return 50; }

    // Puts the "arrow_back22" item on the left; tapping it runs back().
    void setupEditLeftItem();

    // Off by default: a tap on a row leaves the keyboard with its field. On,
    // a tap anywhere on the screen that no control takes (a row, a label, the
    // background) ends the editing first, as the background of a
    // BaseViewController does: for a screen whose number pad would otherwise
    // stay over its footer.
    bool tapEndsEditing() const { return m_tapEndsEditing; }
    void setTapEndsEditing(bool on) { m_tapEndsEditing = on; }

public slots:
    // Asks "您的资料尚未提交，确定现在离开吗?" and pops on "离开".
    virtual void back();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

    // Data source and delegate of the table.
    virtual int numberOfSectionsInTableView() { return 1; }
    virtual int numberOfRowsInSection(int section);
    virtual QWidget *cellForRowAtIndexPath(int section, int row);
    virtual int heightForRowAtIndexPath(int section, int row);
    virtual void didSelectRowAtIndexPath(int section, int row);
    virtual QWidget *viewForHeaderInSection(int section);
    virtual double heightForHeaderInSection(int section);
    virtual QWidget *viewForFooterInSection(int section);
    virtual double heightForFooterInSection(int section);

private:
    TableView *m_table = nullptr;
    QString m_adviceTitle;
    QPointer<QWidget> m_advice;
    bool m_tapEndsEditing = false;
};

#pragma once

#include "credit/personal/InstituteModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// "院系": the departments of the chosen school. A tap posts "institute" with
// the row's text and goes back.
class InstituteViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit InstituteViewController(QWidget *parent = nullptr);

    QString schoolName() const { return m_schoolName; }
    void setSchoolName(const QString &name) { m_schoolName = name; }
    // Loaded on first use.
    const QList<InstituteModel> &institutes();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    QString m_schoolName;
    QList<InstituteModel> m_institutes;
    bool m_loaded = false;
};

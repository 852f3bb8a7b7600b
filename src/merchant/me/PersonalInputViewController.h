#pragma once

#include "ui/BaseTableViewController.h"

class BaseButton;
class BaseDarkLabel;
class BaseTextField;

// The one-field editor of the profile: "昵称" (the shop's name, at most 20
// characters) or "邮箱" (an e-mail address, checked before it is sent). On
// success the cached merchant info is refreshed and the editor pops.
class PersonalInputViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kNameCap = 20;

    explicit PersonalInputViewController(QWidget *parent = nullptr);

    // The row's title and its present value, set by the opener before the
    // editor loads.
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString value() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }

    BaseDarkLabel *lbl_Name() const { return m_nameLabel; }
    BaseTextField *txt_Value() const { return m_field; }
    BaseButton *btn_Submit() const { return m_submit; }

    void btn_SubmitClick();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int) override { return 1; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;

private:
    void refreshMerchantInfoAndLeave();

    QString m_name;
    QString m_value;
    BaseDarkLabel *m_nameLabel = nullptr;
    BaseTextField *m_field = nullptr;
    BaseButton *m_submit = nullptr;
    QWidget *m_fieldRow = nullptr;
    QWidget *m_submitRow = nullptr;
};

#pragma once

#include "credit/personal/ContactCellBase.h"
#include "util/WeakDelegate.h"

class AddContactPersonCell;

// Told of the editable contact row's buttons; every call is optional.
class AddContactPersonCellDelegate : public ContactRowDelegate
{
public:
    virtual void AddContactPersonCellDidDeleteClick(AddContactPersonCell *cell, const UrgencyModel &urgencyModel)
    {
        Q_UNUSED(cell) Q_UNUSED(urgencyModel)
    }
    virtual void AddContactPersonCellDidConfirmClick(AddContactPersonCell *cell, const UrgencyModel &urgencyModel)
    {
        Q_UNUSED(cell) Q_UNUSED(urgencyModel)
    }
};

// The emergency contact being added: name and number, relation, the
// address-book and relation buttons while edited, delete and confirm.
// No screen shows it yet: only its tests and screen pictures do.
class AddContactPersonCell : public ContactCellBase
{
    Q_OBJECT
public:
    explicit AddContactPersonCell(QWidget *parent = nullptr);

    AddContactPersonCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(AddContactPersonCellDelegate *delegate) { m_delegate.set(delegate); }

    BaseButton *btn_Submit() const { return m_submit; }

protected:
    ContactRowDelegate *rowDelegate() const override { return m_delegate.get(); }

private:
    WeakDelegate<AddContactPersonCellDelegate> m_delegate;
    BaseButton *m_submit = nullptr;
};

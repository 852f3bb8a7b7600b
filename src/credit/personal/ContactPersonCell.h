#pragma once

#include "credit/personal/ContactCellBase.h"
#include "util/WeakDelegate.h"

class ContactPersonCell;

// Told of the contact row's buttons; every call is optional.
class ContactPersonCellDelegate : public ContactRowDelegate
{
public:
    virtual void ContactPersonCellDidDeleteClick(ContactPersonCell *cell, const UrgencyModel &urgencyModel)
    {
        Q_UNUSED(cell) Q_UNUSED(urgencyModel)
    }
};

// An emergency contact as shown: name and number, relation; while edited,
// the address-book and relation buttons and the delete button ("edit" on
// the first contact, "shanchu" on the others). No screen shows it yet: only
// its tests and screen pictures do.
class ContactPersonCell : public ContactCellBase
{
    Q_OBJECT
public:
    explicit ContactPersonCell(QWidget *parent = nullptr);

    ContactPersonCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ContactPersonCellDelegate *delegate) { m_delegate.set(delegate); }

    void setUrgencyModel(const UrgencyModel &model) override;
    // The image the delete button shows.
    QString deleteImageName() const { return m_deleteImage; }

protected:
    ContactRowDelegate *rowDelegate() const override { return m_delegate.get(); }

private:
    WeakDelegate<ContactPersonCellDelegate> m_delegate;
    QString m_deleteImage;
};

#pragma once

#include "credit/personal/RelationModel.h"
#include "credit/personal/UrgencyModel.h"

#include <QList>
#include <QWidget>

class BaseButton;
class QLabel;

// What both contact rows tell their delegate; every call is optional.
class ContactRowDelegate
{
public:
    virtual ~ContactRowDelegate() = default;
    // The address-book button.
    virtual void ContactPersonCellDidPhoneClick(QWidget *cell, const UrgencyModel &urgencyModel)
    {
        Q_UNUSED(cell) Q_UNUSED(urgencyModel)
    }
    // The relation button.
    virtual void ContactPersonCellDidRelationClick(QWidget *cell, const UrgencyModel &urgencyModel)
    {
        Q_UNUSED(cell) Q_UNUSED(urgencyModel)
    }
};

// What the two emergency-contact rows share: the contact's name and number,
// its relation by name, the delete button and, while the row is edited, the
// buttons that pick a contact from the address book and choose the relation.
// Set relationList before the model.
class ContactCellBase : public QWidget
{
    Q_OBJECT
public:
    QList<RelationModel> relationList() const { return m_relationList; }
    void setRelationList(const QList<RelationModel> &list) { m_relationList = list; }
    UrgencyModel urgencyModel() const { return m_urgencyModel; }
    virtual void setUrgencyModel(const UrgencyModel &model);

    QLabel *lbl_Name() const { return m_name; }
    QLabel *lbl_Refrence() const { return m_refrence; }
    BaseButton *btn_Delete() const { return m_delete; }
    BaseButton *btn_SelectedContactPerson() const { return m_selectContact; }
    BaseButton *btn_Refrence() const { return m_chooseRelation; }

protected:
    explicit ContactCellBase(QWidget *parent = nullptr);

    // The row's lower line holds the buttons; the add row puts its confirm
    // button there too.
    void addButton(BaseButton *button);
    // The row's delegate, for the messages both rows send.
    virtual ContactRowDelegate *rowDelegate() const = 0;

    UrgencyModel m_urgencyModel;

private:
    QList<RelationModel> m_relationList;
    QLabel *m_name = nullptr;
    QLabel *m_refrence = nullptr;
    BaseButton *m_delete = nullptr;
    BaseButton *m_selectContact = nullptr;
    BaseButton *m_chooseRelation = nullptr;
    class QHBoxLayout *m_buttons = nullptr;
};

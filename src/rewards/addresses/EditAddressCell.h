#pragma once

#include "rewards/addresses/AddressModel.h"
#include "util/WeakDelegate.h"

#include <QWidget>

class EditAddressCell;
class NoHighlitedButton;
class QLabel;

// Hears the three buttons of an address row. Each is optional.
class EditAddressCellDelegate
{
public:
    virtual ~EditAddressCellDelegate() = default;
    // The default marker, with its selected state at the tap.
    virtual void editAddressCell(EditAddressCell *cell, bool didSelectedDefaultClick)
    {
        Q_UNUSED(cell) Q_UNUSED(didSelectedDefaultClick)
    }
    virtual void editAddressCellDidDeletedClick(EditAddressCell *cell) { Q_UNUSED(cell) }
    virtual void editAddressCellDidEditClick(EditAddressCell *cell) { Q_UNUSED(cell) }
};

// One row of the address list: receiver and mobile number, the address
// (tagged "[默认]" in orange for the default one) wrapping over as many lines
// as it needs, and the default marker, edit and delete buttons.
class EditAddressCell : public QWidget
{
    Q_OBJECT
public:
    explicit EditAddressCell(QWidget *parent = nullptr);

    const AddressModel &addressModel() const { return m_addressModel; }
    void setAddressModel(const AddressModel &address);

    EditAddressCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(EditAddressCellDelegate *delegate) { m_delegate.set(delegate); }

    QLabel *lbl_UserName() const { return m_userName; }
    QLabel *lbl_Telephone() const { return m_telephone; }
    QLabel *lbl_Address() const { return m_address; }
    NoHighlitedButton *btn_Selected() const { return m_selected; }
    NoHighlitedButton *btn_Delete() const { return m_delete; }
    NoHighlitedButton *btn_Edit() const { return m_edit; }

    // The address as a row shows it: province, city, district, street and
    // detail run together, after an orange "[默认]" when tagged. Rich text
    // whose server parts are escaped.
    static QString addressText(const AddressModel &address, bool tagged);
    // Puts that text on a label, plain when there is no tag.
    static void setupAddress(QLabel *label, const AddressModel &address, bool tagged);

    void setupClear();

private:
    void btn_SelectedClick();
    void btn_DeleteClick();
    void btn_EditClick();

    AddressModel m_addressModel;
    WeakDelegate<EditAddressCellDelegate> m_delegate;
    QLabel *m_userName = nullptr;
    QLabel *m_telephone = nullptr;
    QLabel *m_address = nullptr;
    NoHighlitedButton *m_selected = nullptr;
    NoHighlitedButton *m_delete = nullptr;
    NoHighlitedButton *m_edit = nullptr;
};

#pragma once

#include "rewards/addresses/AddressModel.h"
#include "rewards/prize/SelectedAddressCellDelegate.h"
#include "util/WeakDelegate.h"

#include <QWidget>

class NoHighlitedButton;
class QLabel;
class QVBoxLayout;

// One address of the prize's address screens: receiver and mobile number,
// the address ("[默认]" in orange before the default one) wrapping as it
// needs, and the default marker beside the default address.
class SelectedAddressCell : public QWidget
{
    Q_OBJECT
public:
    explicit SelectedAddressCell(QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("selectedAddressCell"); }

    const AddressModel &addressModel() const { return m_addressModel; }
    void setAddressModel(const AddressModel &address);
    void setupAddress(bool isDefault);
    void setupClear();

    SelectedAddressCellDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(SelectedAddressCellDelegate *delegate) { m_delegate.set(delegate); }

    // The room above the content, over the content's own inset (0 unless set).
    double topConstraintValue() const { return m_topConstraintValue; }
    void setTopConstraintValue(double value);

    // The address label's text when the row was made (empty).
    QString addressStr() const { return m_addressStr; }

    QLabel *lbl_UserName() const { return m_userName; }
    QLabel *lbl_Telephone() const { return m_telephone; }
    QLabel *lbl_Address() const { return m_address; }
    NoHighlitedButton *btn_Selected() const { return m_selected; }

    // The row's height for an address at a width.
    static int heightFor(const AddressModel &address, int width);

private:
    void btn_SelectedClick();

    AddressModel m_addressModel;
    WeakDelegate<SelectedAddressCellDelegate> m_delegate;
    double m_topConstraintValue = 0;
    QString m_addressStr;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_userName = nullptr;
    QLabel *m_telephone = nullptr;
    QLabel *m_address = nullptr;
    NoHighlitedButton *m_selected = nullptr;
};

/*
 * Shows one address row: receiver and phone on the first line with the default marker at its end,
 * and the wrapping address below. setAddressModel stores the model and redraws through
 * setupAddress, which leaves the address text and its tag to the address list's formatter.
 * setTopConstraintValue can move the top inset without touching the rest of the layout. heightFor
 * measures a row by building a throwaway cell for the address and asking its layout for the height
 * at a given width.
 */
#include "rewards/prize/SelectedAddressCell.h"

#include "rewards/addresses/EditAddressCell.h"
#include "rewards/prize/SelectedAddressCellDelegate.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The content's own inset above and below it.
constexpr int kTopSpace = 10;
constexpr int kBottomSpace = 10;
} // namespace

SelectedAddressCell::SelectedAddressCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SelectedAddressCell"));
    m_layout = new QVBoxLayout(this);
    // The margins are Metrics::margin on the sides and 10 above and below. Only the top one is
    // changed later, by setTopConstraintValue.
    m_layout->setContentsMargins(Metrics::margin, kTopSpace, Metrics::margin, kBottomSpace);
    m_layout->setSpacing(6);
    auto *names = new QHBoxLayout;
    m_userName = new CellValueLabel(this);
    m_userName->setObjectName(QStringLiteral("lbl_UserName"));
    m_telephone = new CellValueLabel(this);
    m_telephone->setObjectName(QStringLiteral("lbl_Telephone"));
    // This is the default marker. setupAddress hides it unless the address is the default one.
    m_selected = new NoHighlitedButton(QStringLiteral("✓ 默认"), this);
    m_selected->setObjectName(QStringLiteral("btn_Selected"));
    m_selected->setTitleColor(Palette::color(Palette::textLight));
    m_selected->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    names->addWidget(m_userName);
    names->addSpacing(Metrics::margin);
    names->addWidget(m_telephone);
    names->addStretch();
    names->addWidget(m_selected);
    m_layout->addLayout(names);
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("lbl_Address"));
    m_address->setWordWrap(true);
    m_address->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_address, Palette::textMiddle, Metrics::bodyFontSize);
    m_layout->addWidget(m_address);
    // The name and phone come from stored addresses, so they are shown as plain text and never
    // read as markup.
    for (QLabel *label : {m_userName, m_telephone})
        label->setTextFormat(Qt::PlainText);
    connect(m_selected, &QAbstractButton::clicked, this, &SelectedAddressCell::btn_SelectedClick);
    // setupClear leaves the user name as it is. The address label is still empty here, so
    // m_addressStr records an empty string.
    setupClear();
    m_addressStr = m_address->text();
}

void SelectedAddressCell::setupClear()
{
    m_telephone->clear();
    m_address->clear();
}

void SelectedAddressCell::setAddressModel(const AddressModel &address)
{
    m_addressModel = address;
    setupAddress(address.isDefaultAddress());
}

void SelectedAddressCell::setupAddress(bool isDefault)
{
    m_selected->setVisible(isDefault);
    // One way to write an address row, the address list's: the tag escaped
    // apart from the server's parts.
    EditAddressCell::setupAddress(m_address, m_addressModel, isDefault);
    m_userName->setText(m_addressModel.name);
    m_telephone->setText(m_addressModel.phone);
}

void SelectedAddressCell::setTopConstraintValue(double value)
{
    m_topConstraintValue = value;
    // The value is the room above the row's content; the content keeps its
    // own inset below it, so the names never touch what stands above the
    // row (the prize notice over the confirmation's row).
    const QMargins margins = m_layout->contentsMargins();
    // The top margin is always rebuilt from kTopSpace, so calls replace the value rather than add
    // to it. For example, 5.4 rounds to 5 and gives a top margin of 15, and calling again with 5
    // still gives 15.
    m_layout->setContentsMargins(margins.left(), kTopSpace + int(std::lround(value)), margins.right(),
                                 margins.bottom());
}

void SelectedAddressCell::btn_SelectedClick()
{
    // If no delegate was set, or the delegate has gone, the tap does nothing.
    if (SelectedAddressCellDelegate *delegate = m_delegate.get())
        delegate->selectedAddressCell(this, m_selected->isChecked());
}

int SelectedAddressCell::heightFor(const AddressModel &address, int width)
{
    // The throwaway cell never gets a top constraint, so the measured height uses the 10 top inset
    // only. The height includes the layout's margins.
    SelectedAddressCell cell;
    cell.setAddressModel(address);
    return cell.layout()->totalHeightForWidth(width);
}

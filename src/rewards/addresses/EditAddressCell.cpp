/*
 * Builds one address row: name and phone on one line, the wrapping address below, a one-pixel
 * rule, then a bar with the default marker on the left and edit and delete on the right.
 * setAddressModel keeps a copy of the record, fills the labels and sets the marker's selected
 * state from the record. Each button click goes to the delegate if one is still set, and the
 * delegate decides what happens. The address is plain text except on the default row, where it
 * becomes rich text with an escaped tail.
 */
#include "rewards/addresses/EditAddressCell.h"

#include "ui/BaseView.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Serves both as the layout's top margin and as the gap under the address, so the text block has
// the same padding above and below.
constexpr int kTextTop = 12;
constexpr int kLineSpacing = 8;
constexpr int kBarHeight = 40;
constexpr int kButtonSpacing = 20;

// Plain text format keeps names and numbers from the server from ever being read as markup.
QLabel *textLabel(const QString &objectName, const QString &colour, int size)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(label, colour, size);
    return label;
}

NoHighlitedButton *barButton(const QString &objectName, const QString &title)
{
    auto *button = new NoHighlitedButton(title);
    button->setObjectName(objectName);
    button->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    button->setTitleColor(Palette::color(Palette::textLight));
    button->setCursor(Qt::PointingHandCursor);
    // A tap leaves the keyboard where it is, as on a phone: the form these
    // buttons open must not find its first field focused and selected.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

EditAddressCell::EditAddressCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("deliveryAddressCell"));
    m_userName = textLabel(QStringLiteral("lbl_UserName"), Palette::textDark, Metrics::cellFontSize);
    m_telephone = textLabel(QStringLiteral("lbl_Telephone"), Palette::textDark, Metrics::cellFontSize);
    m_address = textLabel(QStringLiteral("lbl_Address"), Palette::textMiddle, Metrics::bodyFontSize);
    m_address->setWordWrap(true);

    // The marker keeps two titles and two colours, and setSelected in setAddressModel switches
    // between them.
    m_selected = barButton(QStringLiteral("btn_Selected"), QStringLiteral("☐ 设为默认"));
    m_selected->setTitle(QStringLiteral("☑ 默认地址"), StatefulButton::State::Selected);
    m_selected->setTitleColor(Palette::color(Palette::orange), StatefulButton::State::Selected);
    m_edit = barButton(QStringLiteral("btn_Edit"), QStringLiteral("编辑"));
    m_delete = barButton(QStringLiteral("btn_Delete"), QStringLiteral("删除"));
    connect(m_selected, &QAbstractButton::clicked, this, &EditAddressCell::btn_SelectedClick);
    connect(m_delete, &QAbstractButton::clicked, this, &EditAddressCell::btn_DeleteClick);
    connect(m_edit, &QAbstractButton::clicked, this, &EditAddressCell::btn_EditClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kTextTop, 0, 0);
    layout->setSpacing(0);
    auto *names = new QHBoxLayout;
    names->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    names->addWidget(m_userName);
    names->addStretch();
    names->addWidget(m_telephone);
    layout->addLayout(names);
    layout->addSpacing(kLineSpacing);
    auto *address = new QHBoxLayout;
    address->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    address->addWidget(m_address);
    layout->addLayout(address);
    layout->addSpacing(kTextTop);
    auto *line = new BaseView;
    line->setFixedHeight(1);
    layout->addWidget(line);
    auto *bar = new QWidget;
    bar->setFixedHeight(kBarHeight);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    buttons->setSpacing(kButtonSpacing);
    buttons->addWidget(m_selected);
    buttons->addStretch();
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    layout->addWidget(bar);
    // A new row starts with empty phone and address texts.
    setupClear();
}

void EditAddressCell::setupClear()
{
    m_telephone->clear();
    m_address->clear();
}

QString EditAddressCell::addressText(const AddressModel &address, bool tagged)
{
    // The server's text is escaped before it joins the markup, so "A&B" becomes "A&amp;B" and
    // shows as typed.
    const QString rest = address.fullAddress().toHtmlEscaped();
    // Even untagged, the result is escaped, so a caller that shows it as rich text still sees the
    // server's characters as they are.
    if (!tagged)
        return rest;
    return QStringLiteral("<span style=\"color:%1\">[默认]</span>%2").arg(Palette::css(Palette::orange), rest);
}

void EditAddressCell::setupAddress(QLabel *label, const AddressModel &address, bool tagged)
{
    // Only the tag is markup; a plain row shows the server's text as it is.
    label->setTextFormat(tagged ? Qt::RichText : Qt::PlainText);
    // The plain branch uses the raw text because a plain-text label would show an escape such as
    // "&amp;" literally.
    label->setText(tagged ? addressText(address, true) : address.fullAddress());
}

void EditAddressCell::setAddressModel(const AddressModel &address)
{
    // The copy lets the delegate read the row's address through addressModel() when a button is
    // tapped.
    m_addressModel = address;
    setupAddress(m_address, address, address.isDefaultAddress());
    m_userName->setText(address.name);
    m_telephone->setText(address.phone);
    m_selected->setSelected(address.isDefaultAddress());
}

void EditAddressCell::btn_SelectedClick()
{
    // The delegate is held weakly, so once it is gone a tap does nothing. The marker's state is
    // read at the moment of the tap.
    if (EditAddressCellDelegate *d = delegate())
        d->editAddressCell(this, m_selected->isSelected());
}

void EditAddressCell::btn_DeleteClick()
{
    if (EditAddressCellDelegate *d = delegate())
        d->editAddressCellDidDeletedClick(this);
}

void EditAddressCell::btn_EditClick()
{
    if (EditAddressCellDelegate *d = delegate())
        d->editAddressCellDidEditClick(this);
}

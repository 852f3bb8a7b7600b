/*
 * Builds the rows that list bank cards and pay methods from the shared parts in CardRowParts: a
 * white row with a horizontal layout, a 30×30 logo label, a plain-text name and an end widget.
 * AddCardsCell ends in a delete button shown only on the chosen item and forwards its taps as a
 * signal. AddBankCardsCell ends in a tick and, without a card, becomes the add row or a note.
 * Because every row takes its logo room from iconLabel and keeps it shown, names start at the same
 * place in each row.
 */
#include "money/BankCardCells.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UrlImageLoader.h"

#include <QHBoxLayout>
#include <QLabel>

namespace CardRowParts {
QHBoxLayout *rowLayout(QWidget *row, const QString &className)
{
    row->setObjectName(className);
    // WA_StyledBackground lets a plain QWidget paint the style sheet's background.
    row->setAttribute(Qt::WA_StyledBackground);
    // The class name works as a type selector, so the background reaches the row itself but not
    // its child labels.
    row->setStyleSheet(QStringLiteral("%1 { background: #%2; }").arg(className, Palette::white));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->setSpacing(10);
    return layout;
}

QLabel *iconLabel(QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("iconImage"));
    icon->setFixedSize(30, 30);
    // The logo is stretched to 30×30 whatever its own size.
    icon->setScaledContents(true);
    return icon;
}

QLabel *nameLabel(QWidget *parent)
{
    auto *name = new QLabel(parent);
    name->setObjectName(QStringLiteral("lbl_Name"));
    // Bank and pay method names come from the server.
    name->setTextFormat(Qt::PlainText);
    name->setFont(FontHelp::systemFont(Metrics::formFontSize));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::textDark)));
    return name;
}

void loadIcon(QLabel *icon, const QString &url)
{
    // Cleared first so a reused label never keeps the previous row's logo, whether the new one is
    // still loading or there is no url at all.
    icon->clear();
    // Reset because showAddIcon turns scaling off on the same label.
    icon->setScaledContents(true);
    // No logo leaves its room empty, so every name (and "添加新卡") starts
    // at the same place.
    icon->show();
    if (!url.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(icon, url, QPixmap());
}

void showAddIcon(QLabel *icon)
{
    // Not scaled, so the sign keeps its own size inside the 30×30 room.
    icon->setScaledContents(false);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(ImageExtension::imageNamed(QStringLiteral("add22")));
    icon->show();
}

QWidget *addCardRow(const QString &colour, int fontSize)
{
    auto *row = new QWidget;
    QHBoxLayout *layout = rowLayout(row, QStringLiteral("addCardRow"));
    // Replaces the style set in rowLayout. This row is a plain QWidget, so the class-name selector
    // there would not match it, and an object-name selector is used instead.
    row->setStyleSheet(QStringLiteral("#addCardRow { background: #%1; }").arg(Palette::white));
    QLabel *icon = iconLabel(row);
    showAddIcon(icon);
    QLabel *text = nameLabel(row);
    text->setText(QStringLiteral("添加银行卡"));
    // The caller's font size and colour replace the name label's defaults.
    text->setFont(FontHelp::systemFont(fontSize));
    text->setStyleSheet(QStringLiteral("color: #%1;").arg(colour));
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    return row;
}

QLabel *lineUpWithTick(QHBoxLayout *layout, QLabel *icon, QLabel *name)
{
    // The tick belongs to the layout's widget; added after the stretching name, it sits at the
    // row's end.
    auto *tick = new QLabel(layout->parentWidget());
    tick->setObjectName(QStringLiteral("selectedImageView"));
    tick->setPixmap(ImageExtension::imageNamed(QStringLiteral("pass22")));
    tick->hide();
    layout->addWidget(icon);
    layout->addWidget(name, 1);
    layout->addWidget(tick);
    return tick;
}
} // namespace CardRowParts

using namespace CardRowParts;

AddCardsCell::AddCardsCell(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = rowLayout(this, QStringLiteral("AddCardsCell"));
    m_icon = iconLabel(this);
    m_name = nameLabel(this);
    m_delete = new NoHighlitedButton(QStringLiteral("删除"), this);
    m_delete->setObjectName(QStringLiteral("btn_Delete"));
    m_delete->setTitleColor(Palette::color(Palette::red));
    m_delete->setFixedSize(44, 30);
    // Hidden until setModel or setPayModel finds the item chosen.
    m_delete->hide();
    layout->addWidget(m_icon);
    layout->addWidget(m_name, 1);
    layout->addWidget(m_delete);
    // Taps are passed on as the cell's own signal, which AddCardsViewController connects to its
    // delete handling.
    connect(m_delete, &QAbstractButton::clicked, this, &AddCardsCell::deleteBtnClick);
}

void AddCardsCell::setModel(const BankCardModel &model)
{
    m_model = model;
    loadIcon(m_icon, model.bankTypeModel().icon);
    m_name->setText(model.displayName());
    m_delete->setVisible(model.isChoose());
}

void AddCardsCell::setPayModel(const PayModel &payModel)
{
    m_payModel = payModel;
    loadIcon(m_icon, payModel.icon);
    m_name->setText(payModel.name);
    m_delete->setVisible(payModel.isChoose());
}

void AddCardsCell::setSelectedIcon(bool selectedIcon)
{
    // False returns at once, so a tick set earlier is never taken back.
    if (!selectedIcon)
        return;
    m_delete->setTitle(QString());
    m_delete->setImage(ImageExtension::imageNamed(QStringLiteral("pass22")));
}

AddBankCardsCell::AddBankCardsCell(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = rowLayout(this, QStringLiteral("AddBankCardsCell"));
    m_icon = iconLabel(this);
    m_name = nameLabel(this);
    m_selected = lineUpWithTick(layout, m_icon, m_name);
}

void AddBankCardsCell::setModel(const std::optional<BankCardModel> &model)
{
    m_model = model;
    if (model) {
        loadIcon(m_icon, model->bankTypeModel().icon);
        m_name->setText(model->displayName());
        m_selected->setVisible(model->isChoose());
    } else {
        showAddIcon(m_icon);
        m_name->setText(QStringLiteral("添加新卡"));
        // Hidden for the add row, since a reused cell may have shown a card's tick.
        m_selected->hide();
    }
}

void AddBankCardsCell::setNote(const QString &text)
{
    // Dropping the card makes model() return nullopt for a note row.
    m_model.reset();
    // The logo's room stays empty, so the note starts where the names do.
    loadIcon(m_icon, QString());
    m_name->setText(text);
    m_selected->hide();
}

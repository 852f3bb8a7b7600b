/*
 * Lays out what both contact rows share: a top line of name, relation and delete button, and a
 * lower line holding the address-book and relation buttons, which subclasses extend through
 * addButton. Both lower buttons report, with a copy of the current m_urgencyModel, to whatever
 * delegate the subclass returns from rowDelegate. setUrgencyModel stores the model, shows the
 * lower buttons only while the model is edited, and fills the labels. It looks the relation name
 * up in m_relationList, so that list must be set first.
 */
#include "credit/personal/ContactCellBase.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Gives the lower-line buttons their common look: orange border, caption font and small padding.
BaseButton *smallButton(const QString &objectName, const QString &title, QWidget *parent)
{
    auto *button = new BaseButton(title, parent);
    button->setObjectName(objectName);
    button->setButtonOrangeBorderStyle();
    button->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    button->setContentEdgeInsets(QMargins(8, 2, 8, 2));
    return button;
}
} // namespace

ContactCellBase::ContactCellBase(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Metrics::margin, 8, Metrics::margin, 8);
    auto *top = new QHBoxLayout;
    m_name = new QLabel(QStringLiteral("紧急联系人"), this);
    m_name->setObjectName(QStringLiteral("lbl_Name"));
    // Plain text, so a contact's name that contains markup is shown exactly as typed.
    m_name->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_name, Palette::textDark, Metrics::cellFontSize);
    m_refrence = new QLabel(QStringLiteral("与本人关系"), this);
    m_refrence->setObjectName(QStringLiteral("lbl_Refrence"));
    m_refrence->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_refrence, Palette::textLight, Metrics::bodyFontSize);
    m_delete = new BaseButton(this);
    m_delete->setObjectName(QStringLiteral("btn_Delete"));
    // Stretch factor 1 lets the name take the spare width, which pushes the relation and delete
    // button to the right.
    top->addWidget(m_name, 1);
    top->addWidget(m_refrence);
    top->addWidget(m_delete);
    column->addLayout(top);
    m_buttons = new QHBoxLayout;
    m_selectContact = smallButton(QStringLiteral("btn_SelectedContactPerson"), QStringLiteral("从通讯录选择"), this);
    m_chooseRelation = smallButton(QStringLiteral("btn_Refrence"), QStringLiteral("选择关系"), this);
    m_buttons->addWidget(m_selectContact);
    m_buttons->addWidget(m_chooseRelation);
    // The stretch keeps the two buttons on the left; addButton appends after the stretch, so an
    // added button sits at the far right.
    m_buttons->addStretch();
    column->addLayout(m_buttons);
    connect(m_selectContact, &QAbstractButton::clicked, this, [this] {
        // rowDelegate is looked up at click time, once the subclass is fully built, so the pure
        // virtual is never called during construction.
        if (ContactRowDelegate *d = rowDelegate())
            d->ContactPersonCellDidPhoneClick(this, m_urgencyModel);
    });
    connect(m_chooseRelation, &QAbstractButton::clicked, this, [this] {
        if (ContactRowDelegate *d = rowDelegate())
            d->ContactPersonCellDidRelationClick(this, m_urgencyModel);
    });
}

void ContactCellBase::addButton(BaseButton *button)
{
    m_buttons->addWidget(button);
}

void ContactCellBase::setUrgencyModel(const UrgencyModel &model)
{
    m_urgencyModel = model;
    m_chooseRelation->setVisible(model.edit);
    m_selectContact->setVisible(model.edit);
    // The name label changes only when both name and number are set; otherwise it keeps its last
    // text, such as the default placeholder.
    if (!model.name.isEmpty() && !model.num.isEmpty())
        m_name->setText(QStringLiteral("%1 (%2)").arg(model.name, model.num));
    for (const RelationModel &relation : std::as_const(m_relationList)) {
        // The first relation whose index equals the model's wins; with no match the label keeps
        // its previous text.
        if (relation.index == model.relation) {
            m_refrence->setText(relation.name);
            break;
        }
    }
}

/*
 * Adds the delete click to the shared contact layout and sends it, with the row's model, to the
 * weakly held delegate. setUrgencyModel runs the base setup first, then sets the delete image and
 * shows the button only while the model is edited.
 */
#include "credit/personal/ContactPersonCell.h"

#include "ui/BaseButton.h"
#include "ui/ImageExtension.h"

ContactPersonCell::ContactPersonCell(QWidget *parent)
    : ContactCellBase(parent)
{
    setObjectName(QStringLiteral("ContactPersonCell"));
    connect(btn_Delete(), &QAbstractButton::clicked, this, [this] {
        if (auto *d = m_delegate.get())
            d->ContactPersonCellDidDeleteClick(this, m_urgencyModel);
    });
}

void ContactPersonCell::setUrgencyModel(const UrgencyModel &model)
{
    ContactCellBase::setUrgencyModel(model);
    m_deleteImage = model.firstPerson ? QStringLiteral("edit") : QStringLiteral("shanchu");
    btn_Delete()->setImage(ImageExtension::imageNamed(m_deleteImage));
    btn_Delete()->setVisible(model.edit);
}

/*
 * Builds the editable contact row on the shared contact layout. It gives the delete button the
 * "shanchu" image and adds an orange confirm button to the lower button line. Both clicks reach
 * the weakly held delegate with the row's current urgency model, and are dropped while no delegate
 * is set.
 */
#include "credit/personal/AddContactPersonCell.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"

AddContactPersonCell::AddContactPersonCell(QWidget *parent)
    : ContactCellBase(parent)
{
    setObjectName(QStringLiteral("AddContactPersonCell"));
    btn_Delete()->setImage(ImageExtension::imageNamed(QStringLiteral("shanchu")));
    m_submit = new BaseButton(QStringLiteral("确定"), this);
    m_submit->setObjectName(QStringLiteral("btn_Submit"));
    m_submit->setButtonOrangeStyle();
    m_submit->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    m_submit->setContentEdgeInsets(QMargins(12, 2, 12, 2));
    addButton(m_submit);
    connect(btn_Delete(), &QAbstractButton::clicked, this, [this] {
        if (auto *d = m_delegate.get())
            d->AddContactPersonCellDidDeleteClick(this, m_urgencyModel);
    });
    connect(m_submit, &QAbstractButton::clicked, this, [this] {
        if (auto *d = m_delegate.get())
            d->AddContactPersonCellDidConfirmClick(this, m_urgencyModel);
    });
}

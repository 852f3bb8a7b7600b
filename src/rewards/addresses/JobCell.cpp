/*
 * Builds the form row shared by the typing and choosing rows from a FormBuilder row, keeping its
 * title label and value field. Subclasses add to the row through rowLayout, and setModel fills the
 * title, placeholder and value.
 */
#include "rewards/addresses/JobCell.h"

#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/FormBuilder.h"

#include <QHBoxLayout>

JobCell::JobCell(QWidget *parent)
    : QWidget(parent)
{
    m_value = FormBuilder::field(QStringLiteral("txt_Value"), QString());
    QWidget *row = FormBuilder::row(QString(), m_value, nullptr, FormBuilder::TitleLook::Cell);
    // The row is built with an empty title; its label is found by type so setModel can fill it
    // later.
    m_title = row->findChild<CellLabel *>();
    m_title->setObjectName(QStringLiteral("lbl_title"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(row, 1);
    row->show();
}

QHBoxLayout *JobCell::rowLayout() const
{
    // The field's parent is the row itself, so this is where a subclass such as JobChooseCell
    // appends its arrow.
    return qobject_cast<QHBoxLayout *>(m_value->parentWidget()->layout());
}

void JobCell::setModel(const ShowInfoModel &model)
{
    m_model = model;
    m_title->setText(model.title);
    m_value->setPlaceholderText(model.desc);
    // A null value shows as an empty field.
    m_value->setText(model.value.isNull() ? QString(QLatin1String("")) : model.value);
}

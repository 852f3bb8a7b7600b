/*
 * A form row whose value is chosen rather than typed. The inherited text field is made read-only
 * and lets taps pass through to the row. An arrow icon sits at the row's end and is shown only
 * when the row's model asks for it.
 */
#include "rewards/JobChooseCell.h"

#include "ui/BaseTextField.h"
#include "ui/ImageExtension.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kArrowSide = 22;
}

JobChooseCell::JobChooseCell(QWidget *parent)
    : JobCell(parent)
{
    setObjectName(QStringLiteral("JobChooseCell"));
    BaseTextField *field = txt_Value();
    field->setReadOnly(true);
    // Taps reach the row: the table selects it and the screen opens the chooser.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowIcon = new QLabel;
    m_arrowIcon->setObjectName(QStringLiteral("arrowIcon"));
    m_arrowIcon->setPixmap(ImageExtension::imageNamed(QStringLiteral("arrow22"), QSize(kArrowSide, kArrowSide)));
    m_arrowIcon->setFixedSize(kArrowSide, kArrowSide);
    m_arrowIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout()->addWidget(m_arrowIcon);
}

void JobChooseCell::setModel(const ShowInfoModel &model)
{
    JobCell::setModel(model);
    // The arrow is set after the base model, so it follows each new model's arrow flag whenever
    // the row is given a model again.
    m_arrowIcon->setVisible(model.arrow);
}

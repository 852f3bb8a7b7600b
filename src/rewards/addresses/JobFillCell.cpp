/*
 * Turns the shared row into a typing row: setModel caps the field by its placeholder, and each
 * edit the user makes goes to the model's block and is then stored as the row's value.
 */
#include "rewards/addresses/JobFillCell.h"

#include "ui/BaseTextField.h"
#include "ui/FormBuilder.h"

JobFillCell::JobFillCell(QWidget *parent)
    : JobCell(parent)
{
    setObjectName(QStringLiteral("JobFillCell"));
    // Only the user's own edits: the screen filling the row tells nobody.
    connect(txt_Value(), &QLineEdit::textEdited, this, &JobFillCell::txt_EditingChanged);
}

int JobFillCell::capForPlaceholder(const QString &placeholder)
{
    // Only an exact placeholder match caps the field; "请输入手机号码" gives 11, and any other text gives
    // 0, which means no cap.
    if (placeholder == u"请输入手机号码")
        return kPhoneCap;
    if (placeholder == u"请入邮政编码")
        return kZipCodeCap;
    return 0;
}

void JobFillCell::setModel(const ShowInfoModel &model)
{
    JobCell::setModel(model);
    if (const int cap = capForPlaceholder(model.desc); cap > 0)
        FormBuilder::capField(txt_Value(), cap);
}

void JobFillCell::txt_EditingChanged(const QString &text)
{
    // Without a block, an edit is not kept in m_model.value either.
    if (!m_model.operationParamBlock)
        return;
    m_model.operationParamBlock(text);
    m_model.value = text;
}

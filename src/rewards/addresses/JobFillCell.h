#pragma once

#include "rewards/addresses/JobCell.h"

// A form row to type into. Every edit hands the whole text to the row's
// block and keeps it as the row's value. The mobile number ("请输入手机号码")
// is capped at 11 characters and the postal code ("请入邮政编码") at 6, by the
// app's one field cap (FormBuilder::capField); the other rows take any length.
class JobFillCell : public JobCell
{
    Q_OBJECT
public:
    static constexpr int kPhoneCap = 11;
    static constexpr int kZipCodeCap = 6;

    explicit JobFillCell(QWidget *parent = nullptr);

    void setModel(const ShowInfoModel &model) override;

    // The typing limit the row's placeholder asks for; 0 for none.
    static int capForPlaceholder(const QString &placeholder);

private:
    void txt_EditingChanged(const QString &text);
};

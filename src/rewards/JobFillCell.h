#pragma once

#include "rewards/JobCell.h"

// A form row to type into. Every edit hands the whole text to the row's
// block and keeps it as the row's value. The mobile number row ("请输入手机号码")
// takes typing while it holds fewer than 11 characters and the postal code
// row ("请入邮政编码") fewer than 6; past that only deletions.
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

#pragma once

#include "rewards/addresses/JobCell.h"

// A form row to type into. Every edit hands the whole text to the row's
// block and keeps it as the row's value. The receiver ("请填写收货人姓名")
// holds at most 20 characters, the street ("请输入所在街道") 30, the mobile
// number ("请输入手机号码") 11 and the postal code ("请入邮政编码") 6, by the
// app's one field cap (FormBuilder::capField).
class JobFillCell : public JobCell
{
    Q_OBJECT
public:
    // A receiver's name, as the other name fields of the app take it.
    static constexpr int kNameCap = 20;
    // A street or town: the detail row holds the rest of the address.
    static constexpr int kStreetCap = 30;
    static constexpr int kPhoneCap = 11;
    static constexpr int kZipCodeCap = 6;

    explicit JobFillCell(QWidget *parent = nullptr);

    void setModel(const ShowInfoModel &model) override;

    // The typing limit the row's placeholder asks for; 0 for none.
    static int capForPlaceholder(const QString &placeholder);

private:
    void txt_EditingChanged(const QString &text);
};

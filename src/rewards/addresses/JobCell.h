#pragma once

#include "controls/ShowInfoModel.h"

#include <QWidget>

class BaseTextField;
class QHBoxLayout;
class QLabel;

// What the two rows of the address form share: the row's title on the left
// and a field showing the row's value, its description as the placeholder.
class JobCell : public QWidget
{
    Q_OBJECT
public:
    QLabel *lbl_title() const { return m_title; }
    BaseTextField *txt_Value() const { return m_value; }
    const ShowInfoModel &model() const { return m_model; }
    // Shows the row: title, placeholder and value (empty when none).
    virtual void setModel(const ShowInfoModel &model);

protected:
    explicit JobCell(QWidget *parent = nullptr);
    QHBoxLayout *rowLayout() const;

    ShowInfoModel m_model;

private:
    QLabel *m_title = nullptr;
    BaseTextField *m_value = nullptr;
};

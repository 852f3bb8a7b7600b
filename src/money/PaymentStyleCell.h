#pragma once

#include "net/PayModel.h"
#include "ui/Metrics.h"

#include <QWidget>

class QLabel;

// One top-up pay method in the pay sheet's choice page: its logo, its name
// and a tick on the chosen one.
class PaymentStyleCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = Metrics::formRowHeight;

    explicit PaymentStyleCell(QWidget *parent = nullptr);
    static PaymentStyleCell *viewFromXib() { return new PaymentStyleCell; }

    PayModel model() const { return m_model; }
    void setModel(const PayModel &model);

    QLabel *iconImage() const { return m_icon; }
    QLabel *lbl_Name() const { return m_name; }
    QLabel *selectedImageView() const { return m_selected; }

private:
    PayModel m_model;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_selected = nullptr;
};

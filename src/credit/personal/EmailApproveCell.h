#pragma once

#include "credit/personal/EmailModel.h"

#include <QWidget>

class QLabel;

// A row of the bill e-mail list: the address, or (the trailing row) the
// offer to add one, with its icon. No screen shows it yet: only its tests
// and screen pictures do.
class EmailApproveCell : public QWidget
{
    Q_OBJECT
public:
    // The labels' left offset without and with the icon.
    static constexpr int kPlainLeft = 15;
    static constexpr int kIconLeft = 50;

    explicit EmailApproveCell(QWidget *parent = nullptr);

    EmailModel model() const { return m_model; }
    void setModel(const EmailModel &model);

    QLabel *iconImageView() const { return m_icon; }
    QLabel *title_Label() const { return m_title; }
    QLabel *emailNameLabel() const { return m_email; }
    int lableLeftConstraint() const { return m_left; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();

    EmailModel m_model;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_email = nullptr;
    int m_left = kPlainLeft;
};

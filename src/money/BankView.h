#pragma once

#include "net/BankTypeModel.h"

#include <QWidget>

class QLabel;

// A bank's logo above its name (the name in 333333, 16 px, centred, made
// smaller to fit the width). Kept for the screens that show a bank on its
// own; the card rows draw their banks themselves.
class BankView : public QWidget
{
    Q_OBJECT
public:
    explicit BankView(QWidget *parent = nullptr);

    BankTypeModel bank() const { return m_bank; }
    // Shows the bank: its name, and its logo loaded from the icon address
    // (nothing until it arrives).
    void setBank(const BankTypeModel &bank);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *iconImageView() const { return m_iconImageView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The name's font: 16 px, or smaller until the name fits the width.
    void fitName();

    BankTypeModel m_bank;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_iconImageView = nullptr;
};

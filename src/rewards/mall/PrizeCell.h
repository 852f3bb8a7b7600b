#pragma once

#include "rewards/mall/EntityGoodModel.h"

#include <QWidget>

class QLabel;

// One of my prizes: picture, name, points, date, order number and whether it
// has been shipped.
class PrizeCell : public QWidget
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("prizeCell"); }
    static constexpr int kRowHeight = 150;

    explicit PrizeCell(QWidget *parent = nullptr);

    // The delivery words of a state and their colour; none for other states.
    static QString statusText(qint64 status);
    static QLatin1String statusColour(qint64 status);

    const EntityGoodModel &entityGoodModel() const { return m_model; }
    void setEntityGoodModel(const EntityGoodModel &model);

    QLabel *icon() const { return m_icon; }
    QLabel *lbl_Title() const { return m_title; }
    QLabel *lbl_Date() const { return m_date; }
    QLabel *lbl_Money() const { return m_money; }
    QLabel *lbl_Order() const { return m_order; }
    QLabel *lbl_Status() const { return m_status; }

private:
    EntityGoodModel m_model;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_order = nullptr;
    QLabel *m_status = nullptr;
};

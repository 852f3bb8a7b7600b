#pragma once

#include "rewards/mall/GoodsModel.h"

#include <QWidget>

#include <optional>

class BaseButton;
class QLabel;

// One row of the lottery goods list: one large picture with the hours badge
// of the draw's last three days in its corner; no name, no price.
class LotteryCell : public QWidget
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("LotteryCell"); }

    explicit LotteryCell(QWidget *parent = nullptr);

    const std::optional<GoodsModel> &goodsModel() const { return m_goods; }
    // A record fills the row; none does nothing at all.
    void setGoodsModel(const std::optional<GoodsModel> &goods);

    QLabel *icon() const { return m_icon; }
    BaseButton *btn_Date() const { return m_badge; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<GoodsModel> m_goods;
    QLabel *m_icon = nullptr;
    BaseButton *m_badge = nullptr;
};

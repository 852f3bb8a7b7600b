#pragma once

#include "rewards/mall/GoodsModel.h"

#include <QWidget>

#include <optional>

class LeftBottomCornerRoundButton;
class QLabel;

// One row of the exchange goods list: picture, name, subtitle, price, the
// stock left and the goods badge, on a white card that leaves a 10-point gap
// under it. The list paints its rows with one of these.
class MoreIngegralCell : public QWidget
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("moreIntegralCell"); }
    // The gap under each card.
    static constexpr int kGap = 10;

    explicit MoreIngegralCell(QWidget *parent = nullptr);

    // The row height the list gives it; the card is 10 shorter.
    double cellH() const { return m_cellH; }
    void setCellH(double height);

    const std::optional<GoodsModel> &goodsModel() const { return m_goods; }
    // A record fills the row; none changes nothing else.
    void setGoodsModel(const std::optional<GoodsModel> &goods);

    QLabel *icon() const { return m_icon; }
    QLabel *lbl_Title() const { return m_title; }
    QLabel *lbl_SubTitle() const { return m_subTitle; }
    QLabel *lbl_Money() const { return m_money; }
    QLabel *lbl_SurplusAmount() const { return m_surplus; }
    LeftBottomCornerRoundButton *btn_message() const { return m_badge; }
    QWidget *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_cellH = 0;
    std::optional<GoodsModel> m_goods;
    QWidget *m_card = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subTitle = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_surplus = nullptr;
    LeftBottomCornerRoundButton *m_badge = nullptr;
};

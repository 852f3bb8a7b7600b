#pragma once

#include "rewards/mall/GoodsModel.h"

#include <QWidget>

#include <optional>

class LeftBottomCornerRoundButton;
class QLabel;

// What the goods cells of the mall's two strips share: a white card with
// the goods' picture, its name and the corner badge, filled from a record or
// shown empty. A cell without a record keeps the look it woke with (blank
// texts, the placeholder, no badge), also after it showed goods before; a
// tap on it opens nothing.
class GoodsCardCell : public QWidget
{
    Q_OBJECT
public:
    explicit GoodsCardCell(QWidget *parent = nullptr);

    QLabel *icon() const { return m_icon; }
    QLabel *lbl_Title() const { return m_title; }
    LeftBottomCornerRoundButton *btn_message() const { return m_badge; }
    const std::optional<GoodsModel> &goodsModel() const { return m_goods; }

    // A record fills the cell; none brings back its empty look.
    void setGoodsModel(const std::optional<GoodsModel> &goods);

signals:
    // The cell was tapped while it shows goods.
    void goodsTapped(const GoodsModel &goods);

protected:
    // Builds the parts below the picture (the title is made already).
    virtual void buildTexts(QWidget *card) = 0;
    // Empties the texts and fills them from the record.
    virtual void clearTexts() = 0;
    virtual void fillTexts(const GoodsModel &goods) = 0;
    // The picture's height in the card.
    virtual int iconHeight() const = 0;

    // Builds the card; subclasses call it from their constructor.
    void build(QLabel *title);

    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBadge();

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    LeftBottomCornerRoundButton *m_badge = nullptr;
    std::optional<GoodsModel> m_goods;
};

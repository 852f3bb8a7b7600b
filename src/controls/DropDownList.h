#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QVariantAnimation;

// A combo control: a label with the current value, a button with an arrow,
// and a list that unfolds below them (44 points per item, at most 200, then
// it scrolls). The control grows by the list's height while open and brings
// itself to the front of its siblings, so lay it where it may grow downwards.
// Choosing a row shows it in the label, runs valueChangedCallback and folds
// the list; value() keeps what was set from outside.
class DropDownList : public QWidget
{
    Q_OBJECT
public:
    enum class ButtonState { Normal, Selected };
    using ValueChangedCallback = std::function<void(DropDownList *list, const QString &text)>;

    static constexpr int kRowHeight = 44;
    static constexpr int kMaxTableHeight = 200;
    static constexpr int kAnimationMs = 200;

    explicit DropDownList(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);
    QString value() const { return m_value; }
    void setValue(const QString &value);
    // What the label shows (the value, or the last chosen row).
    QString valueTextString() const;

    bool isShowList() const { return m_showList; }
    void hideList();
    double tableH() const { return m_tableH; }
    double buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(double width);
    double buttonHeight() const { return m_buttonHeight; }
    void setButtonHeight(double height);
    // True while the list folds or unfolds.
    bool isAnimating() const;

    ValueChangedCallback valueChangedCallback() const { return m_callback; }
    void setValueChangedCallback(ValueChangedCallback callback) { m_callback = std::move(callback); }

    // Kept for the owner; the control does not apply it.
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &colour) { m_labelColor = colour; }

    void setBorderColor(const QColor &colour);
    QColor borderColor() const { return m_borderColor; }
    void setBorderWidth(qreal width);
    qreal borderWidth() const { return m_borderWidth; }
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setLabelTextColor(const QColor &colour);
    void setLabelFont(const QFont &font);
    void setButtonTextColor(const QColor &colour, ButtonState state);
    void setButtonFont(const QFont &font);
    void setButtonBackground(const QColor &colour);
    void setButtonDropDownImage(const QPixmap &image, ButtonState state);
    void setButtonDropDownText(const QString &text, ButtonState state);

    // The given size, or for an empty one the label's natural size widened by
    // two button widths.
    QSize sizeThatFits(const QSize &size) const;

    QLabel *valueText() const { return m_valueText; }
    QPushButton *dropDownButton() const { return m_dropDownButton; }
    QListWidget *tableView() const { return m_tableView; }

    // The button's arrows ("open22" pointing down, "close22" up), white.
    static QPixmap arrowImage(bool open);

public slots:
    void dropDownButtonTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();
    void reloadTable();
    void updateButton();
    void chooseRow(int row);

    QStringList m_items;
    QString m_value;
    QLabel *m_valueText = nullptr;
    QPushButton *m_dropDownButton = nullptr;
    QListWidget *m_tableView = nullptr;
    QVariantAnimation *m_resize = nullptr;
    bool m_showList = false;
    double m_tableH = 0;
    double m_buttonWidth = 40;
    double m_buttonHeight = 40;
    // The control's height with the list folded.
    int m_closedHeight = -1;
    ValueChangedCallback m_callback;
    QColor m_labelColor;
    QColor m_borderColor;
    QColor m_labelBorderColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
    QHash<int, QColor> m_buttonTextColors;
    QHash<int, QString> m_buttonTexts;
    QColor m_buttonBackground;
};

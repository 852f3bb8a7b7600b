#pragma once

#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class BaseTextField;
class QLabel;
class QLineEdit;
class QPushButton;
class SixBoxPasswordView;

// A top-up sheet kept as a demonstration of the money controls together: an
// amount field, a remaining-balance field, a bank button that opens a picker
// of three fixed rows, and the six-box cash-password entry. No screen opens
// it and it sends nothing: the wallet's real top-up is its 充值 sheet.
//
//     auto *pop = new TopUpPop;
//     pop->show();          // slides up over the dimmed window
//
// A tap on the dimming above the panel closes it (dismiss() does too); it
// then deletes itself, so keep it in a QPointer. While the number pad is up
// the panel rides above it.
class TopUpPop : public QWidget, public PickerViewDataSource, public PickerViewDelegate, public ChoosePickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kPasswordHeight = 44;

    explicit TopUpPop(QWidget *parent = nullptr);
    ~TopUpPop() override;

    // The three demonstration rows, the bank button's title before a choice.
    static QStringList defaultBankItems();
    static QString selectBankTitle();

    BaseTextField *txt_Money() const { return m_money; }
    BaseTextField *txt_RemainMoney() const { return m_remainMoney; }
    QPushButton *btn_SelectBank() const { return m_selectBank; }
    SixBoxPasswordView *passwordView() const { return m_passwordView; }
    QWidget *passwordViewImage() const { return m_passwordViewImage; }
    QList<QLineEdit *> passwordArray() const;
    QLineEdit *hideTextField() const;
    QWidget *panel() const { return m_panel; }
    ChoosePickerView *bankPickerView() const { return m_bankPickerView; }
    QStringList bankItems() const { return m_bankItems; }

    // PickerViewDataSource / PickerViewDelegate: one column of bank rows.
    int numberOfComponentsInPickerView(PickerView *picker) override;
    int numberOfRowsInComponent(PickerView *picker, int component) override;
    QWidget *viewForRow(PickerView *picker, int row, int component, QWidget *reusingView) override;
    // ChoosePickerViewDelegate: the chosen row becomes the button's title.
    void pickerViewDidDoneClick(PickerView *pickerView) override;

public slots:
    // Over the key window, the amount field ready for typing.
    void show();
    void dismiss();
    void btn_SelectBankClick();
    // The number pad comes up for the six boxes / goes down.
    void tap();
    void hidePad();

private:
    void buildPanel();
    void layoutPanel();
    void showActive(bool active);
    void keyboardWillShow(const QRect &endFrame);
    void keyboardWillHide();
    void submit(const QString &password);
    int restingY() const;

    QWidget *m_panel = nullptr;
    BaseTextField *m_money = nullptr;
    BaseTextField *m_remainMoney = nullptr;
    QPushButton *m_selectBank = nullptr;
    QWidget *m_passwordViewImage = nullptr;
    SixBoxPasswordView *m_passwordView = nullptr;
    QPointer<ChoosePickerView> m_bankPickerView;
    QStringList m_bankItems;
    bool m_shown = false;
};

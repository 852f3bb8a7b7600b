#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "util/WeakDelegate.h"

class BaseLabel;
class ChoosePickerView;
class PickerView;
class QLabel;
class QPushButton;

// Told when the user taps "确定" on a picker sheet. Optional.
class ChoosePickerViewDelegate
{
public:
    virtual ~ChoosePickerViewDelegate() = default;
    // Read the chosen rows from the picker (selectedRowInComponent).
    virtual void pickerViewDidDoneClick(PickerView *pickerView) { Q_UNUSED(pickerView) }
};

// The bottom sheet through which a screen lets the user pick values from a
// wheel: a panel with a title, "取消", "确定" and a picker slides up over the
// dimmed window. The caller supplies the picker's rows.
//
//     auto *sheet = new ChoosePickerView;
//     sheet->pickerView()->setDataSource(this);
//     sheet->pickerView()->setDelegate(this);
//     sheet->setDelegate(this);
//     sheet->setTitle(QStringLiteral("借款天数"));
//     sheet->pickerView()->selectRow(current, 0, false);
//     sheet->show();
//
// "确定" tells the delegate first, then the sheet slides down while fading
// out; "取消" only slides it down. Only these two buttons close it. A sheet is
// shown once: when it has gone it deletes itself, so keep it in a QPointer.
class ChoosePickerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTravel = 280;
    static constexpr int kAnimationMs = 300;
    static constexpr int kBarHeight = 44;
    static constexpr int kPanelHeight = kBarHeight + 216;

    ChoosePickerView();
    ~ChoosePickerView() override;

    ChoosePickerViewDelegate *delegate() const;
    void setDelegate(ChoosePickerViewDelegate *delegate);

    PickerView *pickerView() const { return m_pickerView; }
    void setTitle(const QString &title);

    // The sheet's parts, for callers and tests.
    QWidget *panel() const { return m_panel; }
    // The dimmed backdrop (the sheet host's), once shown.
    QWidget *bgView() const;
    QLabel *lbl_Title() const;
    QPushButton *btn_Cancel() const { return m_btnCancel; }
    QPushButton *btn_Done() const { return m_btnDone; }
    // 1 while shown, falls to 0 as the sheet hides.
    qreal alpha() const;
    bool isHiding() const;

    // How far the panel's bottom edge sits above the window's bottom edge:
    // 0 when it is up, negative while it is below.
    int bottomOffset() const;

    // The row view for a picker delegate's viewForRow: the given view when
    // there is one, otherwise a new centred label (333333, 16 pt, shrinking
    // to fit) that the caller puts the row's text on.
    static QWidget *showReusingView(QWidget *view);

public slots:
    void show();
    void hide();
    void btn_CancelClick();
    void btn_DoneClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanel();

    WeakDelegate<ChoosePickerViewDelegate> m_delegate;
    QWidget *m_panel = nullptr;
    BaseLabel *m_lblTitle = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnDone = nullptr;
    PickerView *m_pickerView = nullptr;
    bool m_shown = false;
};

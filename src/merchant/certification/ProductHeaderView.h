#pragma once

#include "net/UserAuthInfoModel.h"

#include <QPointer>
#include <QWidget>

class BaseLabel;
class QLabel;
#include "controls/WaterWaveView.h"

// The header of the certification tab: how far certification has come, in
// percent, over a slowly rolling wave.
class ProductHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductHeaderView(QWidget *parent = nullptr);

    UserAuthInfoModel model() const { return m_model; }
    void setModel(const UserAuthInfoModel &model);

    QLabel *lbl_SuccessDegree = nullptr;
    QLabel *lbl_Degree = nullptr;
    BaseLabel *lbl_Info = nullptr;
    // Built on first use, behind everything else.
    WaterWaveView *waterWaveView();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    UserAuthInfoModel m_model;
    QPointer<WaterWaveView> m_waterWaveView;
};

/*
 * Shows the certification percentage as a large orange number with a smaller percent sign and a
 * caption beneath, over an animated wave. waterWaveView() builds the wave on first use, the
 * constructor starts it, and resizeEvent keeps it as tall as the view; setModel changes only the
 * number.
 */
#include "merchant/certification/ProductHeaderView.h"

#include "controls/WaterWaveView.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kDegreePoints = 48;
constexpr int kUnitPoints = 20;
constexpr int kInfoPoints = 13;
// The wave's fill level stays at one half whatever percent the model carries, because setModel
// never touches the wave.
constexpr double kWaveLevel = 0.5;
} // namespace

ProductHeaderView::ProductHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductHeaderView"));
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    // The number and the percent sign side by side, the caption under them.
    lbl_SuccessDegree = new QLabel(QStringLiteral("0"), this);
    lbl_SuccessDegree->setObjectName(QStringLiteral("lbl_SuccessDegree"));
    // Plain text, so the digits and the sign are never read as rich text.
    lbl_SuccessDegree->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(lbl_SuccessDegree, Palette::orange, kDegreePoints);
    lbl_Degree = new QLabel(QStringLiteral("%"), this);
    lbl_Degree->setObjectName(QStringLiteral("lbl_Degree"));
    lbl_Degree->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(lbl_Degree, Palette::orange, kUnitPoints);
    lbl_Info = new BaseLabel(QStringLiteral("认证完成度"), this);
    lbl_Info->setObjectName(QStringLiteral("lbl_Info"));
    FontHelp::applyTextStyle(lbl_Info, Palette::textLight, kInfoPoints);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch();
    auto *degree = new QHBoxLayout;
    degree->setSpacing(2);
    degree->addStretch();
    // Both labels align to the bottom, so the 48-point number and the 20-point sign share one
    // lower edge instead of being centred against each other.
    degree->addWidget(lbl_SuccessDegree, 0, Qt::AlignBottom);
    degree->addWidget(lbl_Degree, 0, Qt::AlignBottom);
    degree->addStretch();
    column->addLayout(degree);
    column->addWidget(lbl_Info, 0, Qt::AlignHCenter);
    column->addStretch();

    // The first call to waterWaveView() creates the wave here, at whatever height the view has
    // now; resizeEvent corrects it once the layout sizes the view.
    waterWaveView()->startWave();
}

WaterWaveView *ProductHeaderView::waterWaveView()
{
    if (!m_waterWaveView) {
        auto *wave = new WaterWaveView(this);
        wave->setObjectName(QStringLiteral("waterWaveView"));
        wave->setPercent(kWaveLevel);
        wave->setFirstWaveColor(Palette::color(Palette::waveFront));
        QColor second = Palette::color(Palette::waveBack);
        second.setAlphaF(0.5);
        wave->setSecondWaveColor(second);
        wave->setAttribute(Qt::WA_TransparentForMouseEvents);
        wave->setGeometry(0, 0, Window::phoneSize().width(), height());
        // Lowered beneath its siblings so the labels draw over it, and transparent to the mouse so
        // taps pass through to what lies beneath.
        wave->lower();
        m_waterWaveView = wave;
    }
    return m_waterWaveView;
}

void ProductHeaderView::setModel(const UserAuthInfoModel &model)
{
    m_model = model;
    lbl_SuccessDegree->setText(QString::number(model.percent));
}

void ProductHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    waterWaveView()->setGeometry(0, 0, Window::phoneSize().width(), height());
}

#include "security/SecurityGesturesViewController.h"

#include "app/CommonHelp.h"
#include "security/HZNGestureSwitch.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/CellLabel.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>

SecurityGesturesViewController::SecurityGesturesViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void SecurityGesturesViewController::viewDidLoad()
{
    setTitle(QStringLiteral("安全手势"));
    setupClear();
    BaseTableViewController::viewDidLoad();
}

void SecurityGesturesViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    setupData();
}

void SecurityGesturesViewController::setupClear()
{
    setSwitchOn(false);
}

void SecurityGesturesViewController::setupData()
{
    // Recomputed on every appearance, so an abandoned set or verify flow
    // leaves the switch showing what the keychain really holds. Until the
    // keychain has answered the switch takes no tap: flipped on the old
    // state, it would set a new pattern without checking the one in force.
    setStateKnown(false);
    SecurityScreens::whenGestureLockKnown(this, [this](bool inForce) {
        m_patternInForce = inForce;
        setSwitchOn(m_patternInForce);
        setStateKnown(true);
        reloadData();
    });
}

void SecurityGesturesViewController::setStateKnown(bool known)
{
    m_stateKnown = known;
    if (m_gestureSwitch)
        m_gestureSwitch->setEnabled(known);
}

void SecurityGesturesViewController::setSwitchOn(bool on)
{
    m_switchOn = on;
    if (m_gestureSwitch)
        m_gestureSwitch->setChecked(on);
}

int SecurityGesturesViewController::numberOfSectionsInTableView()
{
    return m_patternInForce ? 2 : 1;
}

int SecurityGesturesViewController::numberOfRowsInSection(int)
{
    return 1;
}

QWidget *SecurityGesturesViewController::cellForRowAtIndexPath(int section, int row)
{
    Q_UNUSED(row)
    auto *cell = new QWidget;
    ViewExtension::fillBackground(cell, Palette::color(Palette::white));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(15, 0, 15, 0);

    if (section == 0) {
        cell->setObjectName(QStringLiteral("gestureSwitchCell"));
        layout->addWidget(new CellLabel(QStringLiteral("安全手势"), cell));
        layout->addStretch();
        auto *gestureSwitch = new HZNGestureSwitch(cell);
        gestureSwitch->setObjectName(QStringLiteral("gestureSwitch"));
        gestureSwitch->setFixedSize(gestureSwitch->sizeHint());
        gestureSwitch->setChecked(m_switchOn);
        gestureSwitch->setEnabled(m_stateKnown);
        connect(gestureSwitch, &HZNGestureSwitch::clicked, this, [this](bool on) {
            m_switchOn = on;
            gesturesValueChanged(on);
        });
        layout->addWidget(gestureSwitch);
        m_gestureSwitch = gestureSwitch;
    } else {
        cell->setObjectName(QStringLiteral("changeGestureCell"));
        layout->addWidget(new CellLabel(QStringLiteral("修改手势密码"), cell));
        layout->addStretch();
        auto *arrow = new QLabel(cell);
        arrow->setText(QStringLiteral("›"));
        QFont f = arrow->font();
        f.setPixelSize(Metrics::arrowFontSize);
        arrow->setFont(f);
        QPalette ap = arrow->palette();
        ap.setColor(QPalette::WindowText, Palette::color(Palette::chevron));
        arrow->setPalette(ap);
        layout->addWidget(arrow);
    }
    return cell;
}

void SecurityGesturesViewController::gesturesValueChanged(bool on)
{
    if (!on) {
        CommonHelp::pushRegistered<HZNGestureVertifyViewController>(
            this, CommonHelp::kClassNames, SecurityScreens::kHZNGestureVertifyViewController,
            [](HZNGestureVertifyViewController *verify) { verify->setIsValidatePassword(true); });
        return;
    }
    AlertController::alertShowWithTarget(this, QString(), QStringLiteral("只有在进入\"我\"时需要安全手势"),
                                         QStringLiteral("确定"), [this] {
                                             CommonHelp::pushRegistered<HZNGestureViewController>(
                                                 this, CommonHelp::kClassNames, SecurityScreens::kHZNGestureViewController,
                                                 [](HZNGestureViewController *set) {
                                                     set->setType(HZNGestureViewController::TypeSet);
                                                 });
                                         });
}

void SecurityGesturesViewController::didSelectRowAtIndexPath(int section, int row)
{
    // The change row still shown from the last appearance may be stale
    // until the keychain answers (the lock may have gone meanwhile): like
    // the switch, it takes no tap before then.
    if (section != 1 || row != 0 || !m_stateKnown)
        return;
    CommonHelp::pushRegistered<HZNGestureVertifyViewController>(
        this, CommonHelp::kClassNames, SecurityScreens::kHZNGestureVertifyViewController,
        [](HZNGestureVertifyViewController *verify) { verify->setIsValidatePassword(false); });
}

HZNGestureSwitch *SecurityGesturesViewController::gestureSwitch() const
{
    return m_gestureSwitch;
}

#include "security/SecurityGesturesViewController.h"

#include "app/CommonHelp.h"
#include "security/HZNGestureLockout.h"
#include "security/HZNGestureSwitch.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room for the line that the lock could not be read and its "重试".
constexpr int kUnreadFooterHeight = 90;
} // namespace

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
    // A keychain that could not be read leaves it so: the lock may be on,
    // and turning it on or off now would set a pattern over one never
    // checked, or drop one.
    setStateKnown(false);
    SecurityScreens::whenGestureLockKnown(this, [this](SecurityScreens::GestureLock lock) {
        m_readFailed = lock == SecurityScreens::GestureLock::NotKnown;
        m_patternInForce = lock == SecurityScreens::GestureLock::Set;
        // Not known is shown as it guards: on.
        setSwitchOn(lock != SecurityScreens::GestureLock::NotSet);
        setStateKnown(!m_readFailed);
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

QWidget *SecurityGesturesViewController::viewForFooterInSection(int section)
{
    if (section != 0 || !m_readFailed)
        return BaseTableViewController::viewForFooterInSection(section);
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("unreadFooter"));
    auto *layout = new QVBoxLayout(footer);
    layout->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, 0);
    QLabel *line = FontHelp::label(QStringLiteral("lbl_Unread"), Palette::orange, Metrics::bodyFontSize, footer);
    line->setText(HZNGestureLockout::unreadMessage());
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    layout->addWidget(line);
    auto *retry = new QPushButton(QStringLiteral("重试"), footer);
    retry->setObjectName(QStringLiteral("btn_Retry"));
    retry->setFlat(true);
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                        "font-size: %2px; padding: 6px; }")
                             .arg(Palette::css(Palette::tint))
                             .arg(Metrics::formFontSize));
    // The answer rebuilds the table (and this footer).
    connect(retry, &QPushButton::clicked, this, [this] { setupData(); });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    return footer;
}

double SecurityGesturesViewController::heightForFooterInSection(int section)
{
    if (section == 0 && m_readFailed)
        return kUnreadFooterHeight;
    return BaseTableViewController::heightForFooterInSection(section);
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

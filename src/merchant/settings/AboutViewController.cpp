/*
 * Builds the about screen as a four-row table whose rows are made once in the constructor and
 * handed out unchanged by the table callbacks. Loading clears the version label, styles the
 * marker, places the footer, then reads the installed version and the store's version; the marker
 * shows only when the store's version is newer. A tap dispatches by row index to the update offer,
 * the agreement page, the store page or the QR code screen. The footer is re-centred on every
 * resize.
 */
#include "merchant/settings/AboutViewController.h"

#include "ui/FormBuilder.h"
#include "app/CommonHelp.h"
#include "app/GuideHelp.h"
#include "controls/ShowInfoModel.h"
#include "merchant/me/InviteShare.h"
#include "merchant/MerchantScreens.h"
#include "net/URLHelp.h"
#include "net/VersionCompare.h"
#include "platform/SystemSettings.h"
#include "controls/MenuRowCell.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "app/WebPage.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>

namespace {
QWidget *menuRow(const QString &title)
{
    auto *row = new MenuRowCell(ShowInfoModel::initWithTitle(title, QString()));
    return FormBuilder::keep(row);
}
} // namespace

AboutViewController::AboutViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("AboutViewController"));
    // Rows are built once and reused: cellForRowAtIndexPath returns the same widgets on every
    // call.
    m_rows[0] = menuRow(QStringLiteral("版本更新"));
    m_rows[0]->setObjectName(QStringLiteral("versionRow"));
    m_lblVersion = new BaseLabel(m_rows[0]);
    m_lblVersion->setObjectName(QStringLiteral("lbl_Version"));
    m_lblVersion->setTextFormat(Qt::PlainText);
    m_btnNew = new BaseButton(QStringLiteral("NEW"), m_rows[0]);
    m_btnNew->setObjectName(QStringLiteral("btn_New"));
    // The marker and the version sit before the row's arrow.
    auto *layout = static_cast<QHBoxLayout *>(m_rows[0]->layout());
    layout->addWidget(m_btnNew);
    layout->addWidget(m_lblVersion);
    m_rows[1] = menuRow(QStringLiteral("用户协议"));
    m_rows[2] = menuRow(QStringLiteral("去评分"));
    m_rows[3] = menuRow(QStringLiteral("分享二维码"));
    // Parenting to the controller ties the rows' lifetime to it rather than to whatever the table
    // does with them.
    for (QWidget *row : m_rows)
        row->setParent(this);
}

void AboutViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("关于澄禾"));
    setupClear();
    setupUI();
    setupData();
}

void AboutViewController::setupClear()
{
    m_lblVersion->clear();
}

void AboutViewController::setupUI()
{
    m_btnNew->setButtonNEWStyle();
    // footerLabel must run first: placeFooter returns at once while no footer exists.
    footerLabel();
    placeFooter();
}

void AboutViewController::setupData()
{
    // The marker starts hidden and shows only once a newer version is confirmed below.
    setNewWidth(0);
    m_oldVersion = GuideHelp::getCurrentVersion();
    // An installed version of 2.3.1 reads "V2.3.1".
    m_lblVersion->setText(QStringLiteral("V%1").arg(m_oldVersion));
    // Read once: a lookup that finishes later shows on the next visit.
    m_appNewVersion = GuideHelp::getNewVersion();
    if (hasNewerVersion())
        setNewWidth(kNewMarkerWidth);
}

bool AboutViewController::hasNewerVersion() const
{
    // A null string means the lookup had not answered when the page loaded, and then no update is
    // offered.
    return !m_appNewVersion.isNull() && VersionCompare::isNewer(m_appNewVersion, m_oldVersion);
}

void AboutViewController::setNewWidth(int width)
{
    m_newWidth = width;
    m_btnNew->setFixedWidth(width);
    m_btnNew->setVisible(width > 0);
}

BaseLabel *AboutViewController::footerLabel()
{
    if (m_footer)
        return m_footer;
    auto *label = new BaseLabel(QStringLiteral("Copyright © 澄禾 版权所有"), this);
    label->setObjectName(QStringLiteral("footerLabel"));
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    label->show();
    m_footer = label;
    return label;
}

void AboutViewController::placeFooter()
{
    if (!m_footer)
        return;
    // Centred horizontally and 100 px above the bottom: in a 375 x 667 view with a 200 px wide
    // footer it lands at (87, 567); raise keeps it above the table.
    m_footer->move((width() - m_footer->width()) / 2, height() - kFooterFromBottom);
    m_footer->raise();
}

void AboutViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    placeFooter();
}

int AboutViewController::numberOfRowsInSection(int section)
{
    return section == 0 ? 4 : 0;
}

QWidget *AboutViewController::cellForRowAtIndexPath(int section, int row)
{
    // Any index outside 0..3, or any other section, gives nullptr.
    return section == 0 && row >= 0 && row < 4 ? m_rows[row] : nullptr;
}

int AboutViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void AboutViewController::didSelectRowAtIndexPath(int, int row)
{
    // Rows by index: 0 version, 1 user agreement, 2 store page, 3 QR code; a tap on row 0 with no
    // newer version does nothing.
    switch (row) {
    case 0:
        if (hasNewerVersion())
            offerUpdate();
        break;
    case 1: {
        WebPage::open(this, QStringLiteral("用户协议"), QStringLiteral("secrecy.html"));
        break;
    }
    case 2:
        openStorePage();
        break;
    case 3:
        CommonHelp::pushRegistered(this, AccountScreens::kMeStoryboard, MerchantScreens::kQrCodeVC);
        break;
    default:
        break;
    }
}

void AboutViewController::offerUpdate()
{
    GuideHelp::offerUpdate(this, m_appNewVersion);
}

void AboutViewController::openStorePage()
{
    // The store's page of the app as the lookup gave it; until a lookup has
    // answered, the product's download page stands in.
    QUrl page(GuideHelp::getNewURL(), QUrl::StrictMode);
    if (!URLHelp::isWebAddress(page))
        page = InviteShare::downloadPageUrl();
    if (!page.isEmpty())
        SystemSettings::instance()->openURL(page);
}

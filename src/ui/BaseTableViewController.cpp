/*
 * Builds a screen around one TableView that fills it edge to edge, and answers the table's
 * data-source queries by calling virtual methods that subclasses override. Headers and footers
 * returned by subclasses are made transparent before the table uses them. The colours, separator
 * and bottom inset are applied in viewDidLoad, which then reloads the table. The advice banner is
 * built lazily and cached, and the back item asks before it pops the screen.
 */
#include "ui/BaseTableViewController.h"

#include "ui/AlertController.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/UIBarButtonItem.h"
#include "ui/Window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kBottomInset = 20;
constexpr int kAdviceX = 15;

// Section headers and footers show the table's background through them.
QWidget *clearedBackground(QWidget *view)
{
    // A null header or footer passes through unchanged.
    if (view)
        view->setAutoFillBackground(false);
    return view;
}
} // namespace

BaseTableViewController::BaseTableViewController(QWidget *parent)
    : ViewController(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new TableView(this);
    layout->addWidget(m_table);
    // Each entry forwards to a virtual method, so an override in a subclass answers the table; the
    // header and footer views are passed through clearedBackground.
    m_table->setDataSource({
        [this] { return numberOfSectionsInTableView(); },
        [this](int s) { return numberOfRowsInSection(s); },
        [this](int s, int r) { return cellForRowAtIndexPath(s, r); },
        [this](int s, int r) { return heightForRowAtIndexPath(s, r); },
        [this](int s) { return clearedBackground(viewForHeaderInSection(s)); },
        [this](int s) { return heightForHeaderInSection(s); },
        [this](int s) { return clearedBackground(viewForFooterInSection(s)); },
        [this](int s) { return heightForFooterInSection(s); },
    });
    connect(m_table, &TableView::didSelectRow, this, &BaseTableViewController::didSelectRowAtIndexPath);
    // Dragging the table hides the keyboard; a tap on a row does not.
    connect(m_table, &TableView::willBeginDragging, this, &ViewController::endEditing);
}

void BaseTableViewController::viewDidLoad()
{
    const QColor background = Palette::color(Palette::background);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    m_table->setBackgroundColor(background);
    m_table->setSeparatorColor(Palette::color(Palette::separator));
    m_table->setBottomInset(kBottomInset);
    // Reloading after the colours and inset are set means the first rows are laid out with them.
    reloadData();
}

void BaseTableViewController::mousePressEvent(QMouseEvent *event)
{
    // Presses that no part of the screen took come up to the screen itself.
    if (m_tapEndsEditing)
        endEditing();
    ViewController::mousePressEvent(event);
}

void BaseTableViewController::reloadData()
{
    m_table->reloadData();
}

int BaseTableViewController::numberOfRowsInSection(int)
{
    return 0;
}

QWidget *BaseTableViewController::cellForRowAtIndexPath(int, int)
{
    return nullptr;
}

int BaseTableViewController::heightForRowAtIndexPath(int, int)
{
    // The default row height is 44.
    return 44;
}

void BaseTableViewController::didSelectRowAtIndexPath(int, int) {}

QWidget *BaseTableViewController::viewForHeaderInSection(int)
{
    return nullptr;
}

double BaseTableViewController::heightForHeaderInSection(int)
{
    return 10;
}

QWidget *BaseTableViewController::viewForFooterInSection(int)
{
    return nullptr;
}

double BaseTableViewController::heightForFooterInSection(int)
{
    return double(0.1f);
}

QWidget *BaseTableViewController::adviceContent()
{
    // m_advice is a QPointer, so if the banner is deleted the next call builds a new one from the
    // current advice title.
    if (m_advice)
        return m_advice;
    auto *banner = new QWidget(this);
    // The banner starts hidden; the caller decides when and where it appears.
    banner->hide();
    banner->setObjectName(QStringLiteral("adviceContent"));
    FormBuilder::keep(banner);
    auto *label = new BaseLabel(m_adviceTitle, banner);
    label->setObjectName(QStringLiteral("adviceLabel"));
    label->setWordWrap(true);
    // The label spans the phone width less 15 on each side: for a phone width of 375 it is 345
    // wide.
    const int width = Window::phoneSize().width() - 2 * kAdviceX;
    // heightForWidth returns a value of 0 or less when the label's height does not depend on its
    // width, and the size hint's height is used then; a 20-high text in the 50-high banner starts
    // at y 15.
    const int fitted = label->heightForWidth(width) > 0 ? label->heightForWidth(width) : label->sizeHint().height();
    // Centred in the 50-point banner; a taller text starts above its top and
    // the banner keeps its height.
    label->setGeometry(kAdviceX, int((adviceContentH() - fitted) / 2), width, fitted);
    m_advice = banner;
    return banner;
}

void BaseTableViewController::setupEditLeftItem()
{
    NoHighlitedButton *item = UIBarButtonItem::initWithImage(
        ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")), QPixmap(), this,
        [this] { back(); });
    item->setObjectName(QStringLiteral("backItem"));
    setLeftBarButtonItem(item);
}

void BaseTableViewController::back()
{
    // The second handler is empty, so the other choice only closes the alert; the pop happens only
    // when the screen is on a navigation stack.
    AlertController::notSubmittedShowWithTarget(
        this,
        [this] {
            if (navigationController())
                navigationController()->popViewControllerAnimated(true);
        },
        {});
}

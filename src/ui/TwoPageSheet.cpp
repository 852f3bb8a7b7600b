/*
 * Builds and drives a bottom sheet whose white content panel holds two full-width pages side by
 * side and slides them sideways by animating one shared left offset. SheetHost raises and lowers
 * the content, and this class hands it a SheetLook with the slide duration, optional key handlers
 * and callbacks that track whether the sheet is open. layoutPages is the only place that turns the
 * offset into geometry, and it runs on construction, on every animation step and on every resize.
 * Static helpers build the title bars, lines, choice rows and submit button that subclasses pass
 * to layoutMainPage and layoutChoicePage. A small card state decides what card lines say and
 * whether taps and confirms go ahead.
 */
#include "ui/TwoPageSheet.h"

#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

// The content's first geometry uses this widget's size at construction; the real size arrives
// later through resizeEvent, which places the content again.
TwoPageSheet::TwoPageSheet(QWidget *parent)
    : QWidget(parent)
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("sheetContent"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral("#sheetContent { background: #%1; }").arg(Palette::white));
    // Below the bottom edge until the host raises it.
    m_content->setGeometry(0, height(), width(), kContentHeight);
    // The pages move inside a clipping frame the size of one page.
    m_pages = new QWidget(m_content);
    m_pages->setObjectName(QStringLiteral("sheetPages"));
    m_mainPage = new QWidget(m_pages);
    m_mainPage->setObjectName(QStringLiteral("mainPage"));
    m_choicePage = new QWidget(m_pages);
    m_choicePage->setObjectName(QStringLiteral("choicePage"));
    // Puts both pages in place for the starting offset of 0, so the main page shows first.
    layoutPages();
}

int TwoPageSheet::contentLeft() const
{
    // While a slide runs, this is the current step of the animation, not its target.
    return m_left;
}

bool TwoPageSheet::showSheet()
{
    // The panel's look comes from SheetHost's sliding preset, then the class's own duration, tap
    // rule and callbacks are applied on top of it.
    SheetLook look = SheetLook::slidingPanel(m_content, SheetLook::dimAlert);
    look.durationMs = kSlideMs;
    look.hideOnBackgroundTap = m_hidesOnBackgroundTap;
    // m_open turns false as soon as hiding starts, not when it ends, so hideSheet and
    // cardsNotKnownTap treat a leaving sheet as closed.
    look.willHide = [this] {
        m_open = false;
        // Nothing under a leaving sheet takes taps any more.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    look.didShow = [this] { didShow(); };
    // Keys are held only when at least one handler was set through setKeys; with neither set, the
    // look keeps the preset's key handling.
    if (m_escapeKey || m_returnKey) {
        look.holdsKeys = true;
        look.escapeKey = m_escapeKey;
        look.returnKey = m_returnKey;
    }
    // Marked open before the host is asked, so that didShow and anything the host triggers during
    // show already see the sheet as open.
    m_open = true;
    return SheetHost::show(this, look);
}

void TwoPageSheet::setKeys(std::function<void()> escapeKey, std::function<void()> returnKey)
{
    m_escapeKey = std::move(escapeKey);
    m_returnKey = std::move(returnKey);
}

void TwoPageSheet::hideSheet()
{
    // Hiding twice would ask the host twice; after the first hide willHide has cleared m_open, so
    // later calls do nothing.
    if (!m_open)
        return;
    SheetHost::hide(this);
}

void TwoPageSheet::showChoicePage(std::function<void()> done)
{
    m_onChoicePage = true;
    // The target offset is minus the page width: with pages 375 wide, m_left goes from 0 to -375
    // and the choice page, at m_left + 375, arrives at 0.
    slidePages(-m_pages->width(), std::move(done));
}

void TwoPageSheet::showMainPage(std::function<void()> done)
{
    m_onChoicePage = false;
    slidePages(0, std::move(done));
}

void TwoPageSheet::slidePages(int left, std::function<void()> done)
{
    // A slide that is still running is stopped first, so two animations never write m_left at the
    // same time.
    if (m_slide)
        m_slide->stop();
    auto *slide = new QVariantAnimation(this);
    slide->setDuration(kSlideMs);
    // The slide starts from the current offset, so a reversal in mid-slide carries on from where
    // the pages are instead of jumping.
    slide->setStartValue(m_left);
    slide->setEndValue(left);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_left = value.toInt();
        layoutPages();
    });
    // On the last step the offset is set to the exact target, then the optional done block runs
    // once the pages have settled.
    connect(slide, &QVariantAnimation::finished, this, [this, left, done = std::move(done)] {
        m_left = left;
        layoutPages();
        if (done)
            done();
    });
    // The animation deletes itself when stopped, and the QPointer then becomes null; resizeEvent
    // relies on this to tell whether a slide is still running.
    m_slide = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TwoPageSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The content keeps its height above the bottom edge (up, or still below
    // it before the host raises it).
    const int oldHeight = event->oldSize().height();
    // oldSize is negative on the first resize, so raised is 0 and the content stays below the
    // edge. Otherwise, with an old height of 800 and the content at y 450, raised is 350; a new
    // height of 900 puts it at y 550.
    const int raised = oldHeight >= 0 ? oldHeight - m_content->y() : 0;
    m_content->setGeometry(0, event->size().height() - raised, event->size().width(), kContentHeight);
    // A resize while the choice page shows keeps it in view.
    if (m_onChoicePage && !m_slide)
        m_left = -event->size().width();
    layoutPages();
}

void TwoPageSheet::layoutPages()
{
    // The page width follows the content's width, which resizeEvent sets to the sheet's full
    // width.
    const int w = m_content->width();
    m_pages->setGeometry(0, 0, w, kContentHeight);
    m_mainPage->setGeometry(m_left, 0, w, kContentHeight);
    m_choicePage->setGeometry(m_left + w, 0, w, kContentHeight);
}

BaseDarkLabel *TwoPageSheet::titleLabel(QWidget *page, const QString &objectName, const QString &text)
{
    auto *title = new BaseDarkLabel(text, page);
    title->setObjectName(objectName);
    title->setFont(FontHelp::systemFont(Metrics::sheetTitleFontSize));
    title->setAlignment(Qt::AlignCenter);
    return title;
}

QAbstractButton *TwoPageSheet::barButton(QWidget *page, const QString &objectName, const QString &title)
{
    auto *button = new QPushButton(title, page);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setFont(FontHelp::systemFont(Metrics::formFontSize));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #%1; border: none; background: transparent; }")
                              .arg(Palette::textMiddle));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *TwoPageSheet::titleBar(QWidget *page, BaseDarkLabel *title, QAbstractButton *leading,
                                QAbstractButton *trailing)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setFixedHeight(kTitleBarHeight);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#titleBar { border-bottom: 1px solid #%1; }").arg(Palette::separator));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    // The title stays centred whichever side has a button.
    const int side = 60;
    // Both side boxes are a fixed 60 wide whether or not they hold a button, so the stretching
    // title between them has equal room on each side and its text stays centred.
    auto *left = new QWidget(bar);
    left->setFixedWidth(side);
    auto *leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    if (leading)
        leftLayout->addWidget(leading, 0, Qt::AlignLeft);
    auto *right = new QWidget(bar);
    right->setFixedWidth(side);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    if (trailing)
        rightLayout->addWidget(trailing, 0, Qt::AlignRight);
    layout->addWidget(left);
    layout->addWidget(title, 1);
    layout->addWidget(right);
    return bar;
}

// For example, a caption whose size hint is 80 wide gets 100 and lines up with the others, while
// one whose hint is 120 wide gets all 120.
void TwoPageSheet::fitCaption(QLabel *caption)
{
    // The sheets' captions line their values up; one that needs more room
    // than the column gets it whole rather than losing its end.
    caption->setFixedWidth(std::max(kCaptionWidth, caption->sizeHint().width()));
}

QWidget *TwoPageSheet::lineRow(QWidget *page, const QString &caption, QLabel *value)
{
    auto *row = new QWidget(page);
    row->setObjectName(QStringLiteral("lineRow"));
    row->setFixedHeight(Metrics::formRowHeight);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#lineRow { border-bottom: 1px solid #%1; }").arg(Palette::separator));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    auto *title = new CellLabel(caption, row);
    fitCaption(title);
    layout->addWidget(title);
    layout->addWidget(value, 1);
    return row;
}

QAbstractButton *TwoPageSheet::choiceRow(QWidget *page, const QString &objectName, const QString &caption,
                                         QLabel **icon, QLabel **name)
{
    constexpr int kIconSize = 24;
    auto *row = new QPushButton(page);
    row->setObjectName(objectName);
    row->setFixedHeight(Metrics::formRowHeight);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    // QString::arg fills the lowest-numbered marker first, so %1 takes the separator colour, %2
    // the background colour used while pressed, and %3 white for the normal background.
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; border-bottom: 1px solid #%1; background: #%3; }"
                                      "QPushButton:pressed { background: #%2; }")
                           .arg(Palette::separator, Palette::background, Palette::white));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->setSpacing(8);
    auto *title = new CellLabel(caption, row);
    fitCaption(title);
    // The button's own style would otherwise reach its labels.
    title->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::textMiddle));
    *icon = new QLabel(row);
    (*icon)->setFixedSize(kIconSize, kIconSize);
    (*icon)->setScaledContents(true);
    (*icon)->hide();
    *name = new QLabel(row);
    // What is chosen is named by the server.
    (*name)->setTextFormat(Qt::PlainText);
    (*name)->setFont(FontHelp::systemFont(Metrics::formFontSize));
    (*name)->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::textDark));
    auto *arrow = new QLabel(QStringLiteral("›"), row);
    arrow->setFont(FontHelp::systemFont(Metrics::sheetArrowFontSize));
    arrow->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::textLight));
    // The labels ignore the mouse so that a press anywhere on the row reaches the button and shows
    // its pressed background.
    for (QWidget *child : {static_cast<QWidget *>(title), static_cast<QWidget *>(*icon), static_cast<QWidget *>(*name),
                           static_cast<QWidget *>(arrow)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title);
    layout->addWidget(*icon);
    layout->addWidget(*name, 1);
    layout->addWidget(arrow);
    return row;
}

BaseButton *TwoPageSheet::submitButton(QWidget *page, const QString &objectName, const QString &title)
{
    auto *submit = new BaseButton(title, page);
    submit->setObjectName(objectName);
    submit->setButtonOrangeStyle();
    submit->setFixedHeight(Metrics::buttonHeight);
    return submit;
}

void TwoPageSheet::layoutMainPage(BaseDarkLabel *title, QAbstractButton *cancel, const QList<QWidget *> &lines,
                                  QWidget *submit)
{
    constexpr int kSubmitBottom = 25;
    auto *layout = new QVBoxLayout(m_mainPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar(m_mainPage, title, nullptr, cancel));
    for (QWidget *line : lines)
        layout->addWidget(line);
    layout->addStretch(1);
    auto *submitRow = new QHBoxLayout;
    submitRow->setContentsMargins(Metrics::margin, 0, Metrics::margin, kSubmitBottom);
    submitRow->addWidget(submit);
    layout->addLayout(submitRow);
}

TableView *TwoPageSheet::layoutChoicePage(BaseDarkLabel *title, QAbstractButton *back, ChoiceRows rows)
{
    auto *table = new TableView(m_choicePage);
    table->setObjectName(QStringLiteral("tableView"));
    table->setBackgroundColor(Palette::color(Palette::white));
    // The window's style paints scroll areas grey; the sheet is white below
    // its rows too.
    table->viewport()->setObjectName(QStringLiteral("tableViewport"));
    table->viewport()->setStyleSheet(QStringLiteral("#tableViewport { background: #%1; }").arg(Palette::white));
    table->setSeparatorColor(Palette::color(Palette::separator));
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One section is reported, and only the row index is passed on to rows. Its count, cell and
    // height functions are taken by value into the lambdas, so the table keeps working after rows
    // goes out of scope.
    table->setDataSource(TableView::DataSource{
        [] { return 1; },
        [count = rows.count](int) { return count(); },
        [cell = rows.cell](int, int row) { return cell(row); },
        [height = rows.height](int, int) { return height(); },
        [](int) { return new QWidget; },
        [](int) { return 1.0; },
        [](int) { return new QWidget; },
        [](int) { return 0.0; },
    });
    auto *layout = new QVBoxLayout(m_choicePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar(m_choicePage, title, back, nullptr));
    layout->addWidget(table, 1);
    return table;
}

bool TwoPageSheet::mayAddCard(qsizetype cardCount)
{
    // With kMaximumCards at 3, a list of 2 cards may add one more, while a list of 3 gets the
    // alert and false.
    if (cardCount < kMaximumCards)
        return true;
    AlertController::alertShowWithTarget(nullptr, QStringLiteral("提醒"), QStringLiteral("最多只可添加3张银行卡"),
                                         QStringLiteral("知道了"), {});
    return false;
}

QString TwoPageSheet::cardsReadingText()
{
    return QStringLiteral("正在读取银行卡…");
}

QString TwoPageSheet::cardsFailedText()
{
    return QStringLiteral("银行卡读取失败，点击重新加载");
}

void TwoPageSheet::setCardsState(CardsState state)
{
    m_cardsState = state;
    // The subclass hook runs on every call, even when the state does not change, so it can redraw
    // the card line and the list each time.
    cardsStateChanged();
}

QString TwoPageSheet::cardsStateText() const
{
    switch (m_cardsState) {
    case CardsState::Reading:
        return cardsReadingText();
    case CardsState::Failed:
        return cardsFailedText();
    case CardsState::Known:
        break;
    }
    // Known gives an empty string; this is the text callers get once the cards are known.
    return {};
}

bool TwoPageSheet::cardsKnownForConfirm() const
{
    switch (m_cardsState) {
    case CardsState::Reading:
        LoadingOverlay::showInfo(QStringLiteral("正在读取银行卡，请稍候"));
        return false;
    case CardsState::Failed:
        LoadingOverlay::showInfo(QStringLiteral("银行卡读取失败，请点击银行卡重新加载"));
        return false;
    case CardsState::Known:
        break;
    }
    return true;
}

bool TwoPageSheet::cardsNotKnownTap()
{
    if (m_cardsState == CardsState::Known)
        return false;
    // A tap while the cards are being read is taken but asks for nothing. After a failed read, a
    // reload is requested only while the sheet is open, so a tap during hiding sends no request.
    if (m_cardsState == CardsState::Failed && isOpen())
        emit cardsReloadRequested();
    return true;
}

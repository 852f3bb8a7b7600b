/*
 * Draws an alert or an action sheet as a full-window child of the target's window, with
 * hand-placed cards inside it. Actions are added before present, which parents the widget to its
 * host, builds the card once and hands it to SheetHost with dimming and key handlers. present also
 * records it in a static list that visibleAlert scans newest first. Every tap or key goes through
 * triggerActionAt, which closes the alert before it runs the handler, and only while the owner
 * lives or there never was one. keyAnswers is a stateless rule that picks the indices Escape and
 * Return run. The canned helpers build common alerts and present them at once.
 */
#include "ui/AlertController.h"

#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAlertWidth = 270;
constexpr int kButtonHeight = 44;

// Function-local static, created on first use; its QPointer entries turn null when an alert is
// deleted, so readers prune them.
QList<QPointer<AlertController>> &shownAlerts()
{
    static QList<QPointer<AlertController>> list;
    return list;
}

// The colour is fixed when the action is added; addActionTitles and addCancelTitles overwrite it
// afterwards.
QColor defaultActionColour(AlertController::ActionStyle style)
{
    if (style == AlertController::ActionStyle::Destructive)
        return Palette::color(Palette::destructive);
    return Palette::color(Palette::tint);
}
} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style style)
    : m_title(title)
    , m_message(message)
    , m_style(style)
{
    setObjectName(QStringLiteral("AlertController"));
    setAttribute(Qt::WA_NoSystemBackground);
}

AlertController *AlertController::alertControllerWithTitle(const QString &title, const QString &message, Style style)
{
    // Returned with no parent; present reparents it to the host window, or deletes it when there
    // is none.
    return new AlertController(title, message, style);
}

void AlertController::addAction(const QString &title, ActionStyle style, std::function<void()> handler)
{
    // build makes the buttons only once, in present, so an action added after present gets no
    // button.
    m_actions.append({title, style, std::move(handler), defaultActionColour(style)});
}

QStringList AlertController::actionTitles() const
{
    QStringList titles;
    for (const Action &action : m_actions)
        titles.append(action.title);
    return titles;
}

AlertController::ActionStyle AlertController::actionStyle(const QString &title) const
{
    // With duplicate titles the first match answers; an unknown title gives Default here and an
    // invalid colour below.
    for (const Action &action : m_actions) {
        if (action.title == title)
            return action.style;
    }
    return ActionStyle::Default;
}

QColor AlertController::actionTitleColor(const QString &title) const
{
    for (const Action &action : m_actions) {
        if (action.title == title)
            return action.colour;
    }
    return {};
}

void AlertController::present(ViewController *target)
{
    m_owner = target;
    // Kept apart from m_owner because a null QPointer cannot tell "never had a target" from
    // "target destroyed", and triggerActionAt needs that difference.
    m_hasOwner = target != nullptr;
    QWidget *host = target ? target->window() : nullptr;
    // No target, or a target with no top-level window, falls back to the key window.
    if (!host || !host->isWindow())
        host = Window::keyWindow();
    if (!host) {
        // With no window at all the alert deletes itself later, so no action ever runs and the
        // caller's pointer must not be kept.
        deleteLater();
        return;
    }
    setParent(host);
    setGeometry(host->rect());
    build();
    // Over the whole window and above every presented screen, on the host's
    // dimming; taps outside the card do nothing.
    SheetLook look;
    look.dim = true;
    look.dimColour = SheetLook::dimAlert;
    look.leavesWithRoot = false;
    look.holdsKeys = true;
    // Set only when an index exists now; the lambdas recompute the index when the key is pressed.
    if (cancellingAction() >= 0)
        look.escapeKey = [this] { triggerActionAt(cancellingAction()); };
    if (defaultAction() >= 0)
        look.returnKey = [this] { triggerActionAt(defaultAction()); };
    // If SheetHost does not show it, the alert is never recorded, so visibleAlert cannot return
    // it.
    if (!SheetHost::showOn(host, this, look))
        return;
    shownAlerts().append(this);
}

AlertController *AlertController::visibleAlert()
{
    auto &list = shownAlerts();
    // Entries of deleted alerts turn null and are dropped here.
    list.removeAll(nullptr);
    // present appends, so scanning from the back finds the newest; alerts already done or hidden
    // are skipped.
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it && !(*it)->m_done && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

void AlertController::dismiss()
{
    // Repeated calls do nothing; m_done also makes triggerActionAt refuse, so a second tap or key
    // after closing runs nothing.
    if (m_done)
        return;
    m_done = true;
    shownAlerts().removeAll(this);
    SheetHost::hide(this);
}

bool AlertController::triggerAction(const QString &title)
{
    if (m_done)
        return false;
    // Only the first of two equally titled actions can be reached by title; the buttons go by
    // index instead.
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).title == title)
            return triggerActionAt(i);
    }
    return false;
}

bool AlertController::declines(const QString &title)
{
    // Exact titles only; a longer title containing these words does not decline.
    return title == u"取消" || title == u"稍后再说";
}

AlertController::KeyAnswers AlertController::keyAnswers(const QList<ActionStyle> &styles, const QStringList &titles,
                                                         bool choiceList)
{
    KeyAnswers answers;
    // The first cancel-style action takes Escape, also in a choice list.
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.at(i) == ActionStyle::Cancel) {
            answers.escape = i;
            break;
        }
    }
    // A list of choices has no default, nor a way back but its cancel.
    if (choiceList || styles.isEmpty() || styles.size() > 2)
        return answers;
    // For example {"知道了"} gives escape 0 and ret 0.
    if (styles.size() == 1) {
        // The only action closes the alert, as a tap on it would; both keys
        // run it.
        answers.escape = 0;
        answers.ret = 0;
        return answers;
    }
    // Of two, the way back sits on the left, declining ("取消") or
    // acknowledging ("确定" beside "重置密码", "好的" beside "设置").
    if (answers.escape < 0)
        answers.escape = 0;
    // Past a declining action, the other one; an acknowledging one on the
    // left is the default itself, the right one leading elsewhere is only
    // for a tap.
    const int back = answers.escape;
    const bool declining = styles.at(back) == ActionStyle::Cancel || declines(titles.value(back));
    // Example: {Default "取消", Default "确定"} gives escape 0, declining, ret 1. {Default "确定",
    // Cancel} gives escape 1, ret 0. {Default "确定", Default "重置密码"} gives escape 0, not declining,
    // ret 0.
    answers.ret = declining ? 1 - back : back;
    return answers;
}

AlertController::KeyAnswers AlertController::keys() const
{
    QList<ActionStyle> styles;
    for (const Action &action : m_actions)
        styles.append(action.style);
    // Every style other than Alert counts as a choice list.
    return keyAnswers(styles, actionTitles(), m_style != Style::Alert);
}

int AlertController::cancellingAction() const
{
    // Computed afresh on each call from the current actions.
    return keys().escape;
}

int AlertController::defaultAction() const
{
    return keys().ret;
}

bool AlertController::triggerActionAt(int index)
{
    if (m_done || index < 0 || index >= m_actions.size())
        return false;
    // Copied before dismiss, so the handler runs with this alert already marked done and out of
    // the shown list: visibleAlert skips it and a repeated tap is refused.
    const auto handler = m_actions.at(index).handler;
    dismiss();
    // A screen destroyed under its alert takes the actions with it.
    if (handler && (!m_hasOwner || m_owner))
        handler();
    return true;
}

void AlertController::setMessage(const QString &message)
{
    m_message = message;
    // Before build there is no card; build reads m_message when it runs.
    if (!m_card)
        return;
    // findChild searches nested children and finds the label inside the text block; an alert built
    // with a null message has no such label, so only m_message changes.
    if (auto *label = m_card->findChild<QLabel *>(QStringLiteral("alertMessage")))
        label->setText(message);
    layoutCard();
}

void AlertController::build()
{
    // build runs once; present is its only caller here.
    if (m_card)
        return;
    auto makeCard = [this] {
        auto *card = new QWidget(this);
        card->setObjectName(QStringLiteral("alertCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#alertCard { background: %1; border-radius: 12px; }").arg(Palette::css(Palette::white)));
        auto *layout = new QVBoxLayout(card);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return card;
    };
    // dividerRight: the left one of two side-by-side buttons draws the line
    // that separates them.
    auto makeButton = [this](int index, QWidget *parent, bool dividerRight = false) {
        const Action &action = m_actions.at(index);
        auto *button = new QPushButton(action.title, parent);
        button->setObjectName(action.title);
        button->setFlat(true);
        button->setMinimumHeight(kButtonHeight);
        button->setCursor(Qt::PointingHandCursor);
        QFont font = button->font();
        font.setPixelSize(Metrics::titleFontSize);
        // Cancel-style actions are drawn bold.
        font.setBold(action.style == ActionStyle::Cancel);
        button->setFont(font);
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; border-top: 1px solid %3; %2"
                                             "background: transparent; }"
                                             "QPushButton:pressed { background: %4; }")
                                  .arg(action.colour.name(),
                                       dividerRight ? QStringLiteral("border-right: 1px solid %1; ").arg(Palette::css(Palette::alertDivider))
                                                    : QString(),
                                       Palette::css(Palette::alertDivider), Palette::css(Palette::alertPressed)));
        // Each button runs its own action, also when two share a title.
        connect(button, &QPushButton::clicked, this, [this, index] { triggerActionAt(index); });
        return button;
    };

    m_card = makeCard();
    // makeCard always installs a QVBoxLayout, so the cast matches.
    auto *layout = static_cast<QVBoxLayout *>(m_card->layout());
    auto *texts = new QWidget(m_card);
    auto *textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(16, 18, 16, 18);
    textLayout->setSpacing(6);
    auto addText = [texts, textLayout](const QString &text, int pixelSize, bool bold, const char *name) {
        auto *label = new QLabel(text, texts);
        label->setObjectName(QString::fromLatin1(name));
        // Plain text, so markup in a title or message is shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        label->setFont(font);
        textLayout->addWidget(label);
    };
    // isNull, not isEmpty: an empty but non-null title still adds an empty label line; only a null
    // one leaves it out.
    if (!m_title.isNull())
        addText(m_title, 17, true, "alertTitle");
    if (!m_message.isNull())
        addText(m_message, 13, false, "alertMessage");
    if (!m_title.isNull() || !m_message.isNull())
        layout->addWidget(texts);
    else
        texts->hide();

    if (m_style == Style::Alert) {
        // Exactly two actions share one row, the left one drawing the divider; one, or three and
        // more, stack one below another.
        if (m_actions.size() == 2) {
            auto *row = new QWidget(m_card);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            rowLayout->setSpacing(0);
            for (int i = 0; i < m_actions.size(); ++i)
                rowLayout->addWidget(makeButton(i, row, i == 0));
            layout->addWidget(row);
        } else {
            for (int i = 0; i < m_actions.size(); ++i)
                layout->addWidget(makeButton(i, m_card));
        }
    } else {
        // In a sheet, cancel-style actions move in order onto a separate card below the main one.
        for (int i = 0; i < m_actions.size(); ++i) {
            if (m_actions.at(i).style == ActionStyle::Cancel) {
                if (!m_cancelCard)
                    m_cancelCard = makeCard();
                m_cancelCard->layout()->addWidget(makeButton(i, m_cancelCard));
            } else {
                layout->addWidget(makeButton(i, m_card));
            }
        }
    }
    layoutCard();
}

void AlertController::layoutCard()
{
    if (!m_card)
        return;
    // The layouts keep the sizes their parts had when they last ran until
    // the next turn of the event loop: a text changed since (a notice that
    // now says what was read) would be measured at its old height and cut.
    // Dropped first, so the card takes what its texts need now.
    for (QWidget *part : m_card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (QLayout *inner = part->layout())
            inner->invalidate();
        part->updateGeometry();
    }
    m_card->layout()->invalidate();
    if (m_style == Style::Alert) {
        // heightForWidth is -1 when the layout has no height-for-width, so the size hint is used.
        // Centred: in a 375 px wide window the card sits at x = (375 − 270) / 2 = 52.
        const int h = m_card->layout()->heightForWidth(kAlertWidth) > 0 ? m_card->layout()->heightForWidth(kAlertWidth)
                                                                         : m_card->sizeHint().height();
        m_card->setGeometry((width() - kAlertWidth) / 2, (height() - h) / 2, kAlertWidth, h);
    } else {
        // 10 px margins on each side. Example: height 800 with a 44 px cancel card puts that card
        // at y 746, and the main card ends at 738, 8 px above it.
        const int w = width() - 20;
        int bottom = height() - 10;
        if (m_cancelCard) {
            const int ch = m_cancelCard->sizeHint().height();
            m_cancelCard->setGeometry(10, bottom - ch, w, ch);
            bottom -= ch + 8;
        }
        const int h = m_card->layout()->heightForWidth(w) > 0 ? m_card->layout()->heightForWidth(w)
                                                              : m_card->sizeHint().height();
        m_card->setGeometry(10, bottom - h, w, h);
    }
}

void AlertController::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the cards centred or bottom-aligned when this full-window widget changes size.
    layoutCard();
}


// --- canned alerts -----------------------------------------------------------

namespace {
// Lets the canned alerts accept empty blocks; an empty one makes the action only close the alert.
void runIfSet(const AlertController::Block &block)
{
    if (block)
        block();
}
} // namespace

void AlertController::alertShowWithTarget(ViewController *target, const QString &title, const QString &message,
                                          const QString &actionTitle, Block actionTitleBlock)
{
    // Presented on the target, so the block runs only while that screen lives.
    auto *alert = new AlertController(title, message);
    alert->addAction(actionTitle, ActionStyle::Default, [actionTitleBlock] { runIfSet(actionTitleBlock); });
    alert->present(target);
}

void AlertController::alertShowWithTarget(ViewController *target, const QString &title, const QString &message,
                                          const QString &actionTitle1, Block actionTitle1Block,
                                          const QString &actionTitle2, Block actionTitle2Block)
{
    auto *alert = new AlertController(title, message);
    alert->addAction(actionTitle1, ActionStyle::Default, [actionTitle1Block] { runIfSet(actionTitle1Block); });
    alert->addAction(actionTitle2, ActionStyle::Default, [actionTitle2Block] { runIfSet(actionTitle2Block); });
    alert->present(target);
}

void AlertController::deleteShowWithTarget(ViewController *target, Block deleteBlock)
{
    auto *alert = new AlertController(QStringLiteral("温馨提示"), QStringLiteral("确认是否删除？"));
    alert->addAction(QStringLiteral("取消"), ActionStyle::Cancel);
    alert->addAction(QStringLiteral("删除"), ActionStyle::Destructive, [deleteBlock] { runIfSet(deleteBlock); });
    alert->present(target);
}

void AlertController::deleteShowWithTarget(ViewController *target, const QString &message, Block deleteBlock)
{
    // No title line at all: a null title, not an empty one.
    auto *alert = new AlertController(QString(), message);
    // Both are in the default style: "取消" takes Escape as the left of two and, since it declines
    // by title, Return runs "确定".
    alert->addAction(QStringLiteral("取消"), ActionStyle::Default);
    alert->addAction(QStringLiteral("确定"), ActionStyle::Default, [deleteBlock] { runIfSet(deleteBlock); });
    alert->present(target);
}

void AlertController::knowShowWithTarget(ViewController *target, const QString &message)
{
    auto *alert = new AlertController(QStringLiteral("温馨提示"), message);
    // The single action answers both Escape and Return.
    alert->addAction(QStringLiteral("知道了"), ActionStyle::Default);
    alert->present(target);
}

void AlertController::dataAuthenticationShowWithTarget(ViewController *target, Block completedBlock, Block cancelBlock)
{
    auto *alert = new AlertController(QStringLiteral("温馨提示"), QStringLiteral("资料认证不通过，请重新填写！"));
    // Cancel style at index 0: Escape runs cancelBlock and Return runs completedBlock.
    alert->addAction(QStringLiteral("取消"), ActionStyle::Cancel, [cancelBlock] { runIfSet(cancelBlock); });
    alert->addAction(QStringLiteral("立即填写"), ActionStyle::Default, [completedBlock] { runIfSet(completedBlock); });
    alert->present(target);
}

void AlertController::notSubmittedShowWithTarget(ViewController *target, Block completedBlock, Block cancelBlock)
{
    auto *alert = new AlertController(QStringLiteral("温馨提示"), QStringLiteral("您的资料尚未提交，确定现在离开吗?"));
    alert->addAction(QStringLiteral("取消"), ActionStyle::Cancel, [cancelBlock] { runIfSet(cancelBlock); });
    alert->addAction(QStringLiteral("离开"), ActionStyle::Default, [completedBlock] { runIfSet(completedBlock); });
    alert->present(target);
}

void AlertController::addActionTitles(const QStringList &titles, std::function<void(const QString &)> operationBlock)
{
    for (const QString &title : titles) {
        // The title is captured by value, so each action reports its own title to operationBlock.
        addAction(title, ActionStyle::Default, [operationBlock, title] {
            if (operationBlock)
                operationBlock(title);
        });
        // last() is the action just added; its colour replaces the one addAction gave it.
        m_actions.last().colour = Palette::color(Palette::textDark);
    }
}

void AlertController::addCancelTitles(const QString &title, std::function<void(const QString &)> operationBlock)
{
    addAction(title, ActionStyle::Cancel, [operationBlock, title] {
        if (operationBlock)
            operationBlock(title);
    });
    // Same replacement for the cancel-style action just added.
    m_actions.last().colour = Palette::color(Palette::orange);
}

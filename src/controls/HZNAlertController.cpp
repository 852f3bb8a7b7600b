#include "controls/HZNAlertController.h"

#include "ui/AlertController.h"
#include "ui/FontHelp.h"
#include "ui/InputManager.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

const char *kTagProperty = "alertTag";

// The white card with its five-point corners; children are clipped to them.
class AlertCard : public QWidget
{
public:
    explicit AlertCard(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("backView"));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(rect()), 5, 5);
        setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::color(Palette::white));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
};

QWidget *line(QWidget *parent, const QString &name)
{
    auto *view = new QWidget(parent);
    view->setObjectName(name);
    ViewExtension::fillBackground(view, Palette::color(Palette::cardAlertBackground));
    return view;
}

} // namespace

HZNAlertController::HZNAlertController(QWidget *customeView, double height, QWidget *parent)
    : QWidget(parent)
    , m_contentView(customeView)
    , m_contentViewH(qMax(0.0, height))
{
    setObjectName(QStringLiteral("hznAlertController"));
    // The alert keeps the content view from now on.
    if (customeView) {
        customeView->setParent(this);
        customeView->hide();
    }
    QWidget::hide();
}

HZNAlertController::~HZNAlertController()
{
    unregisterKeyBoard();
}

void HZNAlertController::addAction(const HZNAction &action)
{
    m_actions.append(action);
}

ViewController *HZNAlertController::currentController()
{
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    ViewController *top = window->rootViewController();
    // A screen presented over the root covers it: the alert goes over that
    // one, or it would sit unseen underneath.
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

int HZNAlertController::centredY() const
{
    return int((height() - (m_contentViewH + kBarHeight)) / 2);
}

void HZNAlertController::show(QObject *owner)
{
    if (m_built || m_dismissed)
        return;
    m_owner = owner;
    m_hasOwner = owner != nullptr;
    // Over the whole window, above the root and any presented screen;
    // without a window the host deletes the alert. The card is laid out for
    // the window's size before it shows.
    m_built = true;
    if (Window *window = Window::keyWindow()) {
        setGeometry(window->rect());
        setupUI();
    }
    // The grey dimming is the host's; taps on it come on to
    // mousePressEvent, which only ends editing.
    SheetLook look;
    look.dim = true;
    look.dimColour = SheetLook::dimGrey;
    look.holdsKeys = true;
    // The keys press the buttons, so a button switched off stays off, by the
    // alerts' one rule (AlertController::keyAnswers): a lone button is
    // pressed by either key; of two, Escape takes the left one, Return the
    // right one when the left declines ("取消"), else the left one too.
    const auto press = [this](bool escape) {
        QList<QPushButton *> buttons;
        QList<AlertController::ActionStyle> styles;
        QStringList titles;
        for (QPushButton *button : {m_cancel, m_send}) {
            if (!button)
                continue;
            buttons.append(button);
            styles.append(AlertController::ActionStyle::Default);
            titles.append(button->text());
        }
        const AlertController::KeyAnswers answers = AlertController::keyAnswers(styles, titles, false);
        const int index = escape ? answers.escape : answers.ret;
        if (index >= 0)
            buttons.at(index)->click();
    };
    look.escapeKey = [press] { press(true); };
    look.returnKey = [press] { press(false); };
    if (!SheetHost::show(this, look))
        return;
    registerKeyBoard();
}

void HZNAlertController::setupUI()
{
    m_built = true;
    const int h = int(m_contentViewH);
    m_backView = new AlertCard(this);
    m_backView->setGeometry(kSideMargin, centredY(), width() - 2 * kSideMargin, h + kBarHeight);
    const int cardW = m_backView->width();

    if (m_contentView) {
        m_contentView->setParent(m_backView);
        m_contentView->setGeometry(0, 0, cardW, h);
        m_contentView->show();
    }

    m_bottomView = new QWidget(m_backView);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setGeometry(0, h, cardW, kBarHeight);

    m_hLine = line(m_bottomView, QStringLiteral("hLine"));
    m_hLine->setGeometry(0, 0, cardW, 1);

    if (m_actions.size() >= 2) {
        m_vLine = line(m_bottomView, QStringLiteral("vLine"));
        m_vLine->setGeometry((cardW - 1) / 2, 0, 1, kBarHeight);
        m_cancel = makeButton(m_actions.at(0).title, Palette::textLight, kLeftTag);
        m_cancel->setGeometry(0, 0, cardW / 2, kBarHeight);
        m_send = makeButton(m_actions.at(1).title, Palette::cardAlertButton, kRightTag);
        m_send->setGeometry(cardW / 2, 0, cardW - cardW / 2, kBarHeight);
    } else {
        // One button across the bar: the only action, or a plain close.
        const QString title = m_actions.isEmpty() ? QStringLiteral("确定") : m_actions.at(0).title;
        m_cancel = makeButton(title, Palette::cardAlertButton, kLeftTag);
        m_cancel->setGeometry(0, 0, cardW, kBarHeight);
    }
    m_hLine->raise();
    if (m_vLine)
        m_vLine->raise();
}

QPushButton *HZNAlertController::makeButton(const QString &title, const QString &colour, int tag)
{
    auto *button = new QPushButton(title, m_bottomView);
    button->setObjectName(tag == kLeftTag ? QStringLiteral("cancel") : QStringLiteral("send"));
    button->setProperty(kTagProperty, tag);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setFont(FontHelp::systemFont(15));
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: #%1; border: none; background: transparent; }").arg(colour));
    connect(button, &QPushButton::clicked, this, [this, button] { shbClickedBtn(button); });
    return button;
}

void HZNAlertController::shbClickedBtn(QPushButton *button)
{
    if (m_dismissed)
        return;
    const int index = button->property(kTagProperty).toInt() == kLeftTag ? 0 : 1;
    if (index < m_actions.size()) {
        // A copy: the action may open another alert or outlive this one.
        const std::function<void()> action = m_actions.at(index).action;
        // An owner destroyed under the alert takes the actions with it.
        if (action && (!m_hasOwner || m_owner))
            action();
    }
    dismiss();
}

void HZNAlertController::dismiss()
{
    if (m_dismissed)
        return;
    m_dismissed = true;
    unregisterKeyBoard();
    // Shown or not, it goes at once.
    SheetHost::hide(this);
}

void HZNAlertController::registerKeyBoard()
{
    InputManager *input = InputManager::instance();
    m_keyboard << connect(input, &InputManager::keyboardWillShow, this,
                          [this](const QRect &endFrame, double) { keyboardWillShow(endFrame); });
    m_keyboard << connect(input, &InputManager::keyboardWillHide, this, [this] { keyboardWillHide(); });
}

void HZNAlertController::unregisterKeyBoard()
{
    for (const QMetaObject::Connection &c : std::as_const(m_keyboard))
        disconnect(c);
    m_keyboard.clear();
}

void HZNAlertController::keyboardWillShow(const QRect &endFrame)
{
    if (!m_backView)
        return;
    // The keyboard frame is in window coordinates.
    const QWidget *top = window();
    const int K = mapFrom(top, endFrame.topLeft()).y();
    const int B = m_backView->geometry().y() + m_backView->height();
    if (B - K >= 0)
        moveCardTo(centredY() - (B - K) - 20);
}

void HZNAlertController::keyboardWillHide()
{
    if (m_backView)
        moveCardTo(centredY());
}

void HZNAlertController::moveCardTo(int y)
{
    auto *move = new QPropertyAnimation(m_backView, "pos", this);
    move->setDuration(kAnimationMs);
    move->setEndValue(QPoint(m_backView->x(), y));
    move->start(QAbstractAnimation::DeleteWhenStopped);
}

void HZNAlertController::mousePressEvent(QMouseEvent *event)
{
    // Ends editing; never closes the alert.
    QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus))
        focus->clearFocus();
    event->accept();
}

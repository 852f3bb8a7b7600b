/*
 * Shows the desktop share sheet as a child widget covering the top-level window. present() makes a
 * self-deleting ShareSheet that follows the window's size through an event filter. Channel, mail
 * and copy buttons either open an sms: or mailto: address or copy text to the clipboard. m_done
 * records that something was shared, so a later cancel or close reports Success. The completion
 * runs at most once, from finish() or from the destructor, because std::exchange empties it before
 * the call.
 */
#include "platform/DesktopSharePanel.h"

#include "platform/OutsideServices.h"
#include "platform/SystemSettings.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kButtonHeight = 44;
constexpr int kMargin = 15;

// Encodes everything except the unreserved characters, so an "&" or "=" in a value cannot split
// the query; "a b&c" becomes "a%20b%26c".
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The sheet itself: a dimmed cover over the whole window with a white card
// along its bottom edge. It follows the window's size while it is open.
class ShareSheet : public QWidget
{
public:
    ShareSheet(QWidget *window, const ShareRequest &request, SharePanel::Completion completion)
        : QWidget(window)
        , m_request(request)
        , m_completion(std::move(completion))
    {
        setObjectName(QStringLiteral("sharePanel"));
        // close() in finish() therefore deletes the sheet, and the destructor finds the completion
        // already used.
        setAttribute(Qt::WA_DeleteOnClose);
        // Watching the window lets place() follow its resizes.
        window->installEventFilter(this);

        m_card = new QWidget(this);
        m_card->setObjectName(QStringLiteral("shareCard"));
        m_card->setAutoFillBackground(true);
        QPalette palette = m_card->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_card->setPalette(palette);
        auto *column = new QVBoxLayout(m_card);
        column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        column->setSpacing(8);

        m_hint = new QLabel(QStringLiteral("分享到"), m_card);
        m_hint->setObjectName(QStringLiteral("shareHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->setWordWrap(true);
        column->addWidget(m_hint);

        // A channel whose platformName is listed as hidden gets no button; mail, copy and cancel
        // are always added.
        const QStringList hidden = ShareService::hiddenChannels();
        for (const SharePlatform platform : request.platforms) {
            const QString name = ShareRequest::platformName(platform);
            if (hidden.contains(name))
                continue;
            addButton(column, QStringLiteral("shareChannel_") + name, ShareRequest::platformTitle(platform),
                      [this, platform] { shareTo(platform); });
        }
        addButton(column, QStringLiteral("shareMail"), QStringLiteral("邮件"), [this] { sendMail(); });
        addButton(column, QStringLiteral("shareCopy"), QStringLiteral("复制分享内容"),
                  [this] { copy(m_request.fullestText(), QStringLiteral("分享内容已复制到剪贴板")); });
        // Cancel after a copy or an open reports Success, because something was shared.
        addButton(column, QStringLiteral("shareCancel"), QStringLiteral("取消"), [this] {
            finish(m_done ? ShareResponseCode::Success : ShareResponseCode::Cancelled);
        });
        place();
    }

    // Also runs when the window deletes its children, so a sheet that never reached finish() still
    // reports.
    ~ShareSheet() override
    {
        // A sheet closed with its window still reports once.
        if (m_completion)
            std::exchange(m_completion, {})(m_done ? ShareResponseCode::Success : ShareResponseCode::Cancelled);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a resize of the parent window moves the sheet; every event is passed on.
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Black at alpha 128 of 255 dims the window under the card.
        painter.fillRect(rect(), QColor(0, 0, 0, 128));
    }

private:
    template <typename Action>
    void addButton(QVBoxLayout *column, const QString &name, const QString &title, Action action)
    {
        auto *button = new QPushButton(title, m_card);
        button->setObjectName(name);
        button->setFixedHeight(kButtonHeight);
        button->setStyleSheet(QStringLiteral("QPushButton { background: #f5f5f9; color: #333333; border: none;"
                                             " border-radius: 5px; font-size: 15px; }"));
        // With this as the context, the action's connection ends with the sheet.
        QObject::connect(button, &QPushButton::clicked, this, action);
        column->addWidget(button);
    }

    void place()
    {
        QWidget *window = parentWidget();
        setGeometry(window->rect());
        // The card sits on the bottom edge at its hinted height: a 400×800 window and a hint of
        // 300 put it at y 500, 400 wide.
        const int height = m_card->sizeHint().height();
        m_card->setGeometry(0, window->height() - height, window->width(), height);
        // Keeps the sheet above the window's other children, including ones created after it.
        raise();
    }

    void shareTo(SharePlatform platform)
    {
        const ShareChannelData channel = m_request.channelData.value(platform);
        // A platform missing from channelData yields a default entry with empty text, so the
        // fullest text is shared instead.
        const QString text = channel.text.isEmpty() ? m_request.fullestText() : channel.text;
        if (platform == SharePlatform::Sms) {
            openOrCopy(DesktopSharePanel::smsUrl(text), text, QStringLiteral("本机无法发送短信，分享内容已复制到剪贴板"));
            return;
        }
        // Other channels only copy; the sheet stays open showing the hint, so the user can pick
        // another channel or cancel.
        copy(text, QStringLiteral("分享内容已复制，可粘贴到%1").arg(ShareRequest::platformTitle(platform)));
    }

    void sendMail()
    {
        const QString text = m_request.fullestText();
        openOrCopy(DesktopSharePanel::mailUrl(m_request.firstTitle(), text), text,
                   QStringLiteral("本机没有邮件程序，分享内容已复制到剪贴板"));
    }

    void openOrCopy(const QUrl &url, const QString &text, const QString &fallbackHint)
    {
        SystemSettings *system = SystemSettings::instance();
        // Only a successful open ends the sheet; a refusal or failure falls back to copying.
        if (system->canOpenURL(url) && system->openURL(url)) {
            m_done = true;
            finish(ShareResponseCode::Success);
            return;
        }
        copy(text, fallbackHint);
    }

    void copy(const QString &text, const QString &hint)
    {
        // With no clipboard nothing is copied, yet the sheet still counts as done and shows the
        // hint.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
        m_done = true;
        m_hint->setText(hint);
    }

    void finish(ShareResponseCode code)
    {
        if (m_completion)
            std::exchange(m_completion, {})(code);
        close();
    }

    ShareRequest m_request;
    SharePanel::Completion m_completion;
    QWidget *m_card = nullptr;
    QLabel *m_hint = nullptr;
    bool m_done = false;
};

} // namespace

void DesktopSharePanel::present(QWidget *over, const ShareRequest &request, Completion completion)
{
    // A null over, or one without a window, reports Failed at once and shows nothing.
    QWidget *window = over ? over->window() : nullptr;
    if (!window) {
        if (completion)
            completion(ShareResponseCode::Failed);
        return;
    }
    // Parented to the window and deleted on close, so the caller owns nothing.
    auto *sheet = new ShareSheet(window, request, std::move(completion));
    sheet->show();
}

QUrl DesktopSharePanel::smsUrl(const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("sms"));
    // StrictMode because the value is already encoded; a body "hi there" gives
    // "sms:?body=hi%20there".
    url.setQuery(QStringLiteral("body=") + encoded(body), QUrl::StrictMode);
    return url;
}

QUrl DesktopSharePanel::mailUrl(const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Subject and body are encoded separately, so an "&" in the subject stays inside it.
    url.setQuery(QStringLiteral("subject=") + encoded(subject) + QStringLiteral("&body=") + encoded(body),
                 QUrl::StrictMode);
    return url;
}

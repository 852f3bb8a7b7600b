#pragma once

#include "net/StatusPresenter.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

// Stands in for the window: logs what the request layer asks to show, in
// order, into a log the test also writes its callbacks into. A hidden
// overlay stays counted until the event loop turns, as a fading overlay does.
class RecordingPresenter : public StatusPresenter
{
public:
    explicit RecordingPresenter(QStringList *log)
        : m_log(log)
    {
        install(this);
    }
    ~RecordingPresenter() override
    {
        *m_alive = false;
        if (instance() == this)
            install(nullptr);
    }
    RecordingPresenter(const RecordingPresenter &) = delete;
    RecordingPresenter &operator=(const RecordingPresenter &) = delete;

    bool hasLoadingOverlay() const override { return m_overlays > 0; }
    void showLoading(const QString &text) override
    {
        ++m_overlays;
        m_log->append(QStringLiteral("loading:") + text);
    }
    void hideLoading() override
    {
        if (m_overlays == 0)
            return;
        m_log->append(QStringLiteral("hide"));
        // Counted until its fade-out ends.
        QTimer::singleShot(0, [this, alive = m_alive] {
            if (*alive && m_overlays > 0)
                --m_overlays;
        });
    }
    void showError(const QString &text) override
    {
        m_overlays = 0;
        m_log->append(QStringLiteral("error:") + text);
    }
    void showAlert(const QString &title, const QString &message, const QString &actionTitle,
                   std::function<void()> onAction) override
    {
        m_log->append(QStringLiteral("alert:%1|%2|%3").arg(title, message, actionTitle));
        m_alertAction = std::move(onAction);
    }
    void showOutcomeNotice(int id, QObject *, const QString &text, bool raiseAgain) override
    {
        m_log->append(QStringLiteral("notice:%1%2:%3").arg(id).arg(raiseAgain ? QStringLiteral("!") : QString(), text));
    }
    void signOut() override { m_log->append(QStringLiteral("signOut")); }

    int overlays() const { return m_overlays; }
    // Taps the alert's one button.
    bool tapAlertAction()
    {
        if (!m_alertAction)
            return false;
        auto action = std::move(m_alertAction);
        m_alertAction = nullptr;
        action();
        return true;
    }

private:
    QStringList *m_log;
    int m_overlays = 0;
    std::function<void()> m_alertAction;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

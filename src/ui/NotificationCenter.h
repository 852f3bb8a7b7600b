#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The app-wide notice board: a screen posts a name ("AddCardNotification"
// after a card is bound), and whoever listens for it refreshes, without the
// poster knowing who that is. Listeners connect to posted() with their own
// screen as context object, so a closed screen stops listening by itself.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    static NotificationCenter *defaultCenter();

    // Sends `name` to every listener, at once, on the calling (main) thread.
    static void post(const QString &name);
    // The same with what the poster hands over (a choice, a record); the
    // listeners of posted() hear the name as well.
    static void post(const QString &name, const QVariantMap &userInfo);

signals:
    void posted(const QString &name);
    // Every post, with its user info (empty for a post of a name alone).
    void postedWithInfo(const QString &name, const QVariantMap &userInfo);

private:
    using QObject::QObject;
};

// Posted when the merchant has bound a new bank card.
inline const QString kAddCardNotification = QStringLiteral("AddCardNotification");

#pragma once

#include <QObject>
#include <QPointer>

// A delegate member that never outlives its delegate: when the delegate is a
// QObject it is held weakly, so get() gives nullptr once it is destroyed
// instead of a dangling pointer. Plain (non-QObject) delegates cannot be
// watched and are kept as given; their owners must outlive the view.
template <typename T>
class WeakDelegate
{
public:
    WeakDelegate() = default;

    void set(T *delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject *>(delegate);
        m_isObject = !m_guard.isNull();
    }
    T *get() const
    {
        if (m_isObject && m_guard.isNull())
            return nullptr;
        return m_delegate;
    }

private:
    T *m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_isObject = false;
};

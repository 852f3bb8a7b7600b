#pragma once

#include "platform/SharePanel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// The share panel for tests: keeps every request and the screen it was
// opened over, and answers with a code of the test's choosing at once.
class RecordingSharePanel : public SharePanel
{
public:
    struct Presented
    {
        QPointer<QWidget> over;
        ShareRequest request;
    };

    QList<Presented> presented;
    ShareResponseCode answer = ShareResponseCode::Success;

    void present(QWidget *over, const ShareRequest &request, Completion completion) override
    {
        presented.append({over, request});
        if (completion)
            completion(answer);
    }
};

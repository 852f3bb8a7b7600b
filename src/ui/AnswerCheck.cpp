#include "ui/AnswerCheck.h"

#include "net/JYWResponse.h"
#include "ui/LoadingOverlay.h"

bool AnswerCheck::acceptOrShowDes(const JYWResponse &response)
{
    if (response.isCleanSuccess())
        return true;
    if (!response.statusDes().isEmpty())
        LoadingOverlay::showError(response.statusDes());
    return false;
}

bool AnswerCheck::acceptQuietly(const JYWResponse &response)
{
    return response.isCleanSuccess();
}

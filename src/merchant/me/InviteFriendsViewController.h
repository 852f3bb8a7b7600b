#pragma once

#include "ui/BaseTableViewController.h"

// The invitation table screen: an empty table that nothing opens yet; it is
// registered by class name for whoever reaches it.
class InviteFriendsViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit InviteFriendsViewController(QWidget *parent = nullptr)
        : BaseTableViewController(parent)
    {
        setObjectName(QStringLiteral("InviteFriendsViewController"));
    }
};

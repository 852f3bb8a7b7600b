/*
 * Declares the points-records page for the 收入 tab, a final ScoreParentController whose only own
 * choices are its object name and a flag of 1.
 */
#pragma once

#include "rewards/mall/ScoreParentController.h"

// The points records under "收入": income only.
class ReceiveViewController final : public ScoreParentController
{
    Q_OBJECT
public:
    explicit ReceiveViewController(QWidget *parent = nullptr)
        : ScoreParentController(parent)
    {
        setObjectName(QStringLiteral("ReceiveViewController"));
    }

    qint64 flag() const override { return 1; }
};

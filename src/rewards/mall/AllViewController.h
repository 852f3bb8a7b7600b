/*
 * A ScoreParentController for the 全部 tab, set apart only by its object name and the flag value 0
 * it returns.
 */
#pragma once

#include "rewards/mall/ScoreParentController.h"

// The points records under "全部": every movement.
class AllViewController final : public ScoreParentController
{
    Q_OBJECT
public:
    explicit AllViewController(QWidget *parent = nullptr)
        : ScoreParentController(parent)
    {
        setObjectName(QStringLiteral("AllViewController"));
    }

    qint64 flag() const override { return 0; }
};

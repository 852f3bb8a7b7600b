/*
 * A ScoreParentController for the 支出 tab, set apart only by its object name and the flag value 2
 * it returns.
 */
#pragma once

#include "rewards/mall/ScoreParentController.h"

// The points records under "支出": spending only.
class DisburseViewController final : public ScoreParentController
{
    Q_OBJECT
public:
    explicit DisburseViewController(QWidget *parent = nullptr)
        : ScoreParentController(parent)
    {
        setObjectName(QStringLiteral("DisburseViewController"));
    }

    qint64 flag() const override { return 2; }
};

#pragma once
// The host's plan drawing of a storey and the selection filter of its
// entities.

#include <goxCmdMng/qoiSelection.h>

// Draws the host plan of the storey (1-based storey number) into the open
// drawing database: one line (an arc on arc grids) per solid piece of each
// wall segment on its centre line, each column's outline as a closed
// poly-curve. Every entity carries the set "STPLAN" {member type (1 wall,
// 11 column), host ID, position value}. The current layer, the override
// line type and the override extended data are as they were afterwards.
// 0, or -1 without a project or for a storey number out of range.
int DrawPlanRaw(int storeyNo);

// Filter of host plan entities by member type (1 walls, 11 columns).
class qocStPlanCompare : public qoiCondition {
public:
    qocStPlanCompare(int memberType, int reserved);
    ~qocStPlanCompare() override = default;
    qoiCondition* Clone() const override;
    int Test(const qoiEntity& entity) const override;

private:
    int m_type;
};

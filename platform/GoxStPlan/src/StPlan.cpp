#include <GoxStPlan.h>

int DrawPlanRaw(int /*storeyNo*/) { return -1; }

qocStPlanCompare::qocStPlanCompare(int memberType, int /*reserved*/) : m_type(memberType) {}

qoiCondition* qocStPlanCompare::Clone() const { return new qocStPlanCompare(*this); }

int qocStPlanCompare::Test(const qoiEntity& /*entity*/) const { return 0; }

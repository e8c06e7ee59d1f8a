#include "kivelt/qtNode.h"

void qtNode::Draw(int /*drawType*/) const {}

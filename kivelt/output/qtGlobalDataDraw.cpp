#include "kivelt/qtGlobalData.h"

void qtGlobalData::Draw(int /*zoom*/) {}

int qtGlobalData::SaveDWYFile(int /*drawType*/, int /*floor*/, int /*saveDwg*/, int /*savePdf*/) { return 0; }

// The preparation of the cash-flow statement D44 before its entry: the computed columns of its
// rows (and of its sub-tables' rows) restored from the template, and a column whose formula
// reads a cell the company lacks opened for entry instead of computed.
#pragma once

namespace vemo {

// D44_KISZAMOL_SZIMULAL: every row's `SZAMOLT` of D44 and its sub-tables as the template has it;
// then each formula of those tables (`ellenorz` kind "B") evaluated once over the loaded table,
// and a formula that missed a referenced cell (_KIMARAD) takes its column out of its row's
// `SZAMOLT`, so that the user enters that line.
void D44_KISZAMOL_SZIMULAL();

}  // namespace vemo

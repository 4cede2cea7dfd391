// Developer checks of the shipped check rows of the documents (`val_ell`), run by name.
#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

// Every answer of the template's answer file set in turn on the questionnaires K, H, U, F and
// V of the developer folder (PATH0/fejleszt), its check rows and table checks run.
void VAL_ELL_DBF_TESZT();
// The check rows (record numbers) whose answer the template's answer file lacks under the
// row's first question; VAL_ELL_DBF_TESZT2 shows them.
std::vector<uint32_t> checkRowsWithoutAnswer();
void VAL_ELL_DBF_TESZT2();

}  // namespace vemo

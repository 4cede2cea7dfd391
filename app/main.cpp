// vemo: the program. It takes no arguments and works in its current folder.
#include <cstdio>

#include "foundation/errorsys.h"
#include "platform/values/codepage.h"
#include "platform/values/settings.h"

int main() {
    vemo::ERRORSYS();
    vemo::cp::setCurrent(vemo::cp::Table::HU852);
    vemo::settings().dateFormat = "yyyy.mm.dd";
    vemo::settings().century = true;
    std::puts("Vemo - Beszamolo 2025");
    return 0;
}

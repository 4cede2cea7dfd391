// askRate: one entry field in a framed window, read until a positive rate or Esc.
#include "returns/rate_prompt.h"

#include "platform/term/keys.h"
#include "platform/term/input.h"
#include "platform/term/utf8.h"
#include "ui/ablak.h"
#include "ui/general_read.h"
#include "ui/get.h"
#include "ui/readmodal.h"
#include "ui/uzenet.h"

namespace vemo {

std::optional<double> askRate(double proposed) {
    AblakParam a;
    a.top = 17;
    a.height = 4;
    a.width = 44;
    const WINDOWSTATE w = WINDOWOPEN(a);
    Value rate(proposed);
    std::optional<double> out;
    for (;;) {
        auto g = GET::New(1, 25, makeBlock([&rate](std::span<Value> args) {
                              if (!args.empty()) rate = args[0];
                              return rate;
                          }),
                          "ARF", "99999.999999");
        g->Caption = term::cp852("Alkalmazott árfolyam:");
        GENERAL_READ(Value::array({Value(ObjectRef(g))}));
        if (term::input().lastKey() == term::K_ESC) break;
        if (rate.asNumber(0) > 0) {
            out = rate.asNumber(0);
            break;
        }
        W_UZENET(term::cp852("Az árfolyamnak 0-nál nagyobbnak kell lennie."));
    }
    WINDOWCLOSE(w);
    return out;
}

}  // namespace vemo

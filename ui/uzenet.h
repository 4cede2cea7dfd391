// The message box and the question boxes through which every message and question of the
// program passes. Message lines are separated by ";"; the colour scheme names the severity
// ("piros" errors, "zold" notices).
#pragma once

#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

struct Valasz {  // one answer of a question box
    std::string text;
    Value key;
    int line = -1;
};

// The answers "IN": "[ Igen(I) ]" and "[ Nem(N) ]".
std::vector<Valasz> igenNem();

struct UzenetParam {
    int row = 19;            // 0 or less: that many rows above the bottom
    std::string scheme = "piros";
    std::string title;
    std::string button;      // "" the default "[Üssön le egy billentyűt]"
    std::string sound = "hiba";  // "hiba", "vidam" or "nincshang"
};

void W_UZENET(const std::string& text, const UzenetParam& p = {});
// A message that would come again at every cell, company or print of a run is shown the first
// time only: the same text again shows nothing until the told texts are forgotten.
void W_UZENET_EGYSZER(const std::string& text, const UzenetParam& p = {});
// A new screen session (each screen test's fresh screen) is told everything again.
void forgetToldMessages();
// Returns the chosen answer's key ("i" and "I" both give "I"), or a pass key.
Value W_KERDES(int row, const std::string& text, const std::vector<Valasz>& answers = igenNem(),
               const std::string& title = {}, const std::vector<int>& passKeys = {});
Value HOSSZUKERDES(int row, const std::string& leftText, const std::string& centredText,
                   const std::vector<Valasz>& answers = igenNem(), const std::string& title = {},
                   const std::string& scheme = "piros");

}  // namespace vemo

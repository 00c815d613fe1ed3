#pragma once

// A step of the tables' walk written by hand: on the first table it may
// take (table 1 while it is free or has guests), with its dishes.

#include "soak_plan.h"

namespace rodi_soak {

inline Step tableStepOf(int index, Action action, int lines = 2) {
    Step s;
    s.index = index;
    s.action = action;
    s.lines = lines;
    s.pick = 0;  // the first candidate: table 1
    return s;
}

}  // namespace rodi_soak

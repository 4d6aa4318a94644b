// Sequences of the window logic's actions chosen by the fuzzer's bytes (the
// same alphabet as the core's random test); after every action the drawing
// must equal the scene drawn afresh for the state on screen.
#include "core/actions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    // The next choice from low to high (both included), from two bytes.
    auto pick = [&](int low, int high) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k)
            v = (v << 8) | (at < size ? data[at++] : 0u);
        return low + int(v % unsigned(high - low + 1));
    };
    DiagramState state;
    MainLogic logic(state, headerHeight, Size(431, 246));
    Canvas canvas(240, 180, 1.0); // small, so that each oracle is quick
    logic.setCanvas(&canvas);
    logic.FormCreate(Sender::Other, Size(240, 180));
    state.Strichstaerke = 1;
    state.Winkelschritt = 5;
    for (int i = 0; at < size && i < 200; ++i) {
        const std::string what = act(logic, pick);
        const std::string why = differsFromFresh(logic);
        if (!why.empty()) {
            std::fprintf(stderr, "after action %d (%s): %s\n", i + 1, what.c_str(), why.c_str());
            std::abort();
        }
    }
    return 0;
}

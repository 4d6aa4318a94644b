// Long seeded sequences of the main window's handlers on the logic alone (no
// Qt): ticks, steps, typed phases good and bad, drags (click, move, click and
// press, drag, release), curves, line modes, settings, restarts, the second
// oscillation, keys; after every action the
// drawing must equal the scene drawn afresh for the state on screen, and the
// ball must stand where its phase puts it. PENDELBILD_SEED replays a run,
// PENDELBILD_ACTIONS sets its length.
#include "core/actions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
struct Drawing
{
    int width, height;
    double scale;
};
} // namespace

int main()
{
    const char* seedText = std::getenv("PENDELBILD_SEED");
    const char* actionsText = std::getenv("PENDELBILD_ACTIONS");
    const unsigned seed =
        seedText ? unsigned(std::strtoul(seedText, nullptr, 10))
                 : unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    const int actions = actionsText ? std::atoi(actionsText) : 10000;
    const Drawing runs[] = {{738, 578, 1.0}, {1024, 700, 1.5}};
    for (const Drawing& r : runs) {
        std::mt19937 rng(seed);
        DiagramState state;
        MainLogic logic(state, headerHeight, Size(431, 246));
        Canvas canvas(r.width, r.height, r.scale);
        logic.setCanvas(&canvas);
        logic.FormCreate(Sender::Other, Size(r.width, r.height));
        state.Strichstaerke = 1; // as the settings dialog sets them at start-up
        state.Winkelschritt = 5;
        std::vector<std::string> done;
        for (int i = 0; i < actions; ++i) {
            done.push_back(act(logic, [&rng](int low, int high) {
                return std::uniform_int_distribution<int>(low, high)(rng);
            }));
            const std::string why = differsFromFresh(logic);
            if (!why.empty()) {
                std::fprintf(stderr, "%dx%d at %g, seed %u, after action %d (%s): %s\n", r.width,
                             r.height, r.scale, seed, i + 1, done.back().c_str(), why.c_str());
                for (std::size_t k = done.size() > 10 ? done.size() - 10 : 0; k < done.size(); ++k)
                    std::fprintf(stderr, "  %zu: %s\n", k + 1, done[k].c_str());
                return 1;
            }
        }
        std::printf("%dx%d at %g: %d actions, seed %u, drawing exact after each\n", r.width,
                    r.height, r.scale, actions, seed);
    }
    return 0;
}

// The cut bases of the seven pizzas: stage 6 shows one of them on the rolling board after the cut.

#include "pizzas.h"
#include "registry.h"

#include <string>
#include <vector>

namespace {
using namespace gen;

std::vector<AssetRegistration> registerCutBases() {
    std::vector<AssetRegistration> r;
    for (int n = 1; n <= art::kPizzaCount; ++n)
        r.emplace_back(image("pizza_cutting_design_" + std::to_string(n) + ".png", art::kBaseImage,
                             art::kBaseImage, "pizza_shapes", [n](cairo_t* cr, int w, int h) {
                                 art::pizzaCutBase(cr, n, w / 2.0, h / 2.0, art::kBaseBox);
                             }));
    return r;
}

const std::vector<AssetRegistration> cutBases = registerCutBases();

} // namespace

// libFuzzer target: the particle-file loader's parser. Any bytes give either a
// definition or an error message, never a crash or undefined behaviour.

#include "engine/scene/particle_system.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto def =
        engine::parseParticleDefinition(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!def && error.empty())
        std::abort(); // a refusal must say why
    return 0;
}

// rollworks-synth <recipe.json> <out.wav>: renders one sound recipe into a WAV file. The build
// runs it for every recipe of assets/sounds; a faulty recipe fails the build with its message.
#include <iostream>

#include "SoundRecipe.h"
#include "SoundRenderer.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    using namespace rollworks::synth;
    if (argc != 3) {
        std::cerr << "usage: rollworks-synth <recipe.json> <out.wav>\n";
        return 2;
    }
    std::string error;
    const auto recipe = LoadSoundRecipe(argv[1], error);
    if (!recipe || !WriteWav(argv[2], ToPcm16(RenderSound(*recipe)), recipe->sampleRate, error)) {
        std::cerr << "rollworks-synth: " << error << "\n";
        return 1;
    }
    return 0;
}

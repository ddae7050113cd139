// One detector image of the default lattice simulated, encoded and written, beside
// a floor that draws as many Poisson background pixels, encodes and writes them;
// and a whole 360-frame sweep of images, which the figures set against the
// teaching sweep's frames.
#include "cli/CliSession.h"
#include "lab/SweepImages.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int SweepFrames = 360;

// The program's default lattice, generated, with a sweep of ω in 0.5° frames set up from the start pose.
struct DefaultImages {
    DefaultImages() {
        lab.MountAsAtStart();
        session.Apply({"--generate", ""});
        images.emplace(lab.Model(), lab.Model().Angles(), lab.Lattice(), experiment::Circle::Omega, 0.5,
                       SweepFrames, folder.path().toStdString(), 1);
    }
    QTemporaryDir folder;
    lab::Laboratory lab{1};
    cli::CliSession session{lab};
    std::optional<lab::SweepImages> images;
};

DefaultImages& Default() {
    static DefaultImages images;
    return images;
}

void Image(benchmark::State& st) {
    const lab::SweepImages& images = *Default().images;
    int frame = 0;
    for (auto _ : st) {
        if (images.Write(images.Imager().Frame(frame), frame))
            st.SkipWithError("a frame could not be written");
        frame = (frame + 1) % SweepFrames;
    }
    st.counters["spots"] = static_cast<double>(images.Imager().Frame(SweepFrames / 2).Spots.size());
}

void ImageFloor(benchmark::State& st) {
    const lab::SweepImages& images = *Default().images;
    const imaging::SweepImager& imager = images.Imager();
    const std::vector<double>& background = imager.Background();
    imaging::DetectorImage image;
    image.Width = imager.Detector().Width();
    image.Height = imager.Detector().Height();
    image.Counts.resize(background.size());
    std::mt19937_64 random(1);
    for (auto _ : st) {
        for (std::size_t i = 0; i < background.size(); ++i)
            image.Counts[i] =
                static_cast<std::int32_t>(std::poisson_distribution<long>(background[i])(random));
        if (images.Write(image, 0)) st.SkipWithError("the floor's frame could not be written");
    }
}

void ImageSweep(benchmark::State& st) {
    for (auto _ : st) {
        DefaultImages fresh; // the set-up belongs to the sweep
        for (int frame = 0; frame < SweepFrames; ++frame)
            if (fresh.images->Write(fresh.images->Imager().Frame(frame), frame))
                st.SkipWithError("a frame could not be written");
    }
}

} // namespace

BENCHMARK(Image)->Name("image/default")->Unit(benchmark::kMillisecond);
BENCHMARK(ImageFloor)->Name("image_floor/default")->Unit(benchmark::kMillisecond);
BENCHMARK(ImageSweep)->Name("image_sweep/360")->Unit(benchmark::kMillisecond)->Iterations(1);

// One repaint of the window device (a point per pixel) next to one glDrawPixels of the
// same frame, in the same window and the same run. Needs a display: run it through
// run_window_bench.sh, which starts a private Xvfb.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "RatioReporter.h"
#include "vglOpenGLDevice.h"

namespace {

constexpr int kSide = 128;

vorda::vglOpenGLDevice* window = nullptr;

// Both end with glFinish, so each iteration counts the drawing itself, not its queueing.
void Repaint_points(benchmark::State& state) {
    for (auto _ : state) {
        window->repaint();
        glFinish();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}

// The same frame as one RGB565 image, row 0 at the top.
void Baseline_glDrawPixels(benchmark::State& state) {
    glPixelZoom(1.0f, -1.0f);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2i(0, 0);
        glDrawPixels(kSide, kSide, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, window->buffer);
        glFlush();
        glFinish();
    }
    glPixelZoom(1.0f, 1.0f);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}

BENCHMARK(Baseline_glDrawPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint_points)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    static vorda::vglOpenGLDevice device("openGL", kSide, kSide, argc, argv);
    window = &device;
    for (int i = 0; i < kSide * kSide; ++i)
        device.buffer[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    // Let GLUT map the window and draw it once before timing.
    for (int i = 0; i < 20; ++i) glutMainLoopEvent();
    device.repaint();
    glFinish();
    // The baseline must really draw: its raster position has to fall inside the window.
    glRasterPos2i(0, 0);
    GLint rasterValid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &rasterValid);
    if (rasterValid != GL_TRUE) {
        std::fprintf(stderr, "window_repaint_bench: glDrawPixels would draw nothing\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({
        {"Baseline_glDrawPixels", {"", kSide * kSide}},
        {"Repaint_points", {"Baseline_glDrawPixels", kSide * kSide}},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

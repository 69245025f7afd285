// One repaint of the window device (a point per pixel; a square per pixel in a larger
// window) next to one glDrawPixels of the same frame at the same size, in the same window
// and the same run. Needs a display: run it through run_window_bench.sh, which starts a
// private Xvfb.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include "RatioReporter.h"
#include "vglOpenGLDevice.h"

namespace {

constexpr int kSide = 128;
constexpr int kScaled = 3;  // a 384 x 384 window

vorda::vglOpenGLDevice* window = nullptr;

// Asks for a window size and lets GLUT handle events until the window has it.
bool resizeWindow(int width, int height) {
    glutReshapeWindow(width, height);
    for (int tries = 0; tries < 400; ++tries) {
        glutMainLoopEvent();
        if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height)
            return true;
        usleep(5000);
    }
    return false;
}

// Both end with glFinish, so each iteration counts the drawing itself, not its queueing.
void repaintAt(benchmark::State& state, int factor) {
    if (!resizeWindow(kSide * factor, kSide * factor)) {
        state.SkipWithError("the window did not take the size");
        return;
    }
    for (auto _ : state) {
        window->repaint();
        glFinish();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}

// The same frame as one RGB565 image, row 0 at the top, each pixel factor x factor.
void drawPixelsAt(benchmark::State& state, int factor) {
    const int side = kSide * factor;
    if (!resizeWindow(side, side)) {
        state.SkipWithError("the window did not take the size");
        return;
    }
    glViewport(0, 0, side, side);
    glPixelZoom(static_cast<float>(factor), -static_cast<float>(factor));
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glWindowPos2i(0, side);
        glDrawPixels(kSide, kSide, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, window->buffer);
        glFlush();
        glFinish();
    }
    glPixelZoom(1.0f, 1.0f);
    glViewport(0, 0, kSide, kSide);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}

void Baseline_glDrawPixels(benchmark::State& state) {
    drawPixelsAt(state, 1);
}
void Repaint_points(benchmark::State& state) {
    repaintAt(state, 1);
}
void Baseline_glDrawPixels_zoom3(benchmark::State& state) {
    drawPixelsAt(state, kScaled);
}
void Repaint_scaled_3x(benchmark::State& state) {
    repaintAt(state, kScaled);
}

BENCHMARK(Baseline_glDrawPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint_points)->Unit(benchmark::kMicrosecond);
BENCHMARK(Baseline_glDrawPixels_zoom3)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint_scaled_3x)->Unit(benchmark::kMicrosecond);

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
    std::printf("renderer: %s, OpenGL %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    benchmark::Initialize(&argc, argv);
    const double pixels = kSide * kSide;
    RatioReporter reporter({
        {"Baseline_glDrawPixels", {"", pixels}},
        {"Repaint_points", {"Baseline_glDrawPixels", pixels}},
        {"Baseline_glDrawPixels_zoom3", {"", pixels}},
        {"Repaint_scaled_3x", {"Baseline_glDrawPixels_zoom3", pixels}},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

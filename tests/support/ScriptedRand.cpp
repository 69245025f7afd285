#include "ScriptedRand.h"

#include <cstdlib>
#include <deque>

namespace {
std::deque<int> script;
unsigned long long state = 1;
std::size_t callCount = 0;

int fallback() {
    // 64-bit LCG, high bits: plenty for dice and percentiles.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) & 0x7FFFFFFF);
}
}  // namespace

namespace scripted_rand {

void push(std::initializer_list<int> values) {
    for (int v : values) script.push_back(v);
}
void push(int value) {
    script.push_back(value);
}
void pushFaces(std::initializer_list<int> faces) {
    for (int f : faces) script.push_back(f - 1);
}
void pushPercentile(int d) {
    script.push_back(d - 1);
}
void pushFirstThrow(std::initializer_list<int> faces, int rollFrames) {
    for (int pass = 1; pass < rollFrames; pass++) {
        for (int i = 0; i < 5; i++) pushFaces({(pass + i) % 6 + 1});
    }
    pushFaces(faces);
}
void pushFirstThrow(const std::array<short, 5>& faces, int rollFrames) {
    pushFirstThrow({faces[0], faces[1], faces[2], faces[3], faces[4]}, rollFrames);
}
void pushSecondThrow(std::initializer_list<int> faces, int rollFrames) {
    for (int f : faces) {
        for (int n = 1; n < rollFrames; n++) pushFaces({n % 6 + 1});
        pushFaces({f});
    }
}
void reset(unsigned int seed) {
    script.clear();
    state = seed;
    callCount = 0;
}
std::size_t pending() {
    return script.size();
}
std::size_t calls() {
    return callCount;
}

}  // namespace scripted_rand

extern "C" int rand() noexcept {
    ++callCount;
    if (!script.empty()) {
        int v = script.front();
        script.pop_front();
        return v;
    }
    return fallback();
}

extern "C" void srand(unsigned int seed) noexcept {
    scripted_rand::reset(seed);
}

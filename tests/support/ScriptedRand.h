#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

// Test executables that link ScriptedRand.cpp replace the C library's rand(): values
// pushed here come out first, in order; once the script is used up, a fixed
// pseudo-random sequence follows (reseeded by srand or reseed).
namespace scripted_rand {

// Values rand() returns next.
void push(std::initializer_list<int> values);
void push(int value);
// Values so that rand() % 6 + 1 gives these faces.
void pushFaces(std::initializer_list<int> faces);
// Values so that rand() % 100 + 1 gives this percentile.
void pushPercentile(int d);
// The faces of a first throw of rollFrames passes: every pass but the last rolls filler
// faces (never five alike), the last gives the dice 1 to 5 these faces.
void pushFirstThrow(std::initializer_list<int> faces, int rollFrames);
void pushFirstThrow(const std::array<short, 5>& faces, int rollFrames);
// The faces of a second throw: each marked die, in die order, rolls rollFrames - 1 filler
// faces and lands on the next of these faces.
void pushSecondThrow(std::initializer_list<int> faces, int rollFrames);
// Forgets the script and restarts the fallback sequence from seed.
void reset(unsigned int seed = 1);
std::size_t pending();
// How many times rand() was called since the last reset.
std::size_t calls();

}  // namespace scripted_rand

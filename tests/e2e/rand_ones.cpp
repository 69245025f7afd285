// Preloaded into the program by the window tests that need a game's end at once: every
// draw is 0, so every die shows one and the first throw is a Dormida.
extern "C" int rand() {
    return 0;
}

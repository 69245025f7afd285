// Whole games played headless from random keys, thousands of them, with the record and the
// board checked after every key, then a few targeted plays whose dice are scripted to reach
// the rarest roads (Dormidas, jokers, the de mano question, the computer throwing a hand
// again). Every road must be reached at least once; how often is printed.
//
// DADEX_SOAK_GAMES sets the number of random games (default 1500, or 500 under the
// sanitizers); DADEX_SOAK_SEED the first seed (default 1). A failure prints the seed of its
// session: DADEX_SOAK_SEED=<seed> DADEX_SOAK_GAMES=<games per session> replays it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "Dadex.h"
#include "KeyStream.h"
#include "RecordInvariants.h"
#include "SoakRig.h"
#include "TargetedPlay.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long DEFAULT_GAMES = 500;
#else
constexpr long DEFAULT_GAMES = 1500;
#endif

// Games in a row without restarting the program, so that keys also arrive on the board of a
// game that has just ended.
constexpr long GAMES_PER_SESSION = 5;
// No game needs this many keys: the longest games of random keys take a few hundred.
constexpr long KEYS_PER_GAME = 10000;

long fromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (end && *end == '\0' && v >= 0) ? v : fallback;
}

std::string describeKey(char key) {
    char text[32];
    const unsigned char c = static_cast<unsigned char>(key);
    if (c > 32 && c < 127)
        std::snprintf(text, sizeof text, "'%c' (%u)", key, c);
    else
        std::snprintf(text, sizeof text, "%u", c);
    return text;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Plays whole games of random keys in one program. Returns "" or the first fault, with all
// a developer needs to replay it.
class RandomSession {
  public:
    RandomSession(SoakRig& rig, unsigned int seed) : rig(rig), seed(seed), stream(seed * 7919ULL) {}

    std::string play(long games) {
        rig.startProgram(seed);
        for (long game = 0; game < games; game++) {
            stream.nextGame();
            const std::string fault = playOneGame(game);
            if (!fault.empty()) return fault;
        }
        return "";
    }

    // Plays keys until the game that the next key begins (or the one on the board) ends.
    std::string playOneGame(long game) {
        for (long n = 0; n < KEYS_PER_GAME; n++) {
            const char key = stream.next();
            const short modeBefore = cw.mode;
            const short roundBefore = cw.round;
            try {
                rig.press(key);
            } catch (const StalledKey& stall) {
                return where(game, n, key) + stall.what();
            }
            const bool began = modeBefore == 1;
            const bool abandoned = modeBefore == 0 && key == '0';
            const bool ended = cw.mode == MODE_WAIT_FOR_START;
            if (!began && !abandoned && !ended && cw.round != roundBefore &&
                cw.round != roundBefore + 1)
                rig.violations.push_back("the round went from " + std::to_string(roundBefore) +
                                         " to " + std::to_string(cw.round));
            if (!rig.violations.empty())
                return where(game, n, key) + describeViolations(rig.violations);
            if (ended || abandoned) {
                longestGame = std::max(longestGame, n + 1);
                return "";
            }
        }
        return where(game, KEYS_PER_GAME, 0) + "the game did not end within " +
               std::to_string(KEYS_PER_GAME) + " keys (stuck in round " + std::to_string(cw.round) +
               ", mode " + std::to_string(cw.mode) + ")";
    }

    long longestGame = 0;

  private:
    std::string where(long game, long n, char key) const {
        return "seed " + std::to_string(seed) + ", game " + std::to_string(game + 1) +
               " of the session (mood " + std::to_string(stream.mood()) + "), key " +
               std::to_string(n + 1) + " of the game " + describeKey(key) + ":\n";
    }

    SoakRig& rig;
    unsigned int seed;
    KeyStream stream;
};

}  // namespace

TEST(Soak, WholeGamesOfRandomKeysKeepTheRecordAndTheBoardSound) {
    const long games = fromEnvironment("DADEX_SOAK_GAMES", DEFAULT_GAMES);
    const long firstSeed = fromEnvironment("DADEX_SOAK_SEED", 1);
    SoakRig rig;

    const auto randomStart = std::chrono::steady_clock::now();
    long longestGame = 0;
    for (long played = 0; played < games; played += GAMES_PER_SESSION) {
        const unsigned int seed = static_cast<unsigned int>(firstSeed + played / GAMES_PER_SESSION);
        RandomSession session(rig, seed);
        const std::string fault = session.play(std::min(GAMES_PER_SESSION, games - played));
        ASSERT_EQ(fault, "");
        longestGame = std::max(longestGame, session.longestGame);
    }
    const PathCounts randomCounts = rig.paths.counts;
    const double randomSeconds = secondsSince(randomStart);

    const auto targetedStart = std::chrono::steady_clock::now();
    rig.paths.counts = PathCounts();
    const std::function<void(TargetedPlay&)> plays[] = {
        dormidaOnTheStartKey,
        humanDormidaInRoundTwo,
        computerDormida,
        humanJoker,
        computerJoker,
        humanAskedToThrowAgain,
        [](TargetedPlay& p) { computerThrowsAgain(p, false); },
        [](TargetedPlay& p) { computerThrowsAgain(p, true); },
    };
    for (unsigned int seed = 1; seed <= 3; seed++) {
        for (const auto& play : plays) {
            TargetedPlay p(rig, 1000 * seed + 17);
            play(p);
            p.finishWithRandomKeys(KEYS_PER_GAME);
            ASSERT_FALSE(p.failed()) << p.fault;
        }
    }
    const PathCounts targetedCounts = rig.paths.counts;
    const double targetedSeconds = secondsSince(targetedStart);

    std::printf("Random keys, %ld games from seed %ld, %.1f s, longest game %ld keys:\n%s", games,
                firstSeed, randomSeconds, longestGame, randomCounts.report().c_str());
    std::printf("Targeted plays, %.1f s:\n%s", targetedSeconds, targetedCounts.report().c_str());

    PathCounts all = randomCounts;
    all += targetedCounts;
    for (const std::string& road : all.unreached()) ADD_FAILURE() << "never reached: " << road;
}
